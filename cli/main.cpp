// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vesoran-convert: the window's six results for each value, on the command line.
#include <exception>
#include <string>

#include "console.h"
#include "convert.h"

int main(int argc, char** argv) {
    const Streams streams{ReadInput, [](std::string_view text) { return WriteOutput(Output::Standard, text); },
                          [](std::string_view text) { return WriteOutput(Output::Error, text); }};
    try {
        return RunConvert(ProgramArguments(argc, argv), streams);
    } catch (const std::exception& error) {
        // What no value's conversion raises, such as memory running out for a line.
        WriteOutput(Output::Error, std::string("vesoran-convert: ") + error.what() + "\n");
        return kNotAllConverted;
    }
}
