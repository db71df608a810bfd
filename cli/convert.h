// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What vesoran-convert does with its arguments and its input, apart from the system: main.cpp
// hands it the system's streams (console.h), the tests hand it strings. Every text it prints
// for a value comes from the conversion library's Recompute, as the window's result fields do.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where the program reads its input and writes its output.
struct Streams {
    // Reads up to `size` bytes into `buffer`; 0 at the end of the input.
    std::function<std::size_t(char* buffer, std::size_t size)> read;
    // Write UTF-8 text to standard output and to standard error; false when it could not.
    std::function<bool(std::string_view text)> out;
    std::function<bool(std::string_view text)> err;
};

// The exit statuses.
inline constexpr int kAllConverted = 0;     // every value converted (none given included)
inline constexpr int kNotAllConverted = 1;  // some value gave an error, or the output failed
inline constexpr int kUsageError = 2;       // the arguments were wrong: nothing was converted

// vesoran-convert [--unit UNIT] [--separator SEP] [VALUE...] | --help | --version, with
// `arguments` the arguments after the program's name. Each value (an argument, or else a line of
// the input) gives one line of output: its six texts in slot order (г, кг, ц, т, пуд, фунт)
// separated by tabs; or, when the window would show an error box, an empty line, and on
// standard error "vesoran-convert: line N: " and the box's text. Returns the exit status.
//   RunConvert({"--unit", "пуд", "--separator", ",", "1"}, s)
//       -> out "16000\t16\t0,16\t0,016\t1\t39,0708550199981\n", 0
//   RunConvert({"--separator", ",", "x"}, s)
//       -> out "\n", err "vesoran-convert: line 1: 'x' is not a valid floating point value.\n", 1
int RunConvert(const std::vector<std::string>& arguments, const Streams& streams);

// The longest value an error line quotes whole, in characters; a longer one keeps its first and
// last kQuoteEnd characters, with "…" between them.
inline constexpr std::size_t kLongestQuote = 200;
inline constexpr std::size_t kQuoteEnd = kLongestQuote / 2;
