// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' own view of a window, as the tests read it: its text, its class, and what a system
// message box shows. The tests of the program in-process (window_system_windows.cpp) and those
// of the real executable read windows the same way.
#pragma once

#include <windows.h>

#include <QString>

namespace testsupport {

// The window's text: a top-level window's caption, a control's text.
QString WindowText(HWND window);

// The name of the window's class.
QString ClassName(HWND window);

// The window is a system message box: a dialog of the class "#32770".
bool IsMessageBox(HWND window);

// The message a system message box shows, in the static control of the identifier 0xFFFF.
QString MessageOf(HWND box);

}  // namespace testsupport
