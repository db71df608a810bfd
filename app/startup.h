// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up, in its one order. main runs it, and so do the tests and the benchmark
// that drive the real windows, so that they check the order the program itself uses.
#pragma once

#include <functional>

// Start-up, in this order: the decimal separator; the application
// object, handed the program's name alone (argv[0], which may be null: the program takes no
// arguments), with Qt's own texts in Russian; the main window Form1. Then Form1 is shown in the
// state its starter asked for (StartupShowState, platform.h) and `run` runs: the event loop unless
// another run is given (a test's or a benchmark's, which may use its own arguments as it likes).
// The About box AboutBox is made, hidden, right after the main window's first frame
// (TApplication::CreateOnceShown): nothing of it is seen before the About button is pressed,
// and the main window's first frame does not wait for it. Afterwards the About box and then the
// main window are destroyed. Returns what `run` returns (the exit status), or 1 when an error
// escapes the creation of the windows.
int StartProgram(char* programName, const std::function<int()>& run = {});

// Runs `create`, the creation of the windows, around which no guard stands yet. When an error
// escapes it, the windows made so far are destroyed and the error is shown by the last-resort
// report: the result is then 1, the program's exit status, and 0 when the windows were made.
int CreateWindows(const std::function<void()>& create);

// Destroys the About box and then the main window, as at the end of the run, and empties their
// references. Does nothing to a window already destroyed.
void DestroyWindows();
