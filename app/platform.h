// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the application shell asks of the system it runs on, behind one interface: CMake builds
// platform_linux.cpp or platform_windows.cpp.
#pragma once

#include <functional>
#include <string>

#include <QString>

class QCoreApplication;

// The decimal symbol of the user's regional settings, as the system gives it now; empty when it
// gives none that fits one character. Linux: QLocale's (LC_ALL, LC_NUMERIC, LANG, or the default
// a test has set). Windows: the user's default locale's LOCALE_SDECIMAL.
QString RegionalDecimalSymbol();

// From here on `changed` runs each time the system announces that the regional settings may have
// changed. Linux: Qt's locale-change event to the application. Windows: the notices
// WM_SETTINGCHANGE and the shell's "TaskbarCreated", whatever their parameters, as they reach any
// window of the program.
void FollowSettingsChanges(QCoreApplication& application, std::function<void()> changed);

// From here on the end of the desktop session ends the run as closing the main window does:
// every event loop is left, a box still open included, the windows are destroyed and the exit
// status is 0. Linux: SIGTERM and SIGHUP; the loops are left and start-up goes on as after a
// closed window, destroying the windows itself. Windows: WM_ENDSESSION, after which Windows may
// end the process at any moment: `destroyWindows` runs and the process ends while the notice is
// handled.
void EndRunOnSessionEnd(QCoreApplication& application, const std::function<void()>& destroyWindows);

// Show states of a window, numbered as Windows numbers them (SW_*): those the main window's first
// showing tells apart, and the default.
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinimizedNotActive = 7;
inline constexpr int kShowDefault = 10;

// The show state that whoever started the program asked for its main window. Windows: the
// start-up information's wShowWindow where its flags have STARTF_USESHOWWINDOW (a shortcut's
// "Run: Maximised", `start /min`), kShowDefault otherwise. Linux: starters pass none,
// kShowDefault.
int StartupShowState();

// The file name of the running executable.
std::string ModuleName();
