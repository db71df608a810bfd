// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded random soak of the whole program: thousands of user actions on the real main window
// and About box (typing, editing, the clipboard, undo, the selector by keys and mouse, focus
// moves, the About box opened and closed every way, error boxes answered every way), with the
// whole state checked after each one:
//  - the six result fields hold what Recompute gives for the input and unit now shown, written
//    over what they showed before (so after an error, or with no unit named, they are unchanged);
//  - Edit1 holds exactly what the actions typed (after undo or redo: a text it held before);
//  - one change event at most per action, and an error box exactly when that change leaves a
//    text that does not convert, with the error's message;
//  - once no box is open, every window is enabled again and the main window is active, with the
//    focus where the user left it.
// VESORAN_SOAK_ACTIONS sets the number of actions (2,000 by default), VESORAN_TEST_SEED the seed;
// the test prints both, and a failure names them and the step.
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <string_view>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "controls.h"
#include "conversion.h"
#include "seed.h"
#include "user.h"

using testsupport::Control;

namespace {

// The order is that of the selector's entries: a position in this list is used as the row to
// click, compared with ItemIndex() and passed to Recompute as the unit. Reordering it alone makes
// the checks fail.
const QStringList kUnits = {u"килограмм"_qs, u"грамм"_qs, u"центнер"_qs, u"тонна"_qs, u"пуд"_qs, u"фунт"_qs};

// Texts a user might paste from elsewhere: numbers in every form the reader knows and many it
// does not, values at and beyond the ends of the extended range.
const QStringList kSnippets = {
    u"1"_qs,
    u"0,5"_qs,
    u"12,345"_qs,
    u"-7"_qs,
    u"1e3"_qs,
    u"1,5e-3"_qs,
    u"1e4931"_qs,
    u"-1e4931"_qs,
    u"1e-4950"_qs,
    u"9,99e4932"_qs,
    u"abc"_qs,
    u"1.5"_qs,
    u" 2"_qs,
    u"3 "_qs,
    u"0x10"_qs,
    u"килограмм"_qs,
    u"1,2,3"_qs,
    u"--1"_qs,
    u"1e"_qs,
    u",5"_qs,
    u"5,"_qs,
    u"1E+5"_qs,
    u"INF"_qs,
    u"nan"_qs,
    u"+1"_qs,
    u"e5"_qs,
    u"-0"_qs,
    u"16"_qs,
    u"0,40951241"_qs,
    u"123456789012345678901234567890"_qs,
    u"0,000000000000000000001"_qs,
};

// The text of Edit1 as an edit field keeps it: the text, the caret and the highlighted part.
struct TypedText {
    QString text;
    // Positions count QChars from 0 to text.size(). The highlighted part runs from selStart up to
    // but not including selEnd, and both are 0 when nothing is highlighted.
    int cursor = 0;
    int selStart = 0;
    int selEnd = 0;

