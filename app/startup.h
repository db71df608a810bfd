// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up, in its one order, before the main window's first frame and after it.
// main runs it, and so do the tests and the benchmark that drive the real windows, so that they
// check the order the program itself uses.
#pragma once

#include <functional>

class QWidget;

// Start-up, in this order. Before the first frame: the decimal separator; the application
// object, handed the program's name alone (argv[0], which may be null: the program takes no
// arguments), with Qt's own texts in Russian; the main window Form1, which is then shown in the
// state its starter asked for (StartupShowState, platform.h), and `run` runs: the event loop
// unless another run is given (a test's or a benchmark's, which may use its own arguments as it
// likes). After the main window's first frame (AfterFirstFrame), on one turn of the event loop:
// the program icon, for the windows and boxes shown from then on; the input field's text drawn
// without shaping (TEdit::DrawUnshaped); the About box AboutBox, made hidden (MakeAboutBox, the
// one way it is made, also when the About button is pressed first; an error there ends the run
// with 1, whichever made it). Nothing of them is seen in the first frame, and it does not wait
// for them. Afterwards the About box and then the main window are destroyed. Returns what `run`
// returns (the exit status), or 1 when an error escapes the creation of the main window.
int StartProgram(char* programName, const std::function<int()>& run = {});

// Runs `create`, the creation of the main window, around which no guard stands yet. When an error
// escapes it, the windows made so far are destroyed and the error is shown by the last-resort
// report: the result is then 1, the program's exit status, and 0 when the window was made.
int CreateMainWindow(const std::function<void()>& create);

// Runs `then` on the event loop's turn after `window`'s first frame: Qt paints a widget's window
// while it handles the window's first Expose event, and sends the frame to the screen before the
// loop turns again. Where `window` is not to be painted yet (hidden, or shown minimised), on the
// loop's next turn. Not at all when `window` is destroyed before.
void AfterFirstFrame(QWidget& window, std::function<void()> then);

// Destroys the About box and then the main window, as at the end of the run, and empties their
// references. Does nothing to a window already destroyed.
void DestroyWindows();
