// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit selector as a widget: its change events and selected index under the keys, the
// open list, the mouse and the program, on a real X server.
#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "TComboBox.h"
#include "typing.h"

namespace {

// The tests refer to entries by position: килограмм 0, грамм 1, центнер 2, тонна 3, пуд 4, фунт 5.
// Their first letters all differ, so one typed letter can complete to one entry at most.
const QStringList kUnits = {"килограмм", "грамм", "центнер", "тонна", "пуд", "фунт"};

// Types a key script into a widget: plain characters are typed, and {Name} presses a key.
void Type(QWidget* target, const QString& script) {
    static const QHash<QString, Qt::Key> keys = {
        {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},   {"Home", Qt::Key_Home},  {"End", Qt::Key_End},
        {"Left", Qt::Key_Left},    {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},  {"PgDn", Qt::Key_PageDown},
        {"PgUp", Qt::Key_PageUp},  {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            // For {Down} at 0, end is 5 and the name is the 4 characters from 1. Setting i to end
            // leaves it on the closing brace, which the loop's increment then steps over.
            const qsizetype end = script.indexOf('}', i);
            // A failed check returns from this helper alone: the test is marked failed, but its
            // caller runs on. The checks in EnterWithTab behave likewise.
            QVERIFY2(keys.contains(script.mid(i + 1, end - i - 1)), qPrintable(script));
            QTest::keyClick(target, keys[script.mid(i + 1, end - i - 1)]);
            i = end;
        } else {
            testsupport::Type(target, QString(script[i]));
        }
    }
}

}  // namespace

// Each test gets a fresh window holding a plain field and the selector. The usual course is to
// call EnterWithTab for a known entry with its text highlighted, start a spy on changed, send
// input, and compare text, index and the number of events. Where the set-up itself raises events,
// the spy is made after it.
class TComboBoxTest : public QObject {
    Q_OBJECT

private:
    // Owns the other two widgets as their parent, so deleting it in cleanup() frees them as well;
    // before_ and combo_ are valid from init() until then.
    QWidget* window_ = nullptr;
    QLineEdit* before_ = nullptr;  // a field before the selector in tab order
    TComboBox* combo_ = nullptr;

    QLineEdit* Field() const { return combo_->lineEdit(); }

