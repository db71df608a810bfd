// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program started inside a test by its own start-up, and the user's hands on it: keys,
// mouse clicks and the window manager's close request, all through the window system, so that
// a window blocked by a modal box gets none of them, as on the desktop.
#pragma once

#include <QPoint>

#include "program.h"  // the program started by its start-up: PROGRAM_TEST_MAIN; typing; BoxAnswer

class QWidget;

namespace user {

// A key pressed and released in `window` (the top-level widget): it reaches that window's
// focused control, or its open popup, unless a modal box blocks the window.
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key that types `character` in `window`, the same way.
void Type(QWidget* window, QChar character);
// A left click on `widget` at `pos` (its centre by default).
void Click(QWidget* widget, QPoint pos = QPoint());
// The window manager's close request (the title bar's close button, Alt+F4): WM_DELETE_WINDOW.
void RequestClose(QWidget* window);

}  // namespace user

// The resident set size of this process in bytes, from /proc/self/statm.
long long ResidentBytes();
