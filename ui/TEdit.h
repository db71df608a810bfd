// The input field: a line edit whose undo remembers one step, the way the edit controls of the
// window library this program was designed on do.
//
// Qt's line edit keeps an undo history of one entry per character typed, pasted or deleted and
// never lets it go while the field lives: pasting a million characters and clearing them again
// keeps some forty megabytes, and every further round adds as much. This field keeps the text
// before the last change instead. Undo brings it back (selecting what it restored) and a second
// Undo, or Redo, the text after the change. A run of characters typed one after another, or of
// single characters deleted one after another, is one change. Qt's own history is dropped as soon
// as it has grown beyond a few thousand characters' worth, so it never holds more than that
// (plus the storage its largest single change needed, which Qt keeps for reuse).
#pragma once

#include <QLineEdit>
#include <QString>

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    bool CanUndo() const { return canUndo_; }
    bool CanRedo() const { return canUndo_ && undone_; }
    // Puts the text before the last change back; called again, the text after it.
    void Undo();
    // After an Undo, the same as another Undo; otherwise nothing.
    void Redo();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Run { None, Typing, Deleting };

    void Remember(const QString& text);
    void DropQtHistory();

    QString current_;     // the text after the last change
    QString beforeLast_;  // the text before it: what Undo brings back
    bool canUndo_ = false;
    bool undone_ = false;  // the last change was an Undo
    bool restoring_ = false;
    Run run_ = Run::None;
    int runCursor_ = 0;        // where the caret stood after the run's last character
    qsizetype qtHistory_ = 0;  // characters Qt has recorded since its history was last dropped
    bool dropQueued_ = false;
};