    // The selector with entry `index` selected from the program, entered with Tab, so that its
    // whole text is highlighted.
    void EnterWithTab(int index) {
        // Selecting from the program raises no event, so callers may start counting before or
        // after this step.
        combo_->SetItemIndex(index);
        before_->setFocus();
        QTRY_VERIFY(before_->hasFocus());
        QTest::keyClick(before_, Qt::Key_Tab);
        QTRY_VERIFY(combo_->hasFocus());
    }

private slots:
    // Runs before every test and before every row of a data table, so no text, selection or undo
    // history is carried from one row to the next.
    void init() {
        window_ = new QWidget;
        auto* layout = new QVBoxLayout(window_);
        // Tab order follows the order of creation, so this field must be made before the selector:
        // EnterWithTab leaves it with Tab, and other tests come back to it with Shift+Tab.
        before_ = new QLineEdit(window_);
        combo_ = new TComboBox(window_);
        combo_->addItems(kUnits);
        combo_->setMaxVisibleItems(8);
        layout->addWidget(before_);
        layout->addWidget(combo_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->activateWindow();  // there is no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    void cleanup() {
        delete window_;
        window_ = nullptr;
    }

    void selectingFromTheProgramRaisesNothing() {
        QSignalSpy changes(combo_, &TComboBox::changed);
        combo_->SetItemIndex(3);
        QCOMPARE(combo_->ItemIndex(), 3);
        QCOMPARE(Field()->text(), QString("тонна"));
        // Clearing from the program empties the text too; Backspace at the start of the text also
        // gives -1 but leaves the text standing.
        combo_->SetItemIndex(-1);
        QCOMPARE(combo_->ItemIndex(), -1);
        QCOMPARE(Field()->text(), QString());
        combo_->SetItemIndex(0);
        QCOMPARE(changes.count(), 0);
    }

    // Each row starts with entry `start` selected and its whole text highlighted, so a first typed
    // character or Backspace acts on all of the text unless {Home} or {End} drops the highlight.
    // The events column counts changed from after the Tab; index -1 means no entry.
    void keys_data() {
        QTest::addColumn<int>("start");       // the entry selected from the program before Tab
        QTest::addColumn<QString>("script");  // then typed into the selector
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("events");

        // Rule 2: completion.
        QTest::newRow("п over the highlighted text completes to пуд, one event") << 0 << "п"
                                                                                 << "пуд"
                                                                                 << "уд" << 1 << 4 << 1;
        // п selects пуд and raises the event; у is then joined to the п before the highlight, and
        // пу gives entry 4 again, so the index has not changed.
        QTest::newRow("у next keeps пуд with д highlighted and raises nothing") << 0 << "пу"
                                                                                << "пуд"
                                                                                << "д" << 2 << 4 << 1;
        QTest::newRow("completing to the entry already selected raises nothing") << 0 << "ки"
                                                                                 << "килограмм"
                                                                                 << "лограмм" << 2 << 0 << 0;
        QTest::newRow("typed capitals keep their case") << 3 << "ЦЕ"
                                                        << "ЦЕнтнер"
                                                        << "нтнер" << 2 << 2 << 1;
        // Backspace leaves килограм and -1, the first event. м is joined to the end of the whole
        // text although {Home} put the caret at 0, and the completed entry is the second event.
        QTest::newRow("with nothing highlighted the caret's place does not matter") << 0 << "{End}{BS}{Home}м"
                                                                                    << "килограмм"
                                                                                    << "" << 9 << 0 << 2;
        // Rule 2.4 and rule 4: a character that completes nothing is a hand edit.
        QTest::newRow("x completes nothing: typed as in a field, index -1, one event") << 0 << "x"
                                                                                       << "x"
                                                                                       << "" << 1 << -1 << 1;
        // {Del} leaves рамм and -1, the first event. рамм plus г begins no entry, so г goes in at
        // the caret as in a plain field and restores грамм; that selects entry 1, the second
        // event.
        QTest::newRow("a hand edit that leaves the beginning of an entry selects it") << 1 << "{Home}{Del}г"
                                                                                      << "грамм"
                                                                                      << "" << 1 << 1 << 2;
        QTest::newRow("Delete is a hand edit: one event, -1 when the text begins no entry") << 4 << "{Home}{Del}"
                                                                                            << "уд"
                                                                                            << "" << 0 << -1 << 1;
        // Rule 3: Backspace.
        QTest::newRow("Backspace at the end of килограмм leaves килограм and -1") << 0 << "{End}{BS}"
                                                                                  << "килограм"
                                                                                  << "" << 8 << -1 << 1;
        // The text after Backspace, килограм, still begins entry 0, yet the index is -1; a pasted
        // beginning does select its entry, as in pasteIsOneHandEdit. That is why м has a change to
        // make here.
        QTest::newRow("м after that completes again and raises one more event") << 0 << "{End}{BS}м"
                                                                                << "килограмм"
                                                                                << "" << 9 << 0 << 2;
        QTest::newRow("Backspace removes the highlighted part, caret where it began") << 0 << "п{BS}"
                                                                                      << "п"
                                                                                      << "" << 1 << -1 << 2;
        QTest::newRow("Backspace at the very start changes no text but still clears and raises") << 0 << "{Home}{BS}"
                                                                                                 << "килограмм"
                                                                                                 << "" << 0 << -1 << 1;
        // The first Backspace removes the highlighted text. The other two find the text already
        // empty and the index already -1, and still count: 3 events for one change of index.
        QTest::newRow("Backspace on the empty text still raises one event each time") << 0 << "{BS}{BS}{BS}"
                                                                                      << ""
                                                                                      << "" << 0 << -1 << 3;
        // Rule 1: arrow and page keys with the list closed pick entries.
        QTest::newRow("Down picks the next entry") << 0 << "{Down}"
                                                   << "грамм"
                                                   << "грамм" << 5 << 1 << 1;
        QTest::newRow("each change of the entry is one event") << 0 << "{Down}{Down}{Up}"
                                                               << "грамм"
                                                               << "грамм" << 5 << 1 << 3;
        QTest::newRow("Up on the first entry changes nothing") << 0 << "{Up}"
                                                               << "килограмм"
                                                               << "килограмм" << 9 << 0 << 0;
        // Of the three presses just the first moves, from 4 to 5; the others stop at the end and
        // raise nothing.
        QTest::newRow("Down past the last entry changes nothing") << 4 << "{Down}{Down}{Down}"
                                                                  << "фунт"
                                                                  << "фунт" << 4 << 5 << 1;
        QTest::newRow("Page Down picks the last entry") << 0 << "{PgDn}"
                                                        << "фунт"
                                                        << "фунт" << 4 << 5 << 1;
        // x clears the index, the first event; Down then has no entry to start from and picks 0,
        // not 1, the second.
        QTest::newRow("Down from no selection picks the first entry") << 0 << "x{Down}"
                                                                      << "килограмм"
                                                                      << "килограмм" << 9 << 0 << 2;
        // Return is nobody's here: no default button, and no matching of the text.
        QTest::newRow("Return changes nothing") << 0 << "x{Enter}"
                                                << "x"
                                                << "" << 1 << -1 << 1;
    }

    void keys() {
        QFETCH(int, start);
        QFETCH(QString, script);
        QFETCH(QString, text);
        QFETCH(QString, highlighted);
        QFETCH(int, caret);
        QFETCH(int, index);
        QFETCH(int, events);

        EnterWithTab(start);
        QCOMPARE(Field()->selectedText(), Field()->text());  // Tab highlights the whole text
        // Started after the Tab, so the count holds what the script raises.
        QSignalSpy changes(combo_, &TComboBox::changed);
        QList<int> indexAtEvent;
        connect(combo_, &TComboBox::changed, this, [&] { indexAtEvent << combo_->ItemIndex(); });
        Type(QApplication::focusWidget(), script);  // where the keyboard sends them

        QCOMPARE(Field()->text(), text);
        QCOMPARE(Field()->selectedText(), highlighted);
        QCOMPARE(Field()->cursorPosition(), caret);
        QCOMPARE(combo_->ItemIndex(), index);
        QCOMPARE(changes.count(), events);
        // last() needs a non-empty list, and a row with 0 events leaves it empty.
        if (events > 0)
            QCOMPARE(indexAtEvent.last(), index);  // the index is in place when the event comes
    }

    void keysSentToTheTextPartFollowTheSameRules() {
        // Qt hands keys to the text part directly or through the box; either way the rules hold.
        EnterWithTab(0);
        QSignalSpy changes(combo_, &TComboBox::changed);
        Type(Field(), "п");
        QCOMPARE(Field()->text(), QString("пуд"));
        QCOMPARE(Field()->selectedText(), QString("уд"));
        // Backspace leaves п with index -1; Down picks an entry and highlights all of it, which is
        // why x replaces the text instead of being added to it.
        Type(Field(), "{BS}{Down}x");
        QCOMPARE(Field()->text(), QString("x"));  // Down highlighted фунт, x replaced it
        QCOMPARE(combo_->ItemIndex(), -1);
        QCOMPARE(changes.count(), 4);  // п, Backspace, Down, x
    }

    // Three characters arrive together and raise one event. The text stays as pasted, with nothing
    // completed, and since тон begins entry 3, that entry is selected.
    void pasteIsOneHandEdit() {
        EnterWithTab(0);
        QSignalSpy changes(combo_, &TComboBox::changed);
        QGuiApplication::clipboard()->setText("тон");
        Field()->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Field()->text(), QString("тон"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(combo_->ItemIndex(), 3);
        // Undo brings back the whole text that the paste replaced, in one step, and the index
        // follows the text to 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);  // undo is a hand edit too
        QCOMPARE(Field()->text(), QString("килограмм"));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(combo_->ItemIndex(), 0);
    }

    void leavingTheFieldSelectsNothing() {
        EnterWithTab(0);
        Type(QApplication::focusWidget(), "{Home}{BS}");  // index -1, text still an entry's
        QCOMPARE(combo_->ItemIndex(), -1);
        // Backspace has raised its event by now, so the count of 0 below speaks for leaving the
        // field alone.
        QSignalSpy changes(combo_, &TComboBox::changed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(before_->hasFocus());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(combo_->ItemIndex(), -1);
        QCOMPARE(Field()->text(), QString("килограмм"));
    }

    // Qt's combo box picks the entry equal to the text when its field is left or emits Return;
    // here nothing picks but the selector's own rules. The text names тонна with no entry
    // selected, while Qt's own current entry is still килограмм: Qt's handler would pick тонна.
    void theFieldsEndOfEditingPicksNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("leaving with Shift+Tab") << "backtab";
        QTest::newRow("leaving with a click on the field before") << "click";
        QTest::newRow("the field's end of editing itself") << "editingFinished";
        QTest::newRow("the field's Return itself, which the keys never reach") << "returnPressed";
    }
    void theFieldsEndOfEditingPicksNothing() {
        QFETCH(QString, how);
        EnterWithTab(0);
        // т completes to тонна; {Home} drops the highlight, and Backspace at the start clears the
        // index but removes no text. Text and index now disagree, which is the state that matching
        // on the text would act on.
        Type(QApplication::focusWidget(), "т{Home}{BS}");
        QCOMPARE(Field()->text(), QString("тонна"));
        QCOMPARE(combo_->ItemIndex(), -1);

        QSignalSpy changes(combo_, &TComboBox::changed);
        if (how == "backtab") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_VERIFY(before_->hasFocus());
        } else if (how == "click") {
            QTest::mouseClick(before_, Qt::LeftButton);
            QTRY_VERIFY(before_->hasFocus());
        } else if (how == "editingFinished") {
            // A signal can be emitted from outside its class, so whatever is connected to it runs
            // without a key press or a change of focus.
            emit Field()->editingFinished();
        } else {
            emit Field()->returnPressed();
        }
        QCOMPARE(changes.count(), 0);
        QCOMPARE(combo_->ItemIndex(), -1);
        QCOMPARE(Field()->text(), QString("тонна"));
    }

    void arrowsInTheOpenListPickAtOnce() {
        EnterWithTab(0);
        QSignalSpy changes(combo_, &TComboBox::changed);
        combo_->showPopup();
        QAbstractItemView* list = combo_->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->currentIndex().row(), 0);

        // Each press picks at once, 0 to 1 to 2, and raises its own event; a plain QComboBox would
        // just move the highlight in the list until Return or a click.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(combo_->ItemIndex(), 2);
        QCOMPARE(Field()->text(), QString("центнер"));
        QCOMPARE(list->currentIndex().row(), 2);
        QCOMPARE(changes.count(), 2);

        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(combo_->ItemIndex(), 5);
        QCOMPARE(changes.count(), 3);

        // Escape closes the list and keeps what was picked.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo_->ItemIndex(), 5);
        QCOMPARE(Field()->text(), QString("фунт"));
        QCOMPARE(changes.count(), 3);
    }