    bool HasSelection() const { return selEnd > selStart; }
    QString Selected() const { return text.mid(selStart, selEnd - selStart); }
    void Deselect() { selStart = selEnd = 0; }
    void RemoveSelection() {
        text.remove(selStart, selEnd - selStart);
        // Has to come before Deselect(), which sets selStart to 0.
        cursor = selStart;
        Deselect();
    }
    // Replaces the highlighted part, if there is one. With the comma of "1,5" highlighted,
    // inserting "2" first leaves "15" with the caret at 1, then gives "125" with the caret at 2.
    void Insert(const QString& s) {
        if (HasSelection())
            RemoveSelection();
        text.insert(cursor, s);
        cursor += static_cast<int>(s.size());
    }
    // A highlighted part is removed instead of the character before the caret. At position 0 with
    // no highlight nothing changes.
    void Backspace() {
        if (HasSelection())
            RemoveSelection();
        else if (cursor > 0)
            text.remove(--cursor, 1);
    }
    // Removes the character after the caret, which itself stays where it is; at the end of the
    // text nothing happens.
    void Delete() {
        if (HasSelection())
            RemoveSelection();
        else if (cursor < text.size())
            text.remove(cursor, 1);
    }
    // The caret ends up behind the last character. An empty text gets no highlight, so
    // HasSelection() stays false for it.
    void SelectAll() {
        Deselect();
        cursor = static_cast<int>(text.size());
        if (!text.isEmpty())
            selEnd = cursor;
    }
    void MoveTo(int position) {
        Deselect();
        cursor = position;
    }
};

// MoveFocus uses the numeric values as positions in the Tab order, so the enumerators must stay in
// that order.
enum class Focus { Edit1, EdIzm, BitBtn1 };

const char* Name(Focus focus) {
    switch (focus) {
        case Focus::Edit1:
            return "Edit1";
        case Focus::EdIzm:
            return "EdIzm";
        case Focus::BitBtn1:
            return "BitBtn1";
    }
    return "?";
}

// How an action touched Edit1.
enum class Edit { None, Edits, History };

// The view does not own the bytes: the QByteArray must outlive it, which is why callers keep it in
// a named variable.
std::string_view Utf8View(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

// Plays each action twice: as real input to the windows, and on a small model of what a user would
// expect (typed_ for the text, caret and highlight of Edit1, focus_ for the focus). Check then
// compares the two. The model starts with an empty Edit1 that has the focus, so the main window
// must be in that state when a Soak is made.
class Soak {
public:
    // Both callbacks given to closer_ draw from random_ and capture this, so the object must stay
    // at its address and random_ must be constructed before closer_. The two spies count the
    // change events of the input field and the selector.
    explicit Soak(quint64 seed)
        : random_(seed),
          closer_([this](QMessageBox&) { TryTheBlockedWindow(); },
                  [this] { return static_cast<BoxAnswer::Way>(Below(BoxAnswer::kWays)); }),
          inputChanges_(Control<TEdit>(*Form1, "Edit1"), &QLineEdit::textChanged),
          unitChanges_(Control<TComboBox>(*Form1, "EdIzm"), &TComboBox::changed) {
        // Undo may lead back to the empty text the field starts with.
        held_.insert(QString());
    }

    // One random action and the checks after it. False, with Failure() set, when a check fails.
    bool Step() {
        // Read before the action, because slots that Recompute does not write must still show
        // these texts afterwards.
        std::array<QString, 6> before;
        for (int slot = 0; slot < 6; ++slot)
            before[slot] = Results()[slot]->text();
        const QString textBefore = typed_.text;
        // From here to the call of Act, whatever the previous step left is dropped, so that Check
        // judges the events and boxes of this action alone.
        inputChanges_.clear();
        unitChanges_.clear();
        closer_.Take();
        aboutShown_ = false;

        const Edit edit = Act();
        Check(before, textBefore, edit);
        // Recorded after Check and whether or not it failed, so Recent() ends with the failing
        // action. By now InsideAbout has also added to action_ how the box was closed.
        recent_.push_back(action_);
        if (recent_.size() > 12)
            recent_.pop_front();
        // Counts by the part before the first quote, so "Edit1: type '7'" and "Edit1: type 'e'"
        // both count as "Edit1: type". An About action has no quote and is counted separately for
        // each way of closing.
        ++counts_[action_.section(u'\'', 0, 0).trimmed()];
        return failure_.isEmpty();
    }

    const QString& Failure() const { return failure_; }
    const QString& Action() const { return action_; }
    QString Recent() const {
        QStringList lines(recent_.begin(), recent_.end());
        return lines.join(u"\n  ");
    }
    const std::map<QString, int>& Counts() const { return counts_; }
    int ErrorBoxes() const { return errorBoxes_; }
    int AboutBoxes() const { return aboutBoxes_; }

private:
    // ---- random choices ----
    int Below(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random_)); }
    // Below(100) gives 0 to 99, so Chance(30) holds for the thirty values 0 to 29.
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty, since Below(0) would ask for a range that ends before it begins.
    // The result refers to an element of the list, not to a copy.
    template <typename T>
    const T& Pick(const QList<T>& list) {
        return list[Below(static_cast<int>(list.size()))];
    }

    // Gives a digit in 70 of 100 draws, a sign, separator, exponent letter or space in 22, and
    // another letter in 8. Characters repeated in `others` are likelier: the comma is three of its
    // ten, so about 6.6 of 100 draws.
    QChar NumberCharacter() {
        static const QString digits = u"0123456789"_qs;
        static const QString others = u",,,.--+eE "_qs;
        static const QString letters = u"aXzкгпуфтцм"_qs;
        const int kind = Below(100);
        if (kind < 70)
            return digits[Below(10)];
        if (kind < 92)
            return others[Below(static_cast<int>(others.size()))];
        return letters[Below(static_cast<int>(letters.size()))];
    }
    // Mostly gives a letter of a unit name, one in ten of them in upper case, because the
    // selector's text is matched without regard to case. The remaining 15 of 100 draws come from
    // characters that mostly lead to no unit.
    QChar UnitCharacter() {
        if (Chance(85)) {
            const QString& unit = Pick(kUnits);
            // Mostly the first letters, so that completions happen.
            const int at = Chance(60) ? 0 : Below(static_cast<int>(unit.size()));
            return Chance(10) ? unit[at].toUpper() : unit[at];
        }
        static const QString others = u"x1 ,Ж"_qs;
        return others[Below(static_cast<int>(others.size()))];
    }

