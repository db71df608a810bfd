// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's error boxes, one file per system: on Linux QMessageBoxes (ErrorBox_linux.cpp),
// on Windows the system's own message box (ErrorBox_windows.cpp).
#pragma once

#include <functional>
#include <string>

// The run's error box. Shows `message` as it stands in a box captioned with the program's
// title, with one OK button and the stop icon, modal to the whole program, and returns when the
// user has closed it. While it is open no other window of the program takes keyboard or mouse
// input; afterwards the window that was active before is active again.
void ShowErrorBox(const std::string& message);

// The box of an error that escaped start-up: shows `text` in a box titled "Application Error"
// with the stop icon and no owner window, and returns when it is closed. Windows: the system's
// message box, which needs nothing of Qt. Linux: a QMessageBox, where Qt has opened its window
// system and has a screen; where it has not, there is no display to show a box on, and nothing
// is shown.
void ShowStartupFailureBox(const std::string& text);

// Runs `open`, in which Qt opens its window system (the creation of the application object).
// Where Qt announces in a box of its own that it could not (Windows, just before its fatal
// message), that box is held back while `open` runs, so that the program's report in
// ShowStartupFailureBox stands in its place. Linux: Qt shows no box there; `open` just runs.
void OpenWindowSystem(const std::function<void()>& open);
