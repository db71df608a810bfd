// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its controls as stored, its start-up state, the recompute on every change of
// the input field and of the unit selector, focus and tab order, tooltips, scrolling, and what
// a screen reader is told. Numbers use the comma as separator unless a test says otherwise.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ApplicationFont.h"
#include "HintTimings.h"
#include "TForm1.h"
#include "box_answer.h"
#include "controls.h"
#include "conversion.h"
#include "typing.h"
#include "window_examples.h"
#include "window_manager.h"
#include "window_system.h"

using testsupport::Control;

namespace {

using testsupport::Type;

const char kNotANumber[] = "is not a valid floating point value";

// Looks whether a tooltip shows when a precise timer started now runs out. The tooltip's own
// timers fall due at other times, and when the event loop is held up Qt runs the timers that are
// due in the order they fell due, so what the probe sees does not depend on the machine's load.
class TooltipProbe {
public:
    explicit TooltipProbe(int milliseconds) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            visible = QToolTip::isVisible();
            text = QToolTip::text();
        });
        timer_.start(milliseconds);
    }
    std::optional<bool> visible;
    QString text;

private:
    QTimer timer_;
};

// Sees every tooltip request (QEvent::ToolTip) the application delivers, and when the last was.
class TooltipRequests : public QObject {
public:
    TooltipRequests() {
        qApp->installEventFilter(this);
        sinceLast_.start();
    }
    ~TooltipRequests() override { qApp->removeEventFilter(this); }

    qint64 MillisecondsSinceLast() const { return sinceLast_.elapsed(); }
    std::function<void()> onRequest;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            sinceLast_.restart();
            if (onRequest)
                std::exchange(onRequest, nullptr)();
        }
        return false;
    }