    // The position in the array is the slot number Recompute reports: slot 0 is Edit2 and slot 5
    // is Edit7.
    static std::array<QLineEdit*, 6> Results() {
        return {Control<QLineEdit>(*Form1, "Edit2"), Control<QLineEdit>(*Form1, "Edit3"),
                Control<QLineEdit>(*Form1, "Edit4"), Control<QLineEdit>(*Form1, "Edit5"),
                Control<QLineEdit>(*Form1, "Edit6"), Control<QLineEdit>(*Form1, "Edit7")};
    }
    static bool ListOpen() { return Control<TComboBox>(*Form1, "EdIzm")->view()->isVisible(); }

    // ---- actions ----
    Edit Act() {
        // An open list comes first, whatever focus_ says, because keys then act on the list and
        // the model of Edit1 must not be changed by them.
        if (ListOpen())
            return ActInOpenList();
        // Seven rolls in a hundred move the focus, two open the list with the mouse and one clicks
        // the About button; the other ninety go to the control that has the focus.
        const int roll = Below(100);
        if (roll < 7)
            return MoveFocus(Chance(60));
        if (roll < 9)
            return OpenListWithMouse();
        if (roll < 10)
            return OpenAbout(u"About: a click on BitBtn1"_qs, [] { user::Click(Control<TBitBtn>(*Form1, "BitBtn1")); });
        switch (focus_) {
            case Focus::Edit1:
                return ActInEdit1();
            case Focus::EdIzm:
                return ActInSelector();
            case Focus::BitBtn1: {
                // The button can only be pressed or left: 15 in 100 press Space, 15 press Enter
                // and the remaining 70 move on.
                const int key = Below(100);
                if (key < 15)
                    return OpenAbout(u"About: Space on BitBtn1"_qs, [] { user::Key(Form1, Qt::Key_Space); });
                if (key < 30)
                    return OpenAbout(u"About: Enter on BitBtn1"_qs, [] { user::Key(Form1, Qt::Key_Return); });
                return MoveFocus(Chance(50));
            }
        }
        return Edit::None;
    }

