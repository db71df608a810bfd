// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The input field: a line edit whose undo remembers one step, the way the edit controls of the
// window library this program was designed on do.
//
// Qt's line edit keeps an undo history of one entry per character typed, pasted or deleted and
// never lets it go while the field lives: pasting a huge text and clearing it again keeps many
// times the text's own size, and every further round adds as much. This field keeps the text
// before the last change instead (a text set by the program leaves nothing to undo, as with Qt's
// setText). Undo brings it back (selecting what it restored) and a second
// Undo, or Redo, the text after the change. A run of characters typed one after another, or of
// single characters deleted one after another, is one change. Qt's own history is dropped as soon
// as it has grown beyond a few thousand characters' worth, so it never holds more than that
// (plus the storage its largest single change needed, which Qt keeps for reuse).
//
// A paste, by key, by the context menu or by X's middle button, puts in every character of the
// text, line breaks and other control characters included, as Qt's line edit does: the field
// holds exactly what was pasted (many single-line edits keep only the first line; this one cuts
// nothing), the reading of the number decides what it makes of it, and an error quotes it whole.
//
// Two more things make a huge paste quick. Qt's paste records its undo entries one character at a
// time; this field's paste by key (Ctrl+V, Shift+Insert) puts the whole new text in at once,
// with the same result, caret and single change event. And the text is drawn without kerning or
// ligatures wherever its script does not need them, as the edit controls of the design platform
// draw it: shaping is most of the cost of drawing a huge text.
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
    // The clipboard's text in place of the selection, or at the caret; the caret after it.
    void Paste();
    // From now on the text is drawn without kerning or ligatures wherever its script does not
    // need them, in the font the field has now and in any font it is given later. Start-up
    // calls it once the main window's first frame is on the screen (startup.h): the field has
    // no text then, so the unshaped font, in the same size and face, would show nothing new in
    // that frame, and loading it would only delay it.
    void DrawUnshaped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Run { None, Typing, Deleting };

    void Remember(const QString& text);
    void DropQtHistory();

    QString current_;     // the text after the last change
    QString beforeLast_;  // the text before it: what Undo brings back
    bool canUndo_ = false;
    bool undone_ = false;  // the last change was an Undo
    bool restoring_ = false;
    bool edited_ = false;    // Qt has just reported the change as the user's
    bool changing_ = false;  // the change is this field's own Undo or Paste
    Run run_ = Run::None;
    int runCursor_ = 0;        // where the caret stood after the run's last character
    qsizetype qtHistory_ = 0;  // characters Qt has recorded since its history was last dropped
    bool dropQueued_ = false;
    bool unshaped_ = false;  // drawn without shaping (DrawUnshaped)
};
