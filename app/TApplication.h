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
    // puts the tooltip timings in place (HintTimings.h); reads the decimal separator again on
    // every notice of changed regional settings; sets the title, and the program icon as soon
    // as the event loop runs.
    explicit TApplication(char* programName);

    // Runs `create`, the making of a window that start-up leaves until `window` is on the screen:
    // on the event loop's turn after `window`'s first paint, when its first frame has gone to the
    // screen; on the loop's first turn where `window` is not to be painted yet (hidden, or shown
    // minimised). An error that escapes it is shown by ReportError, as every error of the running
    // program is, and then ends the run with exit status 1, as one that escapes the creation of
    // the windows at start-up does.
    static void CreateOnceShown(QWidget& window, void (*create)());

    // The backstop: an error that escapes the handling of any event is shown by ReportError
    // and the event counts as handled, so the event loop goes on. The program's handlers are
    // each connected through Guarded(), so nothing of ours should ever reach this.
    bool notify(QObject* receiver, QEvent* event) override;
};
