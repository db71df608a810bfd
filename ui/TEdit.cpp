// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

#include "NextTurn.h"

namespace {

// Qt's history takes memory for every character it records; beyond this many it is forgotten.
constexpr qsizetype kQtHistoryBound = 4096;

// How `after` differs from `before`: the length of their common beginning, and how many
// characters went out and came in after it.
struct Difference {
    qsizetype at = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};

Difference Compare(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    const QChar* const b = before.constData();
    const QChar* const a = after.constData();
    qsizetype prefix = 0;
    while (prefix < shorter && b[prefix] == a[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && b[before.size() - 1 - suffix] == a[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt reports a user's edit (textEdited) just before the change itself (textChanged); a
    // change without it is the program's. Connected before anyone else can connect, so every
    // other receiver of textChanged sees the step already remembered.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, &TEdit::Remember);
}

void TEdit::DrawUnshaped() {
    unshaped_ = true;
    if (font().styleStrategy() & QFont::PreferNoShaping)
        return;
    QFont unshaped = font();
    unshaped.setStyleStrategy(QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
    setFont(unshaped);
}

void TEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && unshaped_)
        DrawUnshaped();  // a font set later keeps the rule
}

void TEdit::Remember(const QString& text) {
    const Difference change = Compare(current_, text);
    qtHistory_ += change.removed + change.inserted;
    const bool byUser = edited_ || changing_;
    edited_ = false;
    if (!byUser) {
        // The text set from outside: like Qt's setText, it leaves nothing to undo.
        canUndo_ = false;
        undone_ = false;
        run_ = Run::None;
        beforeLast_.clear();
    } else if (!restoring_) {
        const int cursor = cursorPosition();
        Run run = Run::None;
        if (change.removed == 0 && change.inserted == 1)
            run = Run::Typing;
        else if (change.removed == 1 && change.inserted == 0)
            run = Run::Deleting;
        const bool continues =
            run != Run::None && run == run_ && !undone_ &&
            (run == Run::Typing ? cursor == runCursor_ + 1 : cursor == runCursor_ || cursor == runCursor_ - 1);
        if (!continues)
            beforeLast_ = current_;
        run_ = run;
        runCursor_ = cursor;
        canUndo_ = true;
        undone_ = false;
    }
    current_ = text;
    if (qtHistory_ > kQtHistoryBound && !dropQueued_) {
        // Not from inside the change: Qt is still finishing it.
        dropQueued_ = true;
        OnNextTurn(this, [this] { DropQtHistory(); });
    }
}

void TEdit::DropQtHistory() {
    dropQueued_ = false;
    qtHistory_ = 0;
    // Setting the same text again clears Qt's history and changes nothing else that anyone sees
    // (no textChanged); the caret and the selection are put back as they were.
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    setText(text());
    if (length > 0)
        setSelection(cursor == start ? start + length : start, cursor == start ? -length : length);
    else
        setCursorPosition(cursor);
}

void TEdit::Undo() {
    if (!canUndo_)
        return;
    const QString restored = beforeLast_;
    const Difference change = Compare(current_, restored);
    beforeLast_ = current_;
    run_ = Run::None;
    undone_ = true;
    restoring_ = true;
    changing_ = true;
    setText(restored);  // raises textChanged like any other change
    changing_ = false;
    restoring_ = false;
    qtHistory_ = 0;  // setText starts Qt's history afresh
    if (change.inserted > 0)
        setSelection(static_cast<int>(change.at), static_cast<int>(change.inserted));
    else
        setCursorPosition(static_cast<int>(change.at));
}

void TEdit::Redo() {
    if (CanRedo())
        Undo();
}

void TEdit::Paste() {
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    const QString before = text();
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype removed = hasSelectedText() ? selectedText().size() : 0;
    // Cut to the room the length limit leaves, as Qt's paste does.
    const QString inserted = clip.left(std::max<qsizetype>(0, maxLength() - (before.size() - removed)));
    const QString after = QString(before).replace(at, removed, inserted);
    if (isReadOnly() || !inputMask().isEmpty() || validator() != nullptr || after == before) {
        // Qt's own paste: with a mask or a validator it has more to do; over a selection with the
        // same text it still reports a change, which setText would not.
        paste();
        return;
    }
    changing_ = true;
    setText(after);  // one change, and no undo entries: this field keeps its own undo
    changing_ = false;
    qtHistory_ = 0;
    setCursorPosition(static_cast<int>(at + inserted.size()));
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste && !isReadOnly()) {
        Paste();
        event->accept();
        return;
    }
    if (!isReadOnly()) {
        if (event == QKeySequence::Undo) {
            Undo();
            event->accept();
            return;
        }
        if (event == QKeySequence::Redo) {
            Redo();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* const menu = createStandardContextMenu();
    // An editable field's menu from Qt starts with Undo and Redo (named "edit-undo" and
    // "edit-redo" from Qt 6.5 on); they are given this field's undo in place of Qt's.
    if (!isReadOnly()) {
        const QList<QAction*> entries = menu->actions();
        const auto takeOver = [this, &entries](const char* name, qsizetype place, bool enabled,
                                               void (TEdit::*action)()) {
            QAction* entry = nullptr;
            for (QAction* const candidate : entries)
                if (candidate->objectName() == QLatin1String(name))
                    entry = candidate;
            if (entry == nullptr && place < entries.size())
                entry = entries[place];
            if (entry == nullptr)
                return;
            entry->disconnect(this);
            entry->setEnabled(enabled);
            connect(entry, &QAction::triggered, this, action);
        };
        takeOver("edit-undo", 0, CanUndo(), &TEdit::Undo);
        takeOver("edit-redo", 1, CanRedo(), &TEdit::Redo);
    }
    // Shown and let go the way QLineEdit shows its own menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}