private:
    QElapsedTimer sinceLast_;
};

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private:
    TForm1* form_ = nullptr;
    // The controls the functions use most, found by name once the window is made.
    TEdit* edit1_ = nullptr;
    TComboBox* edIzm_ = nullptr;
    TBitBtn* bitBtn1_ = nullptr;

    QStringList Results() const {
        QStringList texts;
        for (const char* field : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            texts << Control<QLineEdit>(*form_, field)->text();
        return texts;
    }

    // Picks an entry of the selector with the mouse in its open list.
    void PickFromList(int row) {
        edIzm_->showPopup();
        QAbstractItemView* list = edIzm_->view();
        QTRY_VERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
        QTRY_VERIFY(!list->isVisible());
    }

    // The control that has the focus; the selector's text part counts as the selector.
    QWidget* FocusedControl() const {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && focused->parentWidget() == edIzm_ ? edIzm_ : focused;
    }

    void EnterSelectorWithTab() {
        edit1_->setFocus();
        QTRY_VERIFY(edit1_->hasFocus());
        QTest::keyClick(edit1_, Qt::Key_Tab);
        QTRY_VERIFY(edIzm_->hasFocus());
    }

private slots:
    // What the application object does for the program; here the test's own application stands in.
    void initTestCase() {
        InstallHintTimings();
        FollowSystemFont();
    }

    void init() {
        SetDecimalSeparator(',');
        form_ = Form1 = new TForm1();
        edit1_ = Control<TEdit>(*form_, "Edit1");
        edIzm_ = Control<TComboBox>(*form_, "EdIzm");
        bitBtn1_ = Control<TBitBtn>(*form_, "BitBtn1");
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_));  // the window activates itself when shown
    }

    void cleanup() {
        delete form_;
        form_ = Form1 = nullptr;
        SetDecimalSeparator(',');
    }

    // The window builds its controls in its own font, but leaves the application's default font
    // the system's, the font of the tooltips and menus, and that follows a change of the system's
    // look as Qt's own does.
    void theDefaultFontStaysTheSystems() {
        const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        QCOMPARE(QGuiApplication::font(), system);
        QVERIFY(QGuiApplication::font() != form_->font());

        QFont other = system;
        other.setPixelSize(31);
        QGuiApplication::setFont(other);
        QEvent change(QEvent::ThemeChange);
        QCoreApplication::sendEvent(form_->windowHandle(), &change);
        QCOMPARE(QGuiApplication::font(), system);
    }

    // Every line edit of the window, the controls that lay out their text the moment they are
    // made, is made while the application's default font is the window's own: the stored layout
    // gives the window its font before it makes any control (StoredWindow.h).
    void theControlsAreMadeInTheWindowsFont() {
        struct Watcher : QObject {
            QHash<QObject*, QFont> defaults;  // the default font as each object was made
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::ChildAdded)
                    defaults.insert(static_cast<QChildEvent*>(event)->child(), QGuiApplication::font());
                return false;
            }
        } watcher;
        qApp->installEventFilter(&watcher);
        const TForm1 form;
        qApp->removeEventFilter(&watcher);
        const QList<QLineEdit*> edits = form.findChildren<QLineEdit*>();
        QCOMPARE(edits.size(), 8);  // the input field, the selector's, the six results
        for (QLineEdit* const edit : edits) {
            QVERIFY(watcher.defaults.contains(edit));
            QCOMPARE(watcher.defaults[edit].families(), form.font().families());
            QCOMPARE(watcher.defaults[edit].pixelSize(), form.font().pixelSize());
        }
    }

    void startUpState() {
        QCOMPARE(edIzm_->lineEdit()->text(), QString("килограмм"));
        QCOMPARE(edIzm_->ItemIndex(), 0);
        QVERIFY(edit1_->text().isEmpty());
        QCOMPARE(Results(), QStringList(6, QString()));
        QTRY_COMPARE(QApplication::focusWidget(), edit1_);
        QCOMPARE(FactorMilli, 0.001);
        QCOMPARE(FactorOne, 1.0);
        QCOMPARE(FactorKilo, 1000.0);
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");  // labels size themselves: width and height -1
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("enabled");

        const auto label = [](const char* name, int x, int y, const char* text, int px, bool bold) {
            QTest::newRow(name) << name << "QLabel" << QRect(x, y, -1, -1) << text << px << bold << true;
        };
        label("Label1", 96, 64, "г", 15, false);
        label("Label2", 96, 96, "кг", 15, false);
        label("Label3", 256, 64, "ц", 15, false);
        label("Label4", 256, 96, "т", 15, false);
        label("Label5", 96, 128, "пуд", 15, false);
        label("Label6", 256, 128, "фунт", 15, false);
        label("Label7", 24, 160, "Внимание! Десятичный знак - ", 12, true);
        label("Label8", 208, 160, "ЗАПЯТАЯ!", 12, true);
        const auto field = [](const char* name, int x, int y, int px, bool bold, bool enabled) {
            QTest::newRow(name) << name << (enabled ? "TEdit" : "QLineEdit") << QRect(x, y, 81, 21) << "" << px << bold
                                << enabled;
        };
        field("Edit1", 72, 16, 11, false, true);
        field("Edit2", 8, 56, 11, true, false);
        field("Edit3", 8, 88, 11, true, false);
        field("Edit4", 168, 56, 11, true, false);
        field("Edit5", 168, 88, 11, true, false);
        field("Edit6", 8, 120, 11, true, false);
        field("Edit7", 168, 120, 11, true, false);
        QTest::newRow("EdIzm") << "EdIzm"
                               << "TComboBox" << QRect(160, 16, 89, 21) << "килограмм" << 11 << false << true;
        QTest::newRow("BitBtn1") << "BitBtn1"
                                 << "TBitBtn" << QRect(8, 8, 32, 32) << "" << 11 << false << true;
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, enabled);

        auto* control = Control<QWidget>(*form_, "clientArea")->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(control);
        QCOMPARE(control->metaObject()->className(), kind.toLatin1());
        QCOMPARE(control->pos(), geometry.topLeft());
        if (geometry.width() > 0)
            QCOMPARE(control->size(), geometry.size());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            // sized to its text: nothing cut off
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
            QVERIFY(label->height() >= label->fontMetrics().height());
        } else if (auto* combo = qobject_cast<TComboBox*>(control)) {
            QCOMPARE(combo->lineEdit()->text(), text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(edit->text(), text);
        }
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->isEnabled(), enabled);
        // The design font where the system has it, its stand-in found by name where not; with
        // Cyrillic.
        const QString family = QFontInfo(control->font()).family();
        QVERIFY2(QStringList({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Nimbus Sans",
                              "DejaVu Sans"})
                     .contains(family),
                 qPrintable(family));
        // The window names that family itself; where it is a stand-in, it is the one Qt's own
        // matching picks from the stand-ins in turn, at the same size and weight.
        if (family != QStringLiteral("MS Sans Serif") && QFont::substitutes("MS Sans Serif").isEmpty()) {
            QFont standIns = control->font();
            standIns.setFamilies({"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"});
            QCOMPARE(family, QFontInfo(standIns).family());
        }
        QVERIFY(QFontMetrics(control->font()).inFont(QChar(u'Ж')));
    }

    void noteReadsAsOneSentenceInTwoColours() {
        const QLabel* note = Control<QLabel>(*form_, "Label7");
        const QLabel* separator = Control<QLabel>(*form_, "Label8");
        QCOMPARE(note->y(), separator->y());
        QVERIFY2(note->geometry().right() < separator->x(), "the note's two parts overlap");
        QCOMPARE(separator->palette().color(QPalette::WindowText), QColor(128, 0, 128));
        QCOMPARE(note->palette().color(QPalette::WindowText), form_->palette().color(QPalette::WindowText));
        // fixed text, whatever the separator
        SetDecimalSeparator('.');
        Type(edit1_, "1");
        QCOMPARE(separator->text(), QString("ЗАПЯТАЯ!"));
    }

    void theWindow() {
        QCOMPARE(form_->windowTitle(), QString("Весоран"));
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(form_->windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(form_->minimumSize().width() < 296 && form_->maximumSize().width() > 304);  // resizable
        QVERIFY(form_->findChildren<QMenuBar*>().isEmpty());
        // Where the system draws the frame, its own styles say the same: a sizeable border,
        // the system menu and the minimise button, no maximise button.
        if (const auto system = testsupport::ReadSystemFrame(*form_)) {
            QVERIFY(system->sizeable);
            QVERIFY(system->systemMenu);
            QVERIFY(system->minimiseButton);
            QVERIFY(!system->maximiseButton);
        }
    }

    void itOpensWithItsFrameCentred() {
        // The stored outer size, 304 x 219 with frame and title bar, centred on the primary screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer(screen.x() + (screen.width() - 304) / 2, screen.y() + (screen.height() - 219) / 2, 304, 219);
        if (const auto system = testsupport::ReadSystemFrame(*form_)) {
            // The system draws the frame from the window's styles, with or without a window
            // manager to show it: its rectangle is the outer size, and the client area is what
            // the frame leaves, where Qt has it.
            QCOMPARE(system->outer, outer);
            QVERIFY(outer.contains(system->client) && system->client != outer);
            QCOMPARE(form_->geometry(), system->client);
        } else if (testsupport::UnderWindowManager()) {
            // The window manager's frame takes the outer size; the client area has what it leaves.
            // Qt's idea of where the window is can lag behind while the window manager frames it.
            QTRY_COMPARE(form_->frameGeometry(), outer);
            QVERIFY(form_->geometry() != outer);
        } else {
            // No frame: the client area has the size that the design platform's frame leaves (a
            // 4-pixel sizeable border on each side, a 19-pixel title bar), where the frame would start.
            QCOMPARE(form_->frameGeometry(), form_->geometry());
            QCOMPARE(form_->geometry(), QRect(outer.topLeft(), QSize(296, 192)));
        }
    }

    void tabOrder() {
        QTRY_COMPARE(FocusedControl(), edit1_);
        QWidget* const forwards[] = {edIzm_, bitBtn1_, edit1_, edIzm_};
        for (QWidget* next : forwards) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(FocusedControl(), next);
        }
        QWidget* const backwards[] = {edit1_, bitBtn1_, edIzm_};
        for (QWidget* next : backwards) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_COMPARE(FocusedControl(), next);
        }
    }

    void resultFieldsTakeNoFocusNoSelection() {
        Type(edit1_, "5");
        QCOMPARE(Control<QLineEdit>(*form_, "Edit3")->text(), QString("5"));
        QLineEdit* const results[] = {Control<QLineEdit>(*form_, "Edit2"), Control<QLineEdit>(*form_, "Edit3"),
                                      Control<QLineEdit>(*form_, "Edit4"), Control<QLineEdit>(*form_, "Edit5"),
                                      Control<QLineEdit>(*form_, "Edit6"), Control<QLineEdit>(*form_, "Edit7")};
        // Neither a click nor a double click gives a result field the focus or a selection.
        for (QLineEdit* field : results) {
            QTest::mouseDClick(field, Qt::LeftButton);
            QTest::mouseClick(field, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), edit1_);
            QVERIFY(!field->hasSelectedText());
        }
        // Nor does the keyboard: two rounds of Tab and of Shift+Tab from every control that
        // takes the focus never stop on one.
        const auto isResult = [&results](const QWidget* widget) {
            return std::find(std::begin(results), std::end(results), widget) != std::end(results);
        };
        for (const bool backwards : {false, true}) {
            for (int step = 0; step < 6; ++step) {
                QWidget* before = QApplication::focusWidget();
                if (backwards)
                    QTest::keyClick(before, Qt::Key_Backtab, Qt::ShiftModifier);
                else
                    QTest::keyClick(before, Qt::Key_Tab);
                QTRY_VERIFY(QApplication::focusWidget() != before);
                QVERIFY2(!isResult(QApplication::focusWidget()), qPrintable(QApplication::focusWidget()->objectName()));
            }
        }
    }

    void enteringTheInputWithTabHighlightsItAClickPlacesTheCaret() {
        Type(edit1_, "123");
        QTest::keyClick(edit1_, Qt::Key_Tab);
        QTRY_COMPARE(FocusedControl(), edIzm_);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), bitBtn1_);
        QTest::keyClick(bitBtn1_, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), edit1_);
        QCOMPARE(edit1_->selectedText(), QString("123"));
        Type(edit1_, "7");  // typing replaces it
        QCOMPARE(edit1_->text(), QString("7"));

        bitBtn1_->setFocus();
        QTRY_VERIFY(bitBtn1_->hasFocus());
        QTest::mouseClick(edit1_, Qt::LeftButton, {}, QPoint(edit1_->width() - 5, 10));
        QTRY_VERIFY(edit1_->hasFocus());
        QVERIFY(!edit1_->hasSelectedText());
    }

    void typingConvertsOnEveryKeystroke() {
        QSignalSpy changes(edit1_, &QLineEdit::textChanged);
        Type(edit1_, QString('1'));
        QCOMPARE(Results(), QStringList({"1000", "1", "0,01", "0,001", "0,0625", "2,44192843874988"}));
        Type(edit1_, QString('2'));
        QCOMPARE(Results(), QStringList({"12000", "12", "0,12", "0,012", "0,75", "29,3031412649985"}));
        QCOMPARE(changes.count(), 2);
        // The funt's result, too long for its field, shows from its start.
        QCOMPARE(Control<QLineEdit>(*form_, "Edit7")->cursorPosition(), 0);
        QTest::keyClick(edit1_, Qt::Key_Backspace);
        QCOMPARE(Control<QLineEdit>(*form_, "Edit3")->text(), QString("1"));
        QTest::keyClick(edit1_, Qt::Key_Backspace);
        QCOMPARE(Results(), QStringList(6, QString()));  // empty input clears every result
    }

    void choosingTonneFromTheList() {
        Type(edit1_, "2");
        PickFromList(3);
        QCOMPARE(edIzm_->lineEdit()->text(), QString("тонна"));
        QCOMPARE(Results(), QStringList({"2000000", "2000", "20", "2", "125", "4883,85687749976"}));
    }

    void choosingWithTheArrowKeys() {
        Type(edit1_, "1");
        EnterSelectorWithTab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // грамм
        QCOMPARE(Control<QLineEdit>(*form_, "Edit2")->text(), QString("1"));
        QCOMPARE(Control<QLineEdit>(*form_, "Edit3")->text(), QString("0,001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);  // фунт
        QCOMPARE(edIzm_->lineEdit()->text(), QString("фунт"));
        QCOMPARE(Control<QLineEdit>(*form_, "Edit7")->text(), QString("1"));
    }

    void completionInTheSelectorRecomputes() {
        Type(edit1_, "1");
        EnterSelectorWithTab();
        QLineEdit* selector = edIzm_->lineEdit();
        QSignalSpy changes(edIzm_, &TComboBox::changed);

        Type(QApplication::focusWidget(), QString(u'п'));  // пуд, "уд" highlighted
        QCOMPARE(selector->text(), QString("пуд"));
        QCOMPARE(selector->selectedText(), QString("уд"));
        QCOMPARE(edIzm_->ItemIndex(), 4);
        QCOMPARE(Control<QLineEdit>(*form_, "Edit3")->text(), QString("16"));  // the pood is 16 kg
        Type(QApplication::focusWidget(), QString(u'у'));
        QCOMPARE(selector->selectedText(), QString("д"));
        QCOMPARE(changes.count(), 1);

        // x completes nothing: index -1, one event, and the results stay.
        const QStringList pood = Results();
        selector->selectAll();
        Type(QApplication::focusWidget(), QString('x'));
        QCOMPARE(selector->text(), QString("x"));
        QCOMPARE(edIzm_->ItemIndex(), -1);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(Results(), pood);
    }

    void resultsStayWhileTheSelectorNamesNoUnit() {
        Type(edit1_, "1");
        EnterSelectorWithTab();
        QLineEdit* selector = edIzm_->lineEdit();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(selector->text(), QString("килограм"));
        QCOMPARE(edIzm_->ItemIndex(), -1);
        const QStringList oneKilogram = Results();

        edit1_->setFocus();
        QTRY_VERIFY(edit1_->hasFocus());
        Type(edit1_, QString('2'));  // 12, but no unit is chosen
        QCOMPARE(Results(), oneKilogram);

        edIzm_->setFocus();
        QTRY_VERIFY(edIzm_->hasFocus());
        selector->deselect();
        Type(QApplication::focusWidget(), QString(u'м'));  // completes килограмм again: recompute with 12
        QCOMPARE(selector->text(), QString("килограмм"));
        QCOMPARE(edIzm_->ItemIndex(), 0);
        QCOMPARE(Control<QLineEdit>(*form_, "Edit3")->text(), QString("12"));
    }

    void separator_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("comma") << ',' << "2,5"
                               << QStringList({"2500", "2,5", "0,025", "0,0025", "0,15625", "6,1048210968747"});
        QTest::newRow("point") << '.' << "2.5"
                               << QStringList({"2500", "2.5", "0.025", "0.0025", "0.15625", "6.1048210968747"});
        QTest::newRow("the separator alone reads as zero") << '.' << "." << QStringList(6, "0");
    }

    void separator() {
        QFETCH(char, separator);
        QFETCH(QString, input);
        QFETCH(QStringList, results);
        SetDecimalSeparator(separator);
        Type(edit1_, input);
        QCOMPARE(Results(), results);
    }

    // The examples the command line's test gives vesoran-convert too: the same texts here.
    void theSharedExamples_data() {
        QTest::addColumn<int>("row");
        int row = 0;
        for (const testsupport::WindowExample& example : testsupport::kWindowExamples)
            QTest::newRow(example.name) << row++;
    }

    void theSharedExamples() {
        QFETCH(int, row);
        const testsupport::WindowExample& example = testsupport::kWindowExamples[row];
        const auto text = [](std::string_view bytes) {
            return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        };
        SetDecimalSeparator(example.separator);
        const int unit = edIzm_->findText(text(example.unit));
        QVERIFY2(unit >= 0, "the selector has the unit");
        edIzm_->SetItemIndex(unit);
        Type(edit1_, "7");  // results that an error leaves as they are
        const QStringList before = Results();
        BoxAnswer boxes;
        edit1_->setText(text(example.input));
        if (example.error.empty()) {
            QCOMPARE(boxes.Count(), 0);
            QStringList results;
            for (const std::string_view result : example.results)
                results << text(result);
            QCOMPARE(Results(), results);
        } else {
            QTRY_COMPARE(boxes.Count(), 1);
            // The box breaks a long text after a blank: the blank stays, the line end goes.
            QCOMPARE(boxes.text.remove(u'\n'), text(example.error));
            QCOMPARE(Results(), before);
        }
    }

    void aTextThatIsNotANumberKeepsTheResults() {
        BoxAnswer boxes;
        Type(edit1_, "1");
        const QStringList oneKilogram = Results();
        Type(edit1_, QString('x'));
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.text.contains(QString("'1x' ") + kNotANumber), qPrintable(boxes.text));
        QCOMPARE(edit1_->text(), QString("1x"));
        QCOMPARE(Results(), oneKilogram);

        // Choosing another unit while the text is no number: one message, the selector shows the
        // new unit, the results stay.
        PickFromList(3);
        QTRY_COMPARE(boxes.Count(), 2);
        QCOMPARE(edIzm_->lineEdit()->text(), QString("тонна"));
        QCOMPARE(edIzm_->ItemIndex(), 3);
        QCOMPARE(Results(), oneKilogram);
    }

    void theRejectedTextComesBackExactlyAsTyped() {
        BoxAnswer boxes;
        Type(edit1_, " пять ");
        QTRY_COMPARE(boxes.Count(), 6);
        QVERIFY2(boxes.text.contains(QString("' пять ' ") + kNotANumber), qPrintable(boxes.text));
    }

    void noLengthLimitAndAPasteIsOneChange() {
        const QString zeros(40000, '0');
        QGuiApplication::clipboard()->setText(zeros);
        QSignalSpy changes(edit1_, &QLineEdit::textChanged);
        QTest::keyClick(edit1_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit1_->text().size(), 40000);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(Results(), QStringList(6, "0"));
    }

    void accessibleNamesAndDescriptions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("Edit1") << "Edit1"
                               << "Значение массы"
                               << "Введите значение";
        QTest::newRow("EdIzm") << "EdIzm"
                               << "Единица измерения"
                               << "Выберите единицу";
        QTest::newRow("BitBtn1") << "BitBtn1"
                                 << "О программе"
                                 << "Показывает сведения о программе";
        QTest::newRow("Edit2") << "Edit2"
                               << "г"
                               << "Масса в граммах";
        QTest::newRow("Edit3") << "Edit3"
                               << "кг"
                               << "Масса в килограммах";
        QTest::newRow("Edit4") << "Edit4"
                               << "ц"
                               << "Масса в центнерах";
        QTest::newRow("Edit5") << "Edit5"
                               << "т"
                               << "Масса в тоннах";
        QTest::newRow("Edit6") << "Edit6"
                               << "пуд"
                               << "Масса в пудах";
        QTest::newRow("Edit7") << "Edit7"
                               << "фунт"
                               << "Масса в фунтах";
    }

    void accessibleNamesAndDescriptions() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto* widget = form_->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        if (widget == edIzm_) {
            // A combo box's own name is its text; the name is on its text part, the focus child.
            QCOMPARE(accessible->text(QAccessible::Value), QString("килограмм"));
            accessible = accessible->focusChild();
            QVERIFY(accessible);
            QCOMPARE(accessible->object(), edIzm_->lineEdit());
        }
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }

    void onlyThreeControlsHaveHints() {
        QStringList hinted;
        for (const QWidget* widget : form_->findChildren<QWidget*>())
            if (!widget->toolTip().isEmpty())
                hinted << widget->objectName() + "=" + widget->toolTip();
        hinted.sort();
        QCOMPARE(hinted, QStringList({"BitBtn1=О программе", "EdIzm=Выберите единицу", "Edit1=Введите значение"}));
        QVERIFY(form_->toolTip().isEmpty());
    }

    void aHintShowsAfterHalfASecondOfRestForTwoAndAHalfSeconds_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("resting on the About button") << "BitBtn1"
                                                     << "О программе";
        QTest::newRow("resting on the input field") << "Edit1"
                                                    << "Введите значение";
        QTest::newRow("resting on the unit selector") << "EdIzm"
                                                      << "Выберите единицу";
    }
    void aHintShowsAfterHalfASecondOfRestForTwoAndAHalfSeconds() {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        auto* widget = form_->findChild<QWidget*>(control);
        QVERIFY(widget);
        TooltipRequests requests;
        QTest::mouseMove(Control<QWidget>(*form_, "clientArea"), QPoint(200, 150));  // on no control
        QToolTip::hideText();
        // A tooltip shown in the last 2.5 seconds would make the next one show at once.
        QTRY_VERIFY_WITH_TIMEOUT(requests.MillisecondsSinceLast() > 2700, 5000);
        QVERIFY(!QToolTip::isVisible());

        // From the moment the pointer comes to rest on the control: nothing before 500 ms,
        // the hint soon after; from the moment it shows: still there before 2500 ms, gone after.
        std::unique_ptr<TooltipProbe> stillThere, goneAgain;
        requests.onRequest = [&] {
            stillThere = std::make_unique<TooltipProbe>(2000);
            goneAgain = std::make_unique<TooltipProbe>(3000);
        };
        const TooltipProbe tooEarly(450);
        const TooltipProbe shown(650);
        QTest::mouseMove(widget, widget->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(goneAgain && goneAgain->visible.has_value(), 10000);
        QCOMPARE(tooEarly.visible, std::optional<bool>(false));
        QCOMPARE(shown.visible, std::optional<bool>(true));
        QCOMPARE(shown.text, hint);
        QCOMPARE(stillThere->visible, std::optional<bool>(true));
        QCOMPARE(goneAgain->visible, std::optional<bool>(false));
    }

    void movingStraightOntoAnotherControlWithAHintShowsItsHintAtOnce() {
        QTest::mouseMove(bitBtn1_, QPoint(16, 16));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
        // Well before the half second a first hint waits for.
        const TooltipProbe atOnce(250);
        QTest::mouseMove(edit1_, edit1_->rect().center());
        QTRY_VERIFY(atOnce.visible.has_value());
        QCOMPARE(atOnce.visible, std::optional<bool>(true));
        QCOMPARE(atOnce.text, QString("Введите значение"));
    }

    void leavingTheControlHidesItsHint() {
        QTest::mouseMove(bitBtn1_, QPoint(16, 16));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
        QCOMPARE(QToolTip::text(), QString("О программе"));
        QTest::mouseMove(Control<QWidget>(*form_, "clientArea"), QPoint(200, 150));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void resizingMovesNothingAndScrollsWhenSmall() {
        QList<QPoint> before;
        const QWidget* client = Control<QWidget>(*form_, "clientArea");
        const QList<QWidget*> controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls)
            before << control->mapTo(form_, QPoint());
        QScrollArea* scroller = Control<QScrollArea>(*form_, "scrollArea");
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());

        form_->resize(150, 100);
        QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        QCOMPARE(client->minimumSize(), QSize(Control<QLabel>(*form_, "Label6")->geometry().right() + 1,
                                              Control<QLabel>(*form_, "Label7")->geometry().bottom() + 1));

        form_->resize(600, 400);
        QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
        QList<QPoint> after;
        for (const QWidget* control : controls)
            after << control->mapTo(form_, QPoint());
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
