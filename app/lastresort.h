// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The report of an error that escapes start-up, before the event loop runs: no guard is there
// to catch it, so start-up reports it here and the program ends with exit status 1.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "conversion.h"

// Qt could not open the window system (no display, no platform plugin).
class EPlatformError : public Exception {
public:
    using Exception::Exception;
};

// "Exception <kind> in module <module>." and, on the next line, the message with a full stop
// added unless it ends in one.
std::string StartupFailureText(std::string_view kind, std::string_view module, std::string_view message);

// The class name of an error, as the program's source spells it ("EConvertError").
std::string KindOf(const std::exception& error);

// Writes the report to standard error and shows it in the start-up failure box (ErrorBox.h),
// titled "Application Error" with the stop icon. Returns the exit status, 1.
int ReportStartupFailure(const std::exception& error);

// While it lives, Qt's fatal message (the one it gives before aborting when it cannot open the
// window system) becomes the start-up report of an EPlatformError and the end of the program
// with exit status 1, in place of an abort and a core dump: on standard error, and in the box
// "Application Error" where the system can show one without Qt (ShowStartupFailureBox; with
// OpenWindowSystem it stands in place of Qt's own). Other messages go on as before.
class PlatformFailureReport {
public:
    PlatformFailureReport();
    ~PlatformFailureReport();
    PlatformFailureReport(const PlatformFailureReport&) = delete;
    PlatformFailureReport& operator=(const PlatformFailureReport&) = delete;
};