    Edit MoveFocus(bool forward) {
        action_ = forward ? u"Tab"_qs : u"Shift+Tab"_qs;
        if (focus_ == Focus::Edit1)
            typed_.Deselect();  // leaving the field by the keyboard drops its highlight
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        user::Key(Form1, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        static const Focus order[] = {Focus::Edit1, Focus::EdIzm, Focus::BitBtn1};
        const int at = static_cast<int>(focus_);
        // Going back one place is going on two places in a ring of three, which keeps the index
        // from becoming negative: from Edit1, (0 + 2) % 3 is BitBtn1.
        focus_ = order[(at + (forward ? 1 : 2)) % 3];
        // Entering the field by the keyboard highlights its whole text, unless part is already.
        if (focus_ == Focus::Edit1 && !typed_.HasSelection())
            typed_.SelectAll();
        return Edit::None;
    }

    // Each branch sends the keys and then makes the same change to typed_. The return value tells
    // Check which change events to allow: None allows no event of Edit1, Edits allows one, and
    // History makes Check take over the field's text instead of comparing it with a prediction.
    Edit ActInEdit1() {
        QWidget* const w = Form1;
        const bool longText = typed_.text.size() > 30;
        const int roll = Below(100);
        // Past 30 characters the share of typing falls from 45 to 20 in a hundred, and the 25
        // freed rolls fall through to Backspace, which rises from 13 to 38. This keeps the text
        // from growing without end.
        if (roll < (longText ? 20 : 45)) {
            const QChar c = NumberCharacter();
            action_ = QStringLiteral("Edit1: type '%1'").arg(c);
            user::Type(w, c);
            typed_.Insert(QString(c));
            return Edit::Edits;
        }
        if (roll < 58) {
            action_ = u"Edit1: Backspace"_qs;
            user::Key(w, Qt::Key_Backspace);
            typed_.Backspace();
            return Edit::Edits;
        }
        if (roll < 62) {
            action_ = u"Edit1: Delete"_qs;
            user::Key(w, Qt::Key_Delete);
            typed_.Delete();
            return Edit::Edits;
        }
        if (roll < 70) {
            // With a highlight only Home and End are drawn, because target[] works out Left and
            // Right from the caret alone and does not model what an arrow key does to a
            // highlighted part.
            const int kind = typed_.HasSelection() ? Below(2) : Below(4);
            static const int keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
            static const char* const names[] = {"Home", "End", "Left", "Right"};
            action_ = QStringLiteral("Edit1: %1").arg(QLatin1String(names[kind]));
            user::Key(w, keys[kind]);
            const int size = static_cast<int>(typed_.text.size());
            // Left and Right are held within the text: with five characters and the caret at 5,
            // Right gives min(5, 6), which is 5.
            const int target[] = {0, size, std::max(0, typed_.cursor - 1), std::min(size, typed_.cursor + 1)};
            typed_.MoveTo(target[kind]);
            return Edit::None;
        }
        if (roll < 77) {
            action_ = u"Edit1: Ctrl+A"_qs;
            user::Key(w, Qt::Key_A, Qt::ControlModifier);
            typed_.SelectAll();
            return Edit::None;
        }
        if (roll < 80) {
            action_ = u"Edit1: Ctrl+X"_qs;
            user::Key(w, Qt::Key_X, Qt::ControlModifier);
            // With nothing highlighted the text stays as it is. The action still counts as an
            // edit, since Check accepts an edit without a change event when the text is the same.
            if (typed_.HasSelection())
                typed_.RemoveSelection();
            return Edit::Edits;
        }
        if (roll < 81) {
            action_ = u"Edit1: Ctrl+C"_qs;
            user::Key(w, Qt::Key_C, Qt::ControlModifier);
            return Edit::None;
        }
        if (roll < 89) {
            // In the other 40 of 100 cases the clipboard keeps what it held, which may be
            // something cut or copied by an earlier action.
            if (Chance(60)) {
                const QString snippet = Chance(85) ? Pick(kSnippets) : RandomDigits();
                QGuiApplication::clipboard()->setText(snippet);
            }
            // Read back from the clipboard, so that the model inserts what is there whether or not
            // this step has set it.
            const QString clip = QGuiApplication::clipboard()->text();
            action_ = QStringLiteral("Edit1: Ctrl+V of '%1'").arg(clip);
            user::Key(w, Qt::Key_V, Qt::ControlModifier);
            // An empty clipboard pasted over a highlight is expected to remove the highlighted
            // part, which Insert does with an empty string. With neither a clip nor a highlight
            // nothing is expected to change.
            if (!clip.isEmpty() || typed_.HasSelection())
                typed_.Insert(clip);
            return Edit::Edits;
        }
        if (roll < 96) {
            action_ = u"Edit1: Ctrl+Z"_qs;
            user::Key(w, Qt::Key_Z, Qt::ControlModifier);
            // How many edits one undo takes back is not modelled, so typed_ is left alone here and
            // Check brings it up to date from the field.
            return Edit::History;
        }
        action_ = u"Edit1: Ctrl+Shift+Z"_qs;
        user::Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        return Edit::History;
    }

    QString RandomDigits() {
        QString digits;
        // One to 25 digits, so some numbers have more digits than the 15 that results are written
        // with.
        const int length = 1 + Below(25);
        for (int i = 0; i < length; ++i)
            digits += QChar(u'0' + Below(10));
        // The position is below the length, so the comma may come first (",123") but not last.
        if (Chance(40))
            digits.insert(Below(static_cast<int>(digits.size())), u',');
        return digits;
    }

    // The selector's text is not modelled. Check only requires that its index, its text and the
    // results agree with each other, and the None returned here means that Edit1 must not change.
    Edit ActInSelector() {
        QWidget* const w = Form1;
        const int roll = Below(100);
        if (roll < 40) {
            const QChar c = UnitCharacter();
            action_ = QStringLiteral("EdIzm: type '%1'").arg(c);
            user::Type(w, c);
        } else if (roll < 55) {
            action_ = u"EdIzm: Backspace"_qs;
            user::Key(w, Qt::Key_Backspace);
        } else if (roll < 59) {
            action_ = u"EdIzm: Delete"_qs;
            user::Key(w, Qt::Key_Delete);
        } else if (roll < 75) {
            const int kind = Below(4);
            static const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
            static const char* const names[] = {"Up", "Down", "PageUp", "PageDown"};
            action_ = QStringLiteral("EdIzm: %1").arg(QLatin1String(names[kind]));
            user::Key(w, keys[kind]);
        } else if (roll < 80) {
            // The random choice is made once and the key is then derived from the action's name; a
            // second draw could send a key other than the one reported.
            action_ = Chance(50) ? u"EdIzm: Home"_qs : u"EdIzm: End"_qs;
            user::Key(w, action_.endsWith(u"Home") ? Qt::Key_Home : Qt::Key_End);
        } else if (roll < 84) {
            action_ = u"EdIzm: Ctrl+A"_qs;
            user::Key(w, Qt::Key_A, Qt::ControlModifier);
        } else if (roll < 87) {
            action_ = u"EdIzm: Ctrl+X"_qs;
            user::Key(w, Qt::Key_X, Qt::ControlModifier);
        } else if (roll < 89) {
            action_ = u"EdIzm: Ctrl+V"_qs;
            user::Key(w, Qt::Key_V, Qt::ControlModifier);
        } else if (roll < 91) {
            action_ = u"EdIzm: Ctrl+Z"_qs;
            user::Key(w, Qt::Key_Z, Qt::ControlModifier);
        } else if (roll < 94) {
            action_ = u"EdIzm: Escape"_qs;
            user::Key(w, Qt::Key_Escape);
        } else {
            action_ = Chance(50) ? u"EdIzm: F4"_qs : u"EdIzm: Alt+Down"_qs;
            if (action_.endsWith(u"F4"))
                user::Key(w, Qt::Key_F4);
            else
                user::Key(w, Qt::Key_Down, Qt::AltModifier);
            // ActInOpenList needs this time to tell how long to wait before it clicks an entry.
            listOpenedAt_ = std::chrono::steady_clock::now();
        }
        return Edit::None;
    }

    Edit OpenListWithMouse() {
        action_ = u"EdIzm: a click on the arrow"_qs;
        if (focus_ == Focus::Edit1)
            typed_.Deselect();  // the click takes the focus from the field
        TComboBox* const combo = Control<TComboBox>(*Form1, "EdIzm");
        // Six pixels in from the right edge and halfway down, which is where the click is meant to
        // meet the arrow and not the text.
        user::Click(combo, QPoint(combo->width() - 6, combo->height() / 2));
        focus_ = Focus::EdIzm;
        listOpenedAt_ = std::chrono::steady_clock::now();
        return Edit::None;
    }

    // The list may stay open after an action, in which case the next step comes here again. focus_
    // needs no change, because both ways of opening the list leave it at EdIzm.
    Edit ActInOpenList() {
        QWidget* const w = Form1;
        const int roll = Below(100);
        if (roll < 30) {
            static const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
            static const char* const names[] = {"Up", "Down", "Home", "End"};
            const int kind = Below(4);
            action_ = QStringLiteral("list: %1").arg(QLatin1String(names[kind]));
            user::Key(w, keys[kind]);
        } else if (roll < 60) {
            const int row = Below(static_cast<int>(kUnits.size()));
            action_ = QStringLiteral("list: a click on '%1'").arg(kUnits[row]);
            // A release sooner than a double click after the list opened is taken as the end of
            // the click that opened it; a user's second click comes later than that.
            const auto sinceOpen = std::chrono::steady_clock::now() - listOpenedAt_;
            // With a double click interval of 400 ms, for example, and a list opened 100 ms ago,
            // this gives 420 - 100 = 320 ms. Once enough time has passed the value is negative and
            // there is no wait.
            const auto wait = std::chrono::milliseconds(QApplication::doubleClickInterval() + 20) - sinceOpen;
            if (wait.count() > 0)
                QTest::qWait(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
            const TComboBox* combo = Control<TComboBox>(*Form1, "EdIzm");
            QAbstractItemView* const list = combo->view();
            // visualRect gives viewport coordinates, so the click below goes to the viewport and
            // not to the view itself.
            const QRect place = list->visualRect(combo->model()->index(row, 0));
            user::Click(list->viewport(), place.center());
            // Lets Check require that the click chose exactly this entry and closed the list.
            expectPick_ = row;
        } else if (roll < 75) {
            action_ = u"list: Escape"_qs;
            user::Key(w, Qt::Key_Escape);
        } else if (roll < 88) {
            const QChar c = UnitCharacter();
            action_ = QStringLiteral("list: type '%1'").arg(c);
            user::Type(w, c);
        } else if (roll < 92) {
            action_ = u"list: Backspace"_qs;
            user::Key(w, Qt::Key_Backspace);
        } else if (roll < 97) {
            action_ = u"list: Enter"_qs;
            user::Key(w, Qt::Key_Return);
        } else {
            action_ = u"list: F4"_qs;
            user::Key(w, Qt::Key_F4);
        }
        return Edit::None;
    }

    // Opens the About box by `open` and, inside its modal loop, tries the blocked main window,
    // presses Escape (which must not close it) and closes it one of its ways.
    Edit OpenAbout(const QString& way, const std::function<void()>& open) {
        action_ = way;
        if (focus_ == Focus::Edit1)
            typed_.Deselect();  // a click on the button takes the focus from the field
        bool ran = false;
        QTimer inside;
        // open() returns only after the modal box has closed, so the work inside the box has to be
        // started by a timer that runs in the box's own event loop. Ticks that come before the box
        // is visible do nothing.
        QObject::connect(&inside, &QTimer::timeout, [&] {
            if (ran || !AboutBox->isVisible())
                return;
            // Set, and the timer stopped, before InsideAbout is called: that function waits while
            // events are processed, and another tick would otherwise enter it a second time.
            ran = true;
            inside.stop();
            InsideAbout();
        });
        inside.start(1);
        open();
        inside.stop();
        // Reached without the handler having run when open() returned and no tick found the box
        // visible.
        if (!ran)
            Fail(u"the About box did not open"_qs);
        focus_ = Focus::BitBtn1;
        // Tells Check to wait for the main window to become active again, as it also does after an
        // error box.
        aboutShown_ = true;
        ++aboutBoxes_;
        return Edit::None;
    }

    // A failure noted here does not end the function: the box still has to be closed, or open() in
    // the caller would not return.
    void InsideAbout() {
        if (!QTest::qWaitForWindowActive(AboutBox))
            Fail(u"the About box did not become the active window"_qs);
        if (QApplication::focusWidget() != Control<QPushButton>(*AboutBox, "OKButton"))
            Fail(u"the About box opened without the focus on OK"_qs);
        TryTheBlockedWindow();
        if (Chance(40)) {
            user::Key(AboutBox, Qt::Key_Escape);
            // Lets pending events run, so that a close caused by Escape would have taken effect
            // before the test below.
            QTest::qWait(1);
            if (!AboutBox->isVisible())
                Fail(u"Escape closed the About box"_qs);
        }
        static const char* const names[] = {"a click on OK", "Enter", "keypad Enter", "Space", "the close button"};
        const int way = Below(5);
        action_ += QStringLiteral(", closed by %1").arg(QLatin1String(names[way]));
        switch (way) {
            case 0:
                user::Click(Control<QPushButton>(*AboutBox, "OKButton"));
                break;
            case 1:
                user::Key(AboutBox, Qt::Key_Return);
                break;
            case 2:
                // The Enter key of the keypad is a different key code in Qt from the main Return
                // key, so it is tried separately.
                user::Key(AboutBox, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case 3:
                user::Key(AboutBox, Qt::Key_Space);
                break;
            default:
                user::RequestClose(AboutBox);
                break;
        }
        if (!QTest::qWaitFor([] { return !AboutBox->isVisible(); }, 5000)) {
            Fail(QStringLiteral("the About box did not close by %1").arg(QLatin1String(names[way])));
            // Ends the modal loop after the failure is recorded, so that the step can return and
            // report it instead of hanging.
            AboutBox->done(0);
        }
    }

    // While a box is open: keys and a click aimed at the main window, which must reach nothing
    // (the checks after the action find any change they made).
    void TryTheBlockedWindow() {
        // Called for About boxes from InsideAbout, and given to closer_ for the error boxes.
        if (!Chance(30))
            return;
        // If these keys reached Edit1, the digit and the Backspace might cancel out in the text,
        // but the spy would still have counted the changes, and the Tab would have moved the focus
        // away from where the model has it.
        user::Type(Form1, u'7');
        user::Key(Form1, Qt::Key_Backspace);
        user::Key(Form1, Qt::Key_Tab);
        if (Chance(30))
            user::Click(Control<TBitBtn>(*Form1, "BitBtn1"));
    }

    // ---- checks ----
    void Fail(const QString& what) {
        // Only the first failure is kept, because later ones are often just its consequences.
        if (failure_.isEmpty())
            failure_ = what;
    }

    // Stops at the first mismatch. The order matters: the results are computed from typed_.text,
    // which is only meaningful once it has been found equal to the text of Edit1.
    void Check(const std::array<QString, 6>& before, const QString& textBefore, Edit edit) {
        const std::vector<AnsweredBox> boxes = closer_.Take();
        errorBoxes_ += static_cast<int>(boxes.size());
        QLineEdit* const input = Control<TEdit>(*Form1, "Edit1");

        // The windows after the boxes.
        if (QApplication::activeModalWidget() != nullptr)
            return Fail(u"a modal window is still open"_qs);
        if (!Form1->isEnabled() || !AboutBox->isEnabled())
            return Fail(u"a window stayed disabled after the boxes closed"_qs);
        if (AboutBox->isVisible())
            return Fail(u"the About box is still shown"_qs);
        // The window system may activate the main window a little after the box has gone, so this
        // waits up to five seconds. Steps without a box skip the wait.
        if ((!boxes.empty() || aboutShown_) && !QTest::qWaitFor([] { return Form1->isActiveWindow(); }, 5000))
            return Fail(u"the main window is not active again after the box"_qs);
        for (const AnsweredBox& box : boxes) {
            if (!box.wasActive)
                return Fail(u"the error box never became the active window"_qs);
            if (!box.closed)
                return Fail(QStringLiteral("the error box did not close by %1").arg(BoxAnswer::Name(box.way)));
        }

        // Edit1 holds what was typed.
        if (edit == Edit::History) {
            // One undo may take back several edits at once, but it has to land on a text that was
            // there after some earlier step, or on the empty text at the start.
            if (!held_.contains(input->text()))
                return Fail(QStringLiteral("undo or redo gave '%1', a text Edit1 never held").arg(input->text()));
            typed_.text = input->text();
            typed_.cursor = input->cursorPosition();
            // Caret and highlight are taken over as well, so the three comparisons below hold
            // trivially after undo or redo, and later actions start from the field's real state.
            typed_.Deselect();
            if (input->hasSelectedText()) {
                typed_.selStart = input->selectionStart();
                typed_.selEnd = input->selectionEnd();
            }
        }
        if (input->text() != typed_.text)
            return Fail(QStringLiteral("Edit1 holds '%1', typed was '%2'").arg(input->text(), typed_.text));
        if (input->cursorPosition() != typed_.cursor)
            return Fail(
                QStringLiteral("the caret is at %1, expected %2").arg(input->cursorPosition()).arg(typed_.cursor));
        if (input->selectedText() != typed_.Selected())
            return Fail(
                QStringLiteral("Edit1 highlights '%1', expected '%2'").arg(input->selectedText(), typed_.Selected()));
        held_.insert(typed_.text);

        // One change event at most, and one for every change of the text.
        const qsizetype inputEvents = inputChanges_.count();
        const qsizetype unitEvents = unitChanges_.count();
        // A changed text needs exactly one event. An edit that leaves the same text, such as
        // pasting "1" over a highlighted "1", may give one event or none.
        if (typed_.text != textBefore && inputEvents != 1)
            return Fail(QStringLiteral("the text changed with %1 change events").arg(inputEvents));
        if (edit == Edit::None && inputEvents != 0)
            return Fail(QStringLiteral("%1 change events of Edit1 with no edit").arg(inputEvents));
        // Also catches an action that changed both the input and the unit, and an edit that fired
        // twice but ended with the text it began with.
        if (inputEvents + unitEvents > 1)
            return Fail(QStringLiteral("%1 change events for one action").arg(inputEvents + unitEvents));

        // The selector: a named unit is one the text begins.
        TComboBox* const combo = Control<TComboBox>(*Form1, "EdIzm");
        const int unit = combo->ItemIndex();
        const QString unitText = combo->lineEdit()->text();
        // An index of -1 means that no unit is named.
        if (unit < -1 || unit >= kUnits.size())
            return Fail(QStringLiteral("the selector's index is %1").arg(unit));
        // Case is ignored, so index 1 is accepted with the text "гр" or "ГР", but not with "т". An
        // empty text must go with no unit.
        if (unit >= 0 && (unitText.isEmpty() || !kUnits[unit].startsWith(unitText, Qt::CaseInsensitive)))
            return Fail(QStringLiteral("the selector names unit %1 with the text '%2'").arg(unit).arg(unitText));
        if (expectPick_ >= 0) {
            // Resetting the field here makes the expectation hold for one step only.
            const int picked = std::exchange(expectPick_, -1);
            if (ListOpen() || unit != picked || unitText != kUnits[picked])
                return Fail(QStringLiteral("a click on entry %1 left index %2, text '%3', the list %4")
                                .arg(picked)
                                .arg(unit)
                                .arg(unitText, ListOpen() ? u"open"_qs : u"closed"_qs));
        }

        // The results: Recompute for what the window shows now, over what it showed before.
        std::array<QString, 6> expected = before;
        QString error;
        const QByteArray utf8 = typed_.text.toUtf8();
        try {
            // The callback overwrites only the slots Recompute reports. If it throws, the slots
            // not yet written keep the texts from before the action, and the fields must show just
            // that.
            Recompute(Utf8View(utf8), unit, [&expected](int slot, std::string_view text) {
                expected[slot] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            });
        } catch (const std::exception& e) {
            // The text of the box ends in a period that what() does not have.
            error = QString::fromUtf8(e.what()) + u'.';
        }
        for (int slot = 0; slot < 6; ++slot) {
            if (Results()[slot]->text() != expected[slot])
                return Fail(QStringLiteral("result slot %1 shows '%2', expected '%3' (input '%4', unit %5)")
                                .arg(slot)
                                .arg(Results()[slot]->text(), expected[slot], typed_.text)
                                .arg(unit));
        }
        // A box is due only when something changed in this step. If "1e" was left in the field
        // earlier and the action is a Tab, Recompute throws here too, but there is no change event
        // and so no box is expected.
        const qsizetype expectedBoxes = inputEvents + unitEvents == 1 && !error.isEmpty() ? 1 : 0;
        if (qsizetype(boxes.size()) != expectedBoxes)
            return Fail(QStringLiteral("%1 error boxes, expected %2 (input '%3', unit %4)")
                            .arg(boxes.size())
                            .arg(expectedBoxes)
                            .arg(typed_.text)
                            .arg(unit));
        for (const AnsweredBox& box : boxes) {
            // The box breaks a long message into lines; joined again they give the message.
            if (QString(box.text).remove(u'\n') != error)
                return Fail(QStringLiteral("the error box says '%1', expected '%2'").arg(box.text, error));
            if (box.caption != QCoreApplication::applicationName())
                return Fail(QStringLiteral("the error box's caption is '%1'").arg(box.caption));
        }

        // The focus is where the user put it.
        if (!ListOpen()) {
            // Not checked while the list is open, since the popup may then hold the focus.
            QWidget* const focused = QApplication::focusWidget();
            const bool right =
                (focus_ == Focus::Edit1 && focused == input) ||
                (focus_ == Focus::EdIzm && focused != nullptr && (focused == combo || combo->isAncestorOf(focused))) ||
                (focus_ == Focus::BitBtn1 && focused == Control<TBitBtn>(*Form1, "BitBtn1"));
            if (!right)
                return Fail(QStringLiteral("the focus is on %1, expected %2")
                                .arg(focused ? focused->objectName() : u"nothing"_qs, QLatin1String(Name(focus_))));
        }
    }

    // Every random choice comes from this one generator, so a seed repeats a run on the same
    // standard library. It is declared first because members are constructed in this order and
    // closer_ has callbacks that use it.
    std::mt19937_64 random_;
    BoxAnswer closer_;
    QSignalSpy inputChanges_;
    QSignalSpy unitChanges_;
    TypedText typed_;
    QSet<QString> held_;  // every text Edit1 has held
    Focus focus_ = Focus::Edit1;
    std::chrono::steady_clock::time_point listOpenedAt_{};
    // The row a click in the list should have chosen, or -1 when there is nothing to check.
    int expectPick_ = -1;
    bool aboutShown_ = false;
    QString action_;
    QString failure_;
    std::deque<QString> recent_;
    std::map<QString, int> counts_;
    int errorBoxes_ = 0;
    int aboutBoxes_ = 0;
};

// A variable that is unset or empty gives the fallback. Otherwise the leading decimal digits are
// read, and a text that does not start with a number gives 0.
unsigned long long FromEnvironment(const char* name, unsigned long long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the test function. It establishes what the model in Soak takes for
    // granted: the main window active, Edit1 empty and focused, and the first unit selected.
    void init() {
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Control<TEdit>(*Form1, "Edit1")->setFocus();
        QCOMPARE(Control<TEdit>(*Form1, "Edit1")->text(), QString());
        QCOMPARE(Control<TComboBox>(*Form1, "EdIzm")->ItemIndex(), 0);
        // The separator the session's locale gives, which the snippets are written in.
        QCOMPARE(DecimalSeparator(), ',');
    }

    void thousandsOfRandomActionsKeepEveryPromise() {
        const std::uint64_t seed = testsupport::TestSeed(20261222);
        const int actions = static_cast<int>(FromEnvironment("VESORAN_SOAK_ACTIONS", 2000));
        qInfo("soak: %d actions (replay with VESORAN_SOAK_ACTIONS=%d)", actions, actions);
        const auto start = std::chrono::steady_clock::now();
        Soak soak(seed);
        for (int step = 1; step <= actions; ++step) {
            // QFAIL returns from the function, so the run ends at the first failing step. The
            // message carries the seed, the step and up to twelve recent actions, the failing one
            // last.
            if (!soak.Step()) {
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): %4\n  the actions up to it:\n  %5")
                                     .arg(seed)
                                     .arg(step)
                                     .arg(soak.Action(), soak.Failure(), soak.Recent())));
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        qInfo("soak: %d actions in %.1f s, seed %llu: %d error boxes, %d About boxes", actions, seconds,
              static_cast<unsigned long long>(seed), soak.ErrorBoxes(), soak.AboutBoxes());
        // Shows how often each kind of action came up, sorted by name, so that a kind that hardly
        // ran can be noticed.
        for (const auto& [kind, count] : soak.Counts())
            qInfo("  %-40s %6d", qPrintable(kind), count);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included at the end, after the class.
PROGRAM_TEST_MAIN(SoakTest)
#include "soak_test.moc"
