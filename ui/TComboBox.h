// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit selector: an editable drop-down list whose change event and selected index follow
// the window library this program was designed on, not Qt's.
//
// Qt's editable QComboBox completes through a QCompleter, raises currentIndexChanged also when
// the program selects, keeps its current index while the text is edited, matches the text on
// Return and on leaving the field, and moves only a highlight when the arrow keys are used in
// the open list. Here instead, with ItemIndex() the selected entry (-1 for none) and changed()
// the one change event:
//  1. Picking an entry (a click in the open list, the arrow keys with the list open or closed,
//     the wheel while focused) selects it and puts its text in the field; changed() once for
//     each change of the selected entry.
//  2. A typed printable character completes: see Complete(). If an entry matches, the field
//     shows the completion and changed() comes only if the selected entry changed; otherwise
//     the character goes in as in any edit field, under rule 4.
//  3. Backspace removes the highlighted part or the character before the caret, clears the
//     selection to -1 and raises changed() once, even when the text did not change.
//  4. Any other change of the text (Delete, cut, paste, undo, an uncompleted character): one
//     changed(), with the selection set to EntryBeginning() of the new text.
//  5. Escape closes the open list; SetItemIndex() from the program raises nothing.
// Return and Enter do nothing here: the window has no default button.
//
// What of Qt's is taken away: QComboBox connects its text part's returnPressed and
// editingFinished (Return, and leaving the field) to handlers of its own that look up the entry
// equal to the text and pick it, raising activated, which here is a pick by the user (rule 1).
// The text can equal an entry while the rules above select another or none (Backspace at the
// start of "тонна" leaves -1), and leaving the field or pressing Return must change nothing:
// the constructor disconnects both.
//
// The keys reach either the text part or the combo box itself (Qt makes the box the focus
// widget and hands keys on to the text part directly); both ways go through the same rules.
// On Linux Qt names an editable combo box by its text and leaves its name to a label; this
// selector has none, so its accessible name and description go on its text part, the child a
// screen reader is told has the focus.
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <optional>

class QKeyEvent;

class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    // The selected entry, 0 to count() - 1, or -1 when none is selected.
    int ItemIndex() const { return itemIndex_; }
    // Selects an entry from the program: its text fills the field, wholly highlighted; -1
    // clears the field. Raises no changed().
    void SetItemIndex(int index);

    void showPopup() override;

    // ---- The selector's rules on plain values, apart from keys and widgets ----

    // What typing one character does when an entry completes it.
    struct Completion {
        int index;        // the entry that completes the candidate
        QString text;     // the candidate followed by the rest of the entry
        int typedLength;  // the candidate's length: the caret stands here, the rest is highlighted
    };
    // The candidate is the text before the highlighted part followed by typed; with nothing
    // highlighted (selectionLength 0) it is the whole text followed by typed, wherever the caret
    // is. The first entry in list order that begins with it, ignoring case, completes it; the
    // typed letters keep their case. No entry: nullopt.
    //   entries {"килограмм", "грамм", "центнер", "тонна", "пуд", "фунт"}:
    //   Complete(entries, "килограмм", 0, 9, u'п') -> {4, "пуд", 1}
    //   Complete(entries, "пуд", 1, 2, u'у')       -> {4, "пуд", 2}
    //   Complete(entries, "килограм", 8, 0, u'м')  -> {0, "килограмм", 9}
    //   Complete(entries, "КИ", 2, 0, u'Л')        -> {0, "КИЛограмм", 3}
    //   Complete(entries, "килограмм", 0, 9, u'x') -> nullopt
    static std::optional<Completion> Complete(const QStringList& entries, const QString& text, int selectionStart,
                                              int selectionLength, QChar typed);

    // The entry selected after a hand edit leaves text: the first entry in list order that
    // begins with it, ignoring case; -1 when none does, and for the empty text, which names no
    // unit.
    static int EntryBeginning(const QStringList& entries, const QString& text);

    // The entry that an arrow key picks: delta +1/-1 for Down/Up, +count/-count for the page
    // and Home/End keys; from no selection every key picks the first entry. -1 for an empty list.
    static int Step(int current, int count, int delta);

signals:
    // The control's one change event (the window library's OnChange).
    void changed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QStringList Entries() const;
    // Handles a key meant for the text part. False: the key was not ours; let the field have it.
    bool EditKey(QKeyEvent* key);
    // Handles a navigation key (arrows, page keys; Home/End only with the list open).
    bool NavigationKey(QKeyEvent* key, bool listOpen);
    void Pick(int index);
    void Fill(int index);
    void HandEdit();
    void SyncList();

    int itemIndex_ = -1;
    bool ownEdit_ = false;  // the field's text is being changed by this class, not by the user
};
