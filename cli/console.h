// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command-line program asks of the system it runs on, behind one interface: CMake
// builds console_linux.cpp or console_windows.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program's arguments, its own name left out, as UTF-8. Linux: argv as given. Windows: the
// process's UTF-16 command line (GetCommandLineW) split by the shell's rules
// (CommandLineToArgvW), so that Cyrillic passes whatever the code page; argv is not used.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Reads up to `size` bytes of standard input into `buffer`, as they are (on Windows no line-end
// translation and no end at Ctrl+Z); 0 at the end of the input or when it cannot be read.
// Windows: a console is read as UTF-16 (ReadConsoleW) and handed on as UTF-8, where Ctrl+Z at
// the start of a line ends the input.
std::size_t ReadInput(char* buffer, std::size_t size);

// Which output a text goes to.
enum class Output { Standard, Error };

// Writes UTF-8 text to standard output or standard error; false when it could not be written
// whole. Windows: to a console as UTF-16 (WriteConsoleW), so that Cyrillic shows whatever the
// console's code page; to a pipe or a file as the bytes given.
bool WriteOutput(Output output, std::string_view text);