    void typingWithTheListOpenCompletes() {
        EnterWithTab(0);
        QSignalSpy changes(combo_, &TComboBox::changed);
        combo_->showPopup();
        QAbstractItemView* list = combo_->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(Field()->selectedText(), QString("килограмм"));  // opening the list keeps the highlight
        // The key is sent to the list, yet must reach the text: т replaces the highlighted
        // килограмм and completes to entry 3, and the list's current row follows.
        testsupport::Type(list, u"т"_qs);
        QCOMPARE(Field()->text(), QString("тонна"));
        QCOMPARE(combo_->ItemIndex(), 3);
        QCOMPARE(list->currentIndex().row(), 3);
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(Field()->text(), QString("т"));
        QCOMPARE(combo_->ItemIndex(), -1);
        QCOMPARE(changes.count(), 2);
        // Return closes the list; with no entry highlighted it picks nothing.
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo_->ItemIndex(), -1);
        QCOMPARE(changes.count(), 2);
    }

    void clickInTheOpenListPicks() {
        EnterWithTab(0);
        QSignalSpy changes(combo_, &TComboBox::changed);
        QList<int> indexAtEvent;
        connect(combo_, &TComboBox::changed, this, [&] { indexAtEvent << combo_->ItemIndex(); });

        // From entry 0, the first pick of 3 is a change, the second is not, and 1 is a change
        // again: three picks, two events.
        for (const int row : {3, 3, 1}) {
            combo_->showPopup();
            QAbstractItemView* list = combo_->view();
            QTRY_VERIFY(list->isVisible());
            // visualRect() is in the viewport's coordinates, so the click goes to the viewport and
            // not to the list itself.
            const QRect item = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            QTRY_VERIFY(!list->isVisible());
            QCOMPARE(combo_->ItemIndex(), row);
            QCOMPARE(Field()->text(), kUnits[row]);
        }
        // Picking the entry already selected is no change.
        QCOMPARE(indexAtEvent, QList<int>({3, 1}));
    }

    void theListShowsEightRowsAndAllSixEntriesInOrder() {
        QCOMPARE(combo_->maxVisibleItems(), 8);
        QStringList entries;
        for (int i = 0; i < combo_->count(); ++i)
            entries << combo_->itemText(i);
        QCOMPARE(entries, kUnits);
        combo_->showPopup();
        QTRY_VERIFY(combo_->view()->isVisible());
        // all six rows fit: no scroll bar
        QVERIFY(!combo_->view()->verticalScrollBar()->isVisible());
        combo_->hidePopup();
    }

    void wheelPicksOnlyWhenFocused() {
        QSignalSpy changes(combo_, &TComboBox::changed);
        combo_->SetItemIndex(0);
        // Sends one notch, 120 in angleDelta's units, straight to the selector: a negative turn
        // picks the next entry, a positive one the previous. sendEvent() delivers it whether or
        // not the selector has focus, so ignoring it is up to the selector.
        auto turn = [this](int delta) {
            const QPointF at = QPointF(combo_->rect().center());
            QWheelEvent wheel(at, combo_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo_, &wheel);
        };
        turn(-120);  // not focused: nothing
        QCOMPARE(combo_->ItemIndex(), 0);
        EnterWithTab(0);
        turn(-120);
        QCOMPARE(combo_->ItemIndex(), 1);
        turn(120);
        QCOMPARE(combo_->ItemIndex(), 0);
        // The two focused turns raise one event each; the unfocused turn and the selections from
        // the program add none.
        QCOMPARE(changes.count(), 2);
    }
};

// Creates the QApplication that the widgets, focus and clipboard need before the tests run.
QTEST_MAIN(TComboBoxTest)
#include "tst_tcombobox.moc"
