// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Qt tests ask of the window system itself, as a user's desktop would see it: one file
// per system, window_system_linux.cpp (X11, where Qt draws the message box) and
// window_system_windows.cpp (Windows, where the system draws its own message box and its
// windows' frames).
#pragma once

#include <optional>

#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include "box_answer.h"

class QWidget;

namespace testsupport {

// Whether the program's error box is the system's own rather than a QMessageBox: a hook that
// works on the QMessageBox (BoxAnswer's whileOpen) does not apply there.
bool SystemMessageBoxes();

// A message box open now, as the answerer found it.
struct OpenBox {
    QPointer<QMessageBox> qt;  // a QMessageBox of the program
    quintptr system = 0;       // the system's own box (Windows: its window)
};

// The program runs under Wine, which stands in for Windows here.
bool UnderWine();

// `text` as the program's message box shows it. The system's own box ends its text at a NUL
// character: the program shows U+2400 (the symbol for NUL) in its place there.
QString AsABoxShowsIt(QString text);

// `line` without the blanks at its end, which hang beyond the width of a line of a box's text
// and draw nothing.
QString WithoutTrailingBlanks(QString line);

// The program's visible message box, if one is open.
std::optional<OpenBox> FindOpenBox();
// What it shows: caption, text, icon, buttons and OK's text, and its frame on the screen.
void ReadBox(const OpenBox& box, AnsweredBox& answer);
bool IsOpen(const OpenBox& box);
// It is the active window, with the keyboard focus.
bool IsActive(const OpenBox& box);
// Answers it the way given, keys and clicks going through the window system.
void Answer(const OpenBox& box, AnsweredBox::Way way);
// Closes it however it can, so that a failed answer does not hold the run up.
void ForceClose(const OpenBox& box);

// Whether a top-level window of the program takes the user's keyboard and mouse input now:
// not disabled, nor blocked by a modal window.
bool TakesInput(QWidget& window);

// Whether Qt itself keeps the user's input from a top-level window of the program: it is
// disabled, or a modal window other than it (and than a window it stands in front of) is open.
bool BlockedByQt(QWidget& window);

// What the title-bar's close button, the system menu's Close or Alt+F4 do: ask the window to close.
void RequestClose(QWidget& window);
// Moves the window as the user does by dragging its title bar, its client area to `topLeft`.
void MoveAsTheUser(QWidget& window, QPoint topLeft);

// A top-level window as the system itself describes it, where the system draws the frame
// (Windows); nothing where a window manager of its own choosing does (X11).
struct SystemFrame {
    QRect outer;   // the frame's rectangle, title bar included
    QRect client;  // the client area's, in screen coordinates
    bool systemMenu = false;
    bool minimiseButton = false;
    bool maximiseButton = false;
    bool sizeable = false;  // a border the user can drag
};
std::optional<SystemFrame> ReadSystemFrame(QWidget& window);

}  // namespace testsupport
