// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The guard between Qt and the program's handlers.
//
// Qt is not exception-safe: an exception that unwinds through a Qt frame (a signal emission,
// an event dispatch) leaves Qt in an undefined state. So every handler of ours is connected to
// Qt through Guarded(), which runs it, catches whatever it throws, hands the error to
// ReportError and returns normally. The error leaves the handler at the point where it was
// raised and is shown while the window that led to the handler is still handling its event.
// Nothing else in the program catches errors, except the application's notify() backstop.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "ReportError.h"

// Wraps a handler so that no exception can leave it. The result takes no arguments: Qt drops a
// signal's arguments for it, and the program's handlers ignore who raised the event.
template <typename Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)]() noexcept {
        try {
            handler();
        } catch (const std::exception& error) {
            ReportError(error);
        } catch (...) {
            ReportUnknownError();
        }
    };
}

// Runs `make`, the making of a window that the running program cannot go on without, under the
// guard: an error that escapes it is shown by ReportError, as any other, and then ends the run
// with exit status 1 (the event loop returns it), as one that escapes the making of the windows
// at start-up does. Returns whether `make` finished.
bool MadeOrRunEnds(const std::function<void()>& make);
