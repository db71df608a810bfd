// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box in the running program: opened by the picture button, modal, centred the first
// time and afterwards where the user left it, closed by OK, Enter, Space on OK and the window
// manager's close, never by Escape; the main window as it was afterwards.
#include <QApplication>
#include <QGlyphRun>
#include <QImage>
#include <QPixmap>
#include <QRawFont>
#include <QScreen>
#include <QSet>
#include <QTextLayout>

#include "controls.h"
#include "program.h"
#include "window_manager.h"
#include "window_system.h"

using testsupport::Control;

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(FreshForm1()); }

    // Start-up makes the box, hidden, once the main window is on the screen, before anybody
    // presses the button.
    void itIsMadeHiddenOnceTheMainWindowShows() {
        QTRY_VERIFY(AboutBox != nullptr);
        QVERIFY(!AboutBox->isVisible());
        QVERIFY(!AboutBox->testAttribute(Qt::WA_WState_Created));
    }

    void itOpensModalAndCentredWithTheFocusOnOK() {
        Control<TComboBox>(*Form1, "EdIzm")->SetItemIndex(4);  // пуд
        Type("16");
        const QString input = Control<TEdit>(*Form1, "Edit1")->text();
        const QString kilograms = Control<QLineEdit>(*Form1, "Edit3")->text();
        QCOMPARE(kilograms, QStringLiteral("256"));

        bool shown = false;
        bool modal = false;
        bool focusOnOK = false;
        QPoint offCentre;
        QString typedMeanwhile;
        WithAboutBoxOpen([&] {
            shown = AboutBox->isVisible();
            modal = QGuiApplication::modalWindow() == AboutBox->windowHandle();
            const QPushButton* ok = Control<QPushButton>(*AboutBox, "OKButton");
            focusOnOK = AboutBox->focusWidget() == ok && ok->hasFocus();
            // The frame centred, under a window manager as the window manager tells the frame;
            // Qt's idea of where the box is can lag behind while the window manager frames it.
            // Where the system draws the frame itself, it tells the frame's rectangle.
            static_cast<void>(QTest::qWaitFor([&] {  // what it last saw is checked below
                const auto system = testsupport::ReadSystemFrame(*AboutBox);
                const QRect frame = system ? system->outer : AboutBox->frameGeometry();
                const bool framed = frame != AboutBox->geometry();
                offCentre = frame.center() - AboutBox->screen()->geometry().center();
                return framed == (system || testsupport::UnderWindowManager()) && std::abs(offCentre.x()) <= 1 &&
                       std::abs(offCentre.y()) <= 1;
            }));
            // The main window gets no input meanwhile.
            QTest::keyClick(Form1->windowHandle(), '9');
            typedMeanwhile = Control<TEdit>(*Form1, "Edit1")->text();
            Press(Qt::Key_Return);
        });
        QVERIFY(shown);
        QVERIFY(modal);
        QVERIFY(focusOnOK);
        QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 from the centre").arg(offCentre.x()).arg(offCentre.y())));
        QCOMPARE(typedMeanwhile, input);

        // Afterwards: the main window active, the About button focused, everything as before.
        QVERIFY(!AboutBox->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QVERIFY(Control<TBitBtn>(*Form1, "BitBtn1")->hasFocus());
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), input);
        QCOMPARE(Control<TComboBox>(*Form1, "EdIzm")->ItemIndex(), 4);
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), kilograms);
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter closes it") << "enter" << true;
        QTest::newRow("Enter on the keypad closes it") << "keypad enter" << true;
        QTest::newRow("Space on OK closes it") << "space" << true;
        QTest::newRow("a click on OK closes it") << "click" << true;
        QTest::newRow("the window manager's close (button, Alt+F4) closes it") << "close request" << true;
        QTest::newRow("Escape does nothing") << "escape" << false;
    }
    void closing() {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        bool closed = false;
        WithAboutBoxOpen([&] {
            if (how == "enter") {
                Press(Qt::Key_Return);
            } else if (how == "keypad enter") {
                Press(Qt::Key_Enter, Qt::KeypadModifier);
            } else if (how == "space") {
                Press(Qt::Key_Space);
            } else if (how == "click") {
                QTest::mouseClick(AboutBox->windowHandle(), Qt::LeftButton, {},
                                  Control<QPushButton>(*AboutBox, "OKButton")->geometry().center());
            } else if (how == "close request") {
                testsupport::RequestClose(*AboutBox);
            } else if (how == "escape") {
                Press(Qt::Key_Escape);
            }
            closed = QTest::qWaitFor([] { return !AboutBox->isVisible(); }, closes ? 2000 : 300);
        });
        QCOMPARE(closed, closes);
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QVERIFY(Control<TBitBtn>(*Form1, "BitBtn1")->hasFocus());
    }

    void itOpensAgainWhereTheUserLeftIt() {
        const QPoint moved(100, 200);
        WithAboutBoxOpen([&] {
            testsupport::MoveAsTheUser(*AboutBox, moved);
            QTRY_COMPARE(AboutBox->geometry().topLeft(), moved);
            Press(Qt::Key_Return);
        });
        QPoint reopened;
        WithAboutBoxOpen([&] {
            reopened = AboutBox->geometry().topLeft();
            Press(Qt::Key_Return);
        });
        QCOMPARE(reopened, moved);
    }

    void itIsTheSameBoxEveryTime() {
        const TAboutBox* first = AboutBox;
        WithAboutBoxOpen([] { Press(Qt::Key_Return); });
        WithAboutBoxOpen([] { Press(Qt::Key_Return); });
        QCOMPARE(AboutBox, first);
    }

    void itsStoredLayout() {
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(AboutBox->size(), QSize(298, 213));
        QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
        const Qt::WindowFlags flags = AboutBox->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Where the system draws the frame, its own styles say the same: a dialog frame that
        // cannot be resized, the close button only.
        if (const auto system = testsupport::ReadSystemFrame(*AboutBox)) {
            QVERIFY(system->systemMenu);
            QVERIFY(!system->minimiseButton);
            QVERIFY(!system->maximiseButton);
            QVERIFY(!system->sizeable);
        }
        const QPushButton* ok = Control<QPushButton>(*AboutBox, "OKButton");
        QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));
        QVERIFY(ok->isDefault());
        const QFrame* panel = Control<QFrame>(*AboutBox, "Panel1");
        QCOMPARE(panel->geometry(), QRect(8, 8, 281, 169));
        const QLabel* icon = Control<QLabel>(*AboutBox, "ProgramIcon");
        QCOMPARE(icon->geometry(), QRect(16, 16, 40, 40));
        QVERIFY(icon->hasScaledContents());
        QCOMPARE(Control<QLabel>(*AboutBox, "Label1")->text(), QStringLiteral("Весоран"));
        QCOMPARE(Control<QLabel>(*AboutBox, "Label2")->text(),
                 QStringLiteral(VESORAN_VERSION));  // the project's version
        QCOMPARE(Control<QLabel>(*AboutBox, "Label4")->text(),
                 QStringLiteral("Программа переводит единицы измерения массы кг, г, т, ц и старинные единицы "
                                "фунт и пуд. Причем фунт - РОССИЙСКИЙ"));
        // Every label shows its whole text inside the panel.
        for (const QLabel* label : panel->findChildren<QLabel*>())
            QVERIFY2(panel->contentsRect().contains(label->geometry()), qPrintable(label->objectName()));

        const QImage picture(QStringLiteral(":/about/about-kettlebell.bmp"));
        QCOMPARE(picture.size(), QSize(32, 32));
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QVERIFY(picture.colorCount() <= 256);
    }

    void bothWindowsDrawTheirTextsAlike() {
        // What the screen shows of every text of the main window and of the About box, opened
        // by its button: each drawn the same way, smoothed (shades between the text's colour and
        // the background's) or not, in a face that has every character of it.
        QStringList drawn;
        QSet<bool> smoothed;
        const auto look = [&](const QLabel& label) {
            const QRawFont face = QRawFont::fromFont(label.font());
            for (const char32_t character : label.text().toUcs4())
                QVERIFY2(face.supportsCharacter(character),
                         qPrintable(label.objectName() + QStringLiteral(": no ") + QString::fromUcs4(&character, 1) +
                                    QStringLiteral(" in ") + face.familyName()));
            const QPoint at = label.mapToGlobal(QPoint(0, 0));
            QSet<QRgb> colours;
            // Drawn once its window has painted: the background and the text at least.
            QTRY_VERIFY2(
                [&] {
                    const QImage shot =
                        label.screen()->grabWindow(0, at.x(), at.y(), label.width(), label.height()).toImage();
                    colours.clear();
                    for (int y = 0; y < shot.height(); ++y)
                        for (int x = 0; x < shot.width(); ++x)
                            colours.insert(shot.pixel(x, y));
                    return colours.size() >= 2;
                }(),
                qPrintable(label.objectName()));
            smoothed.insert(colours.size() > 2);
            drawn += QStringLiteral("%1 %2").arg(label.objectName()).arg(colours.size());
        };
        const auto lookAtAll = [&](const QWidget& window) {
            for (const QLabel* label : window.findChildren<QLabel*>())
                if (label->pixmap().isNull() && !QTest::currentTestFailed())
                    look(*label);
        };
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        lookAtAll(*Form1);
        drawn += QStringLiteral("|");
        WithAboutBoxOpen([&] {
            if (QTest::qWaitForWindowExposed(AboutBox))
                lookAtAll(*AboutBox);
        });
        qInfo("colours: %s", qPrintable(drawn.join(u' ')));
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(smoothed.size(), 1);
    }

    void itDrawsWithTheMainWindowsFont() {
        // Both windows store the design font, "MS Sans Serif": every text of either, Latin or
        // Cyrillic, at whatever size and weight, is drawn in one and the same face, as the text
        // layout places its glyphs.
        QStringList drawn;
        QSet<QString> families;
        const auto look = [&](const QWidget& control, const QString& text) {
            QTextLayout layout(text, control.font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            for (const QGlyphRun& run : layout.glyphRuns()) {
                families.insert(run.rawFont().familyName());
                drawn += control.objectName() + u'=' + run.rawFont().familyName();
            }
        };
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(AboutBox)}) {
            for (const QLabel* label : window->findChildren<QLabel*>())
                if (label->pixmap().isNull())
                    look(*label, label->text());
        }
        const QPushButton* ok = Control<QPushButton>(*AboutBox, "OKButton");
        look(*ok, ok->text());
        qInfo("%s", qPrintable(drawn.join(u", ")));
        QCOMPARE(families.size(), 1);
        // The labels' fonts, as Qt reports them, name that face too.
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(AboutBox)})
            for (const QLabel* label : window->findChildren<QLabel*>())
                QCOMPARE(QFontInfo(label->font()).family(), *families.begin());
    }
};

PROGRAM_TEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
