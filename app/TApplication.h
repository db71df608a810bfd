// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: one per run, created by start-up (StartProgram) before any window.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Qt is handed the program's name and nothing else, so that no argument reaches Qt's own
    // options (-reverse, -stylesheet, -platform and the like): the program takes none, and the
    // environment alone picks the display and the platform (DISPLAY, WAYLAND_DISPLAY,
    // QT_QPA_PLATFORM). Loads Qt's Russian texts (its menus and dialogs) whatever the locale;
    // puts the tooltip timings (HintTimings.h) and the default font's rules (ApplicationFont.h)
    // in place; reads the decimal separator again on every notice of changed regional settings;
    // sets the title. Start-up (startup.h) sets the program icon.
    explicit TApplication(char* programName);

    // The backstop: an error that escapes the handling of any event is shown by ReportError
    // and the event counts as handled, so the event loop goes on. The program's handlers are
    // each connected through Guarded(), so nothing of ours should ever reach this.
    bool notify(QObject* receiver, QEvent* event) override;
};
