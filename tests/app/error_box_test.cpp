// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The error box, driven through the real program: what it shows, that nothing else of the
// program takes input while it is open, and that the program carries on after it.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QScreen>

#include "controls.h"
#include "conversion.h"
#include "guard.h"
#include "program.h"
#include "window_manager.h"
#include "window_system.h"

using testsupport::Control;

namespace {

// Raises `error` from a handler connected the program's way, as the event loop would call it.
template <typename Error>
void RaiseInHandler(Error error) {
    Guarded([error] { throw error; })();
}

QString Results() {
    QStringList texts;
    for (const char* field : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
        texts += Control<QLineEdit>(*Form1, field)->text();
    return texts.join(u'|');
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(FreshForm1()); }

    void aLetterInTheEmptyFieldIsShownAndStays() {
        BoxAnswer box;
        Type("x");
        QVERIFY(box.seen);
        QCOMPARE(box.caption, QCoreApplication::applicationName());
        QCOMPARE(box.text, QStringLiteral("'x' is not a valid floating point value."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, 1);
        QCOMPARE(box.okText, QStringLiteral("OK"));

        QVERIFY(box.wasActive);
        QCOMPARE(box.takingInput, QStringList());  // the main window took none while it was open

        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), QStringLiteral("x"));
        QCOMPARE(Results(), QStringLiteral("|||||"));
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QVERIFY(Control<TEdit>(*Form1, "Edit1")->hasFocus());
        QVERIFY(testsupport::TakesInput(*Form1));

        // The next keystroke is handled as any other: the field is empty again, no box.
        BoxAnswer none;
        Press(Qt::Key_Backspace);
        Type("2");
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), QStringLiteral("2"));
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("2"));
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit2")->text(), QStringLiteral("2000"));
        QVERIFY(!none.seen);
    }

    void anOverflowIsShownAndTheNextValueConverts() {
        {
            BoxAnswer none;
            Type("1e493");
            QVERIFY(!none.seen);
        }
        const QString before = Results();
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("1E493"));

        BoxAnswer box;
        Type("1");  // 1e4931 kg: its gram value lies beyond the extended range
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), QStringLiteral("1e4931"));
        QCOMPARE(Results(), before);
        // The keys below go to the window that has the focus, which X hands back to the main
        // window only some time after the box has gone.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);

        // Nothing is left over from the overflow: the next value converts normally.
        Control<TEdit>(*Form1, "Edit1")->selectAll();
        BoxAnswer noneAfter;
        Type("3");
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit2")->text(), QStringLiteral("3000"));
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("3"));
        QVERIFY(!noneAfter.seen);
    }

    void theFullStop_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("after a letter, one is added") << QByteArray("Disk full") << QStringLiteral("Disk full.");
        QTest::newRow("after a digit, one is added") << QByteArray("Error 5") << QStringLiteral("Error 5.");
        QTest::newRow("after a colon (58), one is added") << QByteArray("Reason:") << QStringLiteral("Reason:.");
        QTest::newRow("after a slash (47), the first code above 46") << QByteArray("a/") << QStringLiteral("a/.");
        QTest::newRow("after a full stop, none") << QByteArray("Done.") << QStringLiteral("Done.");
        QTest::newRow("after a hyphen, none") << QByteArray("x -") << QStringLiteral("x -");
        QTest::newRow("after a closing parenthesis, none") << QByteArray("(x)") << QStringLiteral("(x)");
        QTest::newRow("after an apostrophe, none") << QByteArray("'x'") << QStringLiteral("'x'");
        QTest::newRow("after a comma, none") << QByteArray("a,") << QStringLiteral("a,");
        QTest::newRow("after a blank, none") << QByteArray("a ") << QStringLiteral("a ");
        QTest::newRow("an empty message gives an empty box") << QByteArray("") << QString();
        QTest::newRow("after a Cyrillic letter (two bytes), one is added")
            << QByteArray("Ошибка") << QStringLiteral("Ошибка.");
        QTest::newRow("after an ellipsis (three bytes), one is added")
            << QByteArray("Wait…") << QStringLiteral("Wait….");
        QTest::newRow("markup is shown as it stands") << QByteArray("<b>bold</b>") << QStringLiteral("<b>bold</b>.");
    }
    void theFullStop() {
        QFETCH(QByteArray, message);
        QFETCH(QString, shown);
        BoxAnswer box;
        RaiseInHandler(Exception(message.toStdString()));
        QVERIFY(box.seen);
        QCOMPARE(box.text, shown);
        QCOMPARE(box.caption, QCoreApplication::applicationName());
        QCOMPARE(box.icon, QMessageBox::Critical);
    }

    void theBoxOpensCentred() {
        if (testsupport::SystemMessageBoxes())
            QSKIP("the system places its own message box");
        // Its frame centred on the screen of the active window, under a window manager as the
        // window manager tells the frame. Qt's idea of where the box is can lag behind while the
        // window manager frames it: it is waited for.
        QPoint offCentre;
        bool framed = false;
        bool centred = false;
        BoxAnswer box([&](QMessageBox& open) {
            const QRect screen = Form1->screen()->geometry();
            centred = QTest::qWaitFor([&] {
                framed = open.frameGeometry() != open.geometry();
                offCentre = open.frameGeometry().center() - screen.center();
                return framed == testsupport::UnderWindowManager() && std::abs(offCentre.x()) <= 1 &&
                       std::abs(offCentre.y()) <= 1;
            });
        });
        Type("x");
        QVERIFY(box.seen);
        QCOMPARE(framed, testsupport::UnderWindowManager());
        QVERIFY2(centred, qPrintable(QStringLiteral("%1,%2 from the centre").arg(offCentre.x()).arg(offCentre.y())));
    }

    void noOtherWindowTakesInputWhileTheBoxIsOpen() {
        if (testsupport::SystemMessageBoxes())
            QSKIP("works on the QMessageBox; theWindowsTakeNoInputWhileTheBoxIsOpen checks the system's box");
        Type("5");
        const QString results = Results();
        bool blocked = false;
        bool aboutOpened = false;
        BoxAnswer box([&](QMessageBox& open) {
            blocked = QGuiApplication::modalWindow() == open.windowHandle();
            // Keys and a click on the About button, sent to the main window as the window
            // system would deliver them.
            QTest::keyClick(Form1->windowHandle(), '7');
            QTest::keyClick(Form1->windowHandle(), Qt::Key_Backspace);
            ClickAboutButton();
            aboutOpened = AboutBox->isVisible();
        });
        Type("y");
        QVERIFY(box.seen);
        QVERIFY(blocked);
        QVERIFY(!aboutOpened);
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), QStringLiteral("5y"));
        QCOMPARE(Results(), results);
        // Afterwards the main window is active again, with its focus where it was.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QVERIFY(Control<TEdit>(*Form1, "Edit1")->hasFocus());
        QVERIFY(QGuiApplication::modalWindow() == nullptr);
    }

    void theAboutBoxIsBlockedTooAndActiveAgainAfterwards() {
        if (testsupport::SystemMessageBoxes())
            QSKIP("works on the QMessageBox; theWindowsTakeNoInputWhileTheBoxIsOpen checks the system's box");
        bool aboutWasActive = false;
        bool aboutStayedOpen = false;
        BoxAnswer box([&](QMessageBox&) {
            QTest::keyClick(AboutBox->windowHandle(), Qt::Key_Return);  // would close it
            aboutStayedOpen = AboutBox->isVisible();
        });
        Soon([&] {
            aboutWasActive = QTest::qWaitForWindowActive(AboutBox);
            RaiseInHandler(EZeroDivide());
            QTRY_COMPARE(QApplication::activeWindow(), AboutBox);
            Press(Qt::Key_Return);
        });
        ClickAboutButton();  // opens the About box and returns when it has closed
        QVERIFY(aboutWasActive);
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
        QVERIFY(aboutStayedOpen);
        QVERIFY(!AboutBox->isVisible());
    }

    void theWindowsTakeNoInputWhileTheBoxIsOpen() {
        // An error while the About box is open: neither it nor the main window takes input while
        // the box is open, as the window system sees them; afterwards the About box is active
        // again and takes input, and once it is closed the main window does.
        BoxAnswer box;
        bool aboutActiveAgain = false;
        bool aboutTakesInputAgain = false;
        bool mainBlockedByTheAboutBox = false;
        Soon([&] {
            if (!QTest::qWaitForWindowActive(AboutBox))
                return;
            RaiseInHandler(EZeroDivide());
            aboutActiveAgain = QTest::qWaitFor([] { return QApplication::activeWindow() == AboutBox; });
            aboutTakesInputAgain = testsupport::TakesInput(*AboutBox);
            mainBlockedByTheAboutBox = !testsupport::TakesInput(*Form1);
            Press(Qt::Key_Return);
        });
        ClickAboutButton();  // opens the About box and returns when it has closed
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
        QVERIFY(box.wasActive);
        QCOMPARE(box.takingInput, QStringList());
        QVERIFY(aboutActiveAgain);
        QVERIFY(aboutTakesInputAgain);
        QVERIFY(mainBlockedByTheAboutBox);
        QVERIFY(!AboutBox->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QVERIFY(testsupport::TakesInput(*Form1));
    }

    void theBoxClosesEveryWay_data() {
        QTest::addColumn<int>("way");
        for (int way = 0; way < BoxAnswer::kWays; ++way)
            QTest::newRow(BoxAnswer::Name(static_cast<BoxAnswer::Way>(way))) << way;
    }
    void theBoxClosesEveryWay() {
        // OK clicked, Enter, Space on OK, Escape and the title bar's close button all close it,
        // and the program goes on.
        QFETCH(int, way);
        BoxAnswer box({}, [way] { return static_cast<BoxAnswer::Way>(way); });
        Type("q");
        QVERIFY(box.seen);
        QVERIFY(box.closed);
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        BoxAnswer none;
        Press(Qt::Key_Backspace);
        Type("4");
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("4"));
        QVERIFY(!none.seen);
    }

    void anErrorThatEscapesAnEventIsCaughtByTheApplication() {
        // Not every error comes through a connected handler: anything that escapes the
        // handling of an event meets the application object's backstop, and the sender goes on.
        class Thrower : public QObject {
        protected:
            bool event(QEvent* event) override {
                if (event->type() == QEvent::User)
                    throw EOverflow();
                return QObject::event(event);
            }
        } thrower;
        BoxAnswer box;
        QEvent event(QEvent::User);
        QVERIFY(QCoreApplication::sendEvent(&thrower, &event));
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
    }

    void aPastedTextWithLineBreaksIsQuotedAsTheFieldHoldsIt_data() {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("a line break") << QStringLiteral("1\n2");
        QTest::newRow("Windows' line break") << QStringLiteral("1,5\r\n");
        QTest::newRow("a tab and a control character") << QStringLiteral("\t7\x01");
        QTest::newRow("the Unicode line separator") << QStringLiteral("3\u20284");
    }
    void aPastedTextWithLineBreaksIsQuotedAsTheFieldHoldsIt() {
        QFETCH(QString, pasted);
        QGuiApplication::clipboard()->setText(pasted);
        BoxAnswer box;
        Press(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box.seen);
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), pasted);
        QCOMPARE(box.text, u'\'' + Control<TEdit>(*Form1, "Edit1")->text() +
                               QStringLiteral("' is not a valid floating point value."));
    }

    void aPastedMillionCharactersGiveABoxThatFitsTheScreen() {
        const QString pasted(1'000'000, u'7');
        QGuiApplication::clipboard()->setText(pasted + u'x');
        BoxAnswer box;
        Press(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box.seen);
        // The field keeps the whole text; the box shows its beginning and its end.
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text().size(), pasted.size() + 1);
        QVERIFY(box.text.contains(QStringLiteral("\n…\n")));
        const QString flat = QString(box.text).remove(u'\n');
        QVERIFY(flat.startsWith(QStringLiteral("'777777")));
        QVERIFY(flat.endsWith(QStringLiteral("7x' is not a valid floating point value.")));
        QVERIFY(box.text.size() < 20000);
        QVERIFY2(box.workArea.contains(box.frame), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                                  .arg(box.frame.x())
                                                                  .arg(box.frame.y())
                                                                  .arg(box.frame.width())
                                                                  .arg(box.frame.height())));
    }

    void aLongMessageGivesABoxInsideTheWorkArea_data() {
        QTest::addColumn<QString>("pasted");   // pasted into the input field, or
        QTest::addColumn<QString>("message");  // raised as it stands
        QTest::newRow("200,000 Latin letters pasted") << QString(200'000, u'm') << QString();
        QTest::newRow("200,000 Cyrillic letters pasted") << QString(200'000, u'Ж') << QString();
        QTest::newRow("a long run without blanks") << QString() << QString(30'000, u'W');
        QString words;
        for (int word = 0; words.size() < 100'000; ++word)
            words += QStringLiteral("слово%1 ").arg(word);
        QTest::newRow("100,000 characters of words pasted") << words << QString();
        QString nuls;
        for (int k = 0; k < 20'000; ++k)
            nuls += QStringLiteral("5") + QChar(u'\0');
        QTest::newRow("NUL characters pasted") << nuls << QString();
    }
    void aLongMessageGivesABoxInsideTheWorkArea() {
        // The box, its OK button and every line of its text on the screen, whatever the message,
        // the screen's size and its density: the text is shortened to its first lines, a line
        // "…" and its last lines, and its last line ends as the message does.
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        BoxAnswer box;
        QString whole;
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            Press(Qt::Key_V, Qt::ControlModifier);
            whole = u'\'' + pasted + QStringLiteral("' is not a valid floating point value.");
        } else {
            RaiseInHandler(Exception(message.toStdString()));
            whole = message + u'.';
        }
        QVERIFY(box.seen);
        const auto describe = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        qInfo("box %s, its OK button %s, the work area %s; %d lines", qPrintable(describe(box.frame)),
              qPrintable(describe(box.okFrame)), qPrintable(describe(box.workArea)), int(box.text.count(u'\n')) + 1);
        QVERIFY2(box.workArea.contains(box.frame), qPrintable(describe(box.frame)));
        QVERIFY2(box.workArea.contains(box.okFrame), qPrintable(describe(box.okFrame)));
        QVERIFY2(box.textCut.isEmpty(), qPrintable(box.textCut.join(QStringLiteral("; "))));
        // Shortened no further than the work area needs: as many lines as it holds.
        QVERIFY2(box.frame.height() * 4 >= box.workArea.height() * 3, qPrintable(describe(box.frame)));

        whole = testsupport::AsABoxShowsIt(whole);
        const qsizetype gap = box.text.indexOf(QStringLiteral("\n…\n"));
        QVERIFY(gap > 0);
        const QString head = box.text.left(gap).remove(u'\n');
        const QString tail = box.text.mid(gap + 3).remove(u'\n');
        QVERIFY(!tail.isEmpty());
        QVERIFY(whole.startsWith(head));
        QVERIFY2(whole.endsWith(tail), qPrintable(tail.right(80)));

        // The program goes on: the next value converts.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        Control<TEdit>(*Form1, "Edit1")->selectAll();
        BoxAnswer none;
        Type("3");
        QCOMPARE(Control<QLineEdit>(*Form1, "Edit3")->text(), QStringLiteral("3"));
        QVERIFY(!none.seen);
    }

    void aPastedTextWithANulCharacterIsShownWhole() {
        // A NUL is a character like any other: the message holds the whole text (where the
        // system's box would end its text at a NUL, it shows a sign for it instead).
        const QString pasted = QStringLiteral("5") + QChar(u'\0') + QStringLiteral("x");
        QGuiApplication::clipboard()->setText(pasted);
        BoxAnswer box;
        Press(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box.seen);
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), pasted);
        QCOMPARE(box.text,
                 testsupport::AsABoxShowsIt(u'\'' + pasted + QStringLiteral("' is not a valid floating point value.")));
    }

    void aLongMessageThatFitsTheScreenIsShownWhole() {
        // Some hundreds of words: more than a line, less than a screen.
        QString message;
        for (int word = 0; word < 150; ++word)
            message += QStringLiteral("word%1 ").arg(word);
        message += QString(400, u'z');  // and one word too long for any line
        BoxAnswer box;
        RaiseInHandler(Exception(message.toStdString()));
        QVERIFY(box.seen);
        QVERIFY(box.text.count(u'\n') > 3);
        QCOMPARE(QString(box.text).remove(u'\n'), message + u'.');
        QVERIFY(Form1->screen()->availableGeometry().contains(box.frame));
    }
};

PROGRAM_TEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
