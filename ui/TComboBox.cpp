// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A key that types one printable character (not a shortcut).
bool TypesCharacter(const QKeyEvent* key) {
    return key->text().size() == 1 && key->text().at(0).isPrint() && !(key->modifiers() & kCommandModifiers);
}

bool IsPlainBackspace(const QKeyEvent* key) {
    return key->key() == Qt::Key_Backspace && !(key->modifiers() & kCommandModifiers);
}

}  // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);

    QLineEdit* field = lineEdit();
    // QComboBox's matching of the text on Return and on leaving the field (see the class).
    disconnect(field, &QLineEdit::editingFinished, this, nullptr);
    disconnect(field, &QLineEdit::returnPressed, this, nullptr);
    field->installEventFilter(this);
    view()->installEventFilter(this);

    connect(field, &QLineEdit::textEdited, this, [this] {
        if (!ownEdit_)
            HandEdit();
    });
    connect(this, &QComboBox::activated, this, &TComboBox::Pick);
}

void TComboBox::SetItemIndex(int index) { Fill(index >= 0 && index < count() ? index : -1); }

void TComboBox::showPopup() {
    // The list takes the focus from the field, and the field then drops its highlight; the
    // highlight decides what typing with the list open completes, so it is put back.
    QLineEdit* field = lineEdit();
    const int start = field->selectionStart();
    const int length = static_cast<int>(field->selectedText().size());
    const bool caretAtStart = field->cursorPosition() == start;
    QComboBox::showPopup();
    if (length > 0) {
        if (caretAtStart)
            field->setSelection(start + length, -length);
        else
            field->setSelection(start, length);
    }
    SyncList();
}

std::optional<TComboBox::Completion> TComboBox::Complete(const QStringList& entries, const QString& text,
                                                         int selectionStart, int selectionLength, QChar typed) {
    const QString candidate = (selectionLength > 0 ? text.left(selectionStart) : text) + typed;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(candidate, Qt::CaseInsensitive))
            return Completion{i, candidate + entries[i].mid(candidate.size()), static_cast<int>(candidate.size())};
    }
    return std::nullopt;
}

int TComboBox::EntryBeginning(const QStringList& entries, const QString& text) {
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int TComboBox::Step(int current, int count, int delta) {
    if (count <= 0)
        return -1;
    if (current < 0)
        return 0;
    return std::clamp(current + delta, 0, count - 1);
}

bool TComboBox::event(QEvent* event) {
    if (event->type() == QEvent::Show) {  // by then the stored settings are all in place
        QLineEdit* field = lineEdit();
        field->setAccessibleName(accessibleName());
        field->setAccessibleDescription(accessibleDescription().isEmpty() ? toolTip() : accessibleDescription());
    }
    return QComboBox::event(event);
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    if (NavigationKey(event, false) || EditKey(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    if (watched == lineEdit())
        return NavigationKey(key, false) || EditKey(key);

    if (watched == view()) {
        // With the list open the keys reach the list, not the field: the arrows pick at once,
        // and typing still goes to the field, as with the list closed. Return, Escape, F4 and
        // Alt+arrows close the list, as Qt does them (Return picks the highlighted entry).
        if (NavigationKey(key, true))
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && itemIndex_ < 0) {
            hidePopup();  // Qt keeps the list open when no entry is highlighted
            return true;
        }
        if (IsPlainBackspace(key) || TypesCharacter(key)) {
            if (!EditKey(key))
                lineEdit()->event(key);
            SyncList();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

bool TComboBox::NavigationKey(QKeyEvent* key, bool listOpen) {
    if (key->modifiers() & kCommandModifiers)
        return false;
    int delta = 0;
    switch (key->key()) {
        case Qt::Key_Up:
            delta = -1;
            break;
        case Qt::Key_Down:
            delta = 1;
            break;
        case Qt::Key_PageUp:
            delta = -count();
            break;
        case Qt::Key_PageDown:
            delta = count();
            break;
        case Qt::Key_Home:
            if (!listOpen)
                return false;  // with the list closed these move the caret
            delta = -count();
            break;
        case Qt::Key_End:
            if (!listOpen)
                return false;
            delta = count();
            break;
        default:
            return false;
    }
    const int index = Step(itemIndex_, count(), delta);
    if (index >= 0)
        Pick(index);
    return true;
}

bool TComboBox::EditKey(QKeyEvent* key) {
    QLineEdit* field = lineEdit();

    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;

    if (IsPlainBackspace(key)) {
        {
            const QScopedValueRollback<bool> own(ownEdit_, true);
            field->backspace();
        }
        itemIndex_ = -1;
        SyncList();
        emit changed();
        return true;
    }

    if (!TypesCharacter(key))
        return false;
    const std::optional<Completion> completion =
        Complete(Entries(), field->text(), field->selectionStart(), static_cast<int>(field->selectedText().size()),
                 key->text().at(0));
    if (!completion)
        return false;  // the field takes the character; textEdited brings it to HandEdit()

    const int previous = itemIndex_;
    {
        const QScopedValueRollback<bool> own(ownEdit_, true);
        field->setText(completion->text);
        // Highlight the completed rest, from the end back to the candidate, so that the caret
        // stands after the candidate.
        field->setSelection(static_cast<int>(completion->text.size()),
                            completion->typedLength - static_cast<int>(completion->text.size()));
    }
    itemIndex_ = completion->index;
    SyncList();
    if (itemIndex_ != previous)
        emit changed();
    return true;
}

void TComboBox::wheelEvent(QWheelEvent* event) {
    // Only the focused selector takes the wheel; otherwise it scrolls the window.
    const int turn = event->angleDelta().y();
    if (!hasFocus() || view()->isVisible() || turn == 0) {
        event->ignore();
        return;
    }
    const int index = Step(itemIndex_, count(), turn > 0 ? -1 : 1);
    if (index >= 0)
        Pick(index);
    event->accept();
}

QStringList TComboBox::Entries() const {
    QStringList entries;
    for (int i = 0; i < count(); ++i)
        entries << itemText(i);
    return entries;
}

void TComboBox::Pick(int index) {
    const int previous = itemIndex_;
    Fill(index);
    if (itemIndex_ != previous)
        emit changed();
}

void TComboBox::Fill(int index) {
    {
        const QScopedValueRollback<bool> own(ownEdit_, true);
        const QSignalBlocker quiet(this);  // QComboBox's own signals: nobody here listens to them
        QComboBox::setCurrentIndex(index);
        QLineEdit* field = lineEdit();
        field->setText(index >= 0 ? itemText(index) : QString());
        // Highlighted as a whole while the field has the focus; entering it with Tab highlights
        // it again. Qt would paint a highlight in an unfocused field too.
        if (field->hasFocus() || view()->isVisible())
            field->selectAll();
        else
            field->deselect();
    }
    itemIndex_ = index;
    SyncList();
}

void TComboBox::HandEdit() {
    itemIndex_ = EntryBeginning(Entries(), lineEdit()->text());
    SyncList();
    emit changed();
}

// Keeps the open list's highlight on the selected entry.
void TComboBox::SyncList() {
    QAbstractItemView* list = view();
    if (itemIndex_ >= 0) {
        list->setCurrentIndex(model()->index(itemIndex_, modelColumn(), rootModelIndex()));
    } else {
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
    }
}
