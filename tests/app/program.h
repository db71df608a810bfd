// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program, started inside a test by the program's own start-up, and the means to drive it.
#pragma once

#include <cstdio>
#include <functional>

#include <QGuiApplication>
#include <QString>
#include <QTest>

#include "TAboutBox.h"
#include "TApplication.h"
#include "TForm1.h"
#include "box_answer.h"
#include "separator.h"
#include "startup.h"
#include "typing.h"

// Runs `action` the next time the event loop turns (from inside a modal loop, for instance).
void Soon(std::function<void()> action);

// Keystrokes to the window that has the keyboard focus, through the window system's path,
// where a window blocked by a modal one gets none.
inline void Type(const QString& text) { testsupport::Type(QGuiApplication::focusWindow(), text); }
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks the About button as the mouse would; returns when the About box has closed.
void ClickAboutButton();

// Clicks the About button, runs whileOpen once the box is up, and returns when the box has
// closed (closing it if whileOpen did not).
void WithAboutBoxOpen(const std::function<void()>& whileOpen);

// Makes Form1 the active window with the focus in Edit1, the input field empty and
// "килограмм" selected.
bool FreshForm1();

// Starts the program by its start-up (StartProgram): the main window shown and active, and the
// About box made, hidden, as start-up makes it right after the main window's first frame. Runs the
// test object's functions in place of the event loop; the windows are then destroyed as at the
// end of the run.
template <typename Test>
int RunWithProgram(int argc, char** argv) {
    return StartProgram(argv[0], [argc, argv] {
        if (!QTest::qWaitForWindowActive(Form1)) {
            std::fprintf(stderr, "the main window never became active\n");
            return 1;
        }
        if (!QTest::qWaitFor([] { return AboutBox != nullptr; })) {
            std::fprintf(stderr, "the About box was never made\n");
            return 1;
        }
        Test test;
        return QTest::qExec(&test, argc, argv);
    });
}

#define PROGRAM_TEST_MAIN(Test) \
    int main(int argc, char** argv) { return RunWithProgram<Test>(argc, argv); }
