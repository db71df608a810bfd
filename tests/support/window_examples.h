// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's examples: a text in the input field, with a unit chosen in the selector and a
// decimal separator set, and what the window then shows, its six results or its error box. The
// main window's test (tests/ui/tst_form1.cpp) puts every row into the window, and the command
// line's test (tests/cli/convert_test.cpp) gives every row to vesoran-convert, so the two cannot
// come to show different texts for the same input.
#pragma once

#include <array>
#include <string_view>

namespace testsupport {

struct WindowExample {
    const char* name;                         // what the row shows
    char separator;                           // the program's decimal separator
    std::string_view unit;                    // the selector's entry, by its name
    std::string_view input;                   // the input field's text, UTF-8
    std::array<std::string_view, 6> results;  // slot order: г, кг, ц, т, пуд, фунт
    std::string_view error;                   // the error box's text; empty when the input converts
};

inline constexpr WindowExample kWindowExamples[] = {
    {"one kilogram", ',', "килограмм", "1", {"1000", "1", "0,01", "0,001", "0,0625", "2,44192843874988"}, {}},
    {"twelve kilograms", ',', "килограмм", "12", {"12000", "12", "0,12", "0,012", "0,75", "29,3031412649985"}, {}},
    {"one gram: the tonne in scientific notation",
     ',',
     "грамм",
     "1",
     {"1", "0,001", "1E-5", "1E-6", "6,25E-5", "0,00244192843874988"},
     {}},
    {"one centner", ',', "центнер", "1", {"100000", "100", "1", "0,1", "6,25", "244,192843874988"}, {}},
    {"one tonne: two divisions by the double nearest 0.001 give one million",
     ',',
     "тонна",
     "1",
     {"1000000", "1000", "10", "1", "62,5", "2441,92843874988"},
     {}},
    {"two tonnes", ',', "тонна", "2", {"2000000", "2000", "20", "2", "125", "4883,85687749976"}, {}},
    {"one pood: 16 kg, so fewer than 40 funt",
     ',',
     "пуд",
     "1",
     {"16000", "16", "0,16", "0,016", "1", "39,0708550199981"},
     {}},
    {"one funt",
     ',',
     "фунт",
     "1",
     {"409,51241", "0,40951241", "0,0040951241", "0,00040951241", "0,025594525625", "1"},
     {}},
    {"the funt in grams is its own constant",
     ',',
     "грамм",
     "409,51241",
     {"409,51241", "0,40951241", "0,0040951241", "0,00040951241", "0,025594525625", "1"},
     {}},
    {"a comma", ',', "килограмм", "2,5", {"2500", "2,5", "0,025", "0,0025", "0,15625", "6,1048210968747"}, {}},
    {"a point", '.', "килограмм", "2.5", {"2500", "2.5", "0.025", "0.0025", "0.15625", "6.1048210968747"}, {}},
    {"blanks around the number",
     ',',
     "килограмм",
     " 5 ",
     {"5000", "5", "0,05", "0,005", "0,3125", "12,2096421937494"},
     {}},
    {"a sign", ',', "килограмм", "-1", {"-1000", "-1", "-0,01", "-0,001", "-0,0625", "-2,44192843874988"}, {}},
    {"scientific notation beyond 10^15 and below 10^-4",
     ',',
     "килограмм",
     "1e15",
     {"1E18", "1E15", "10000000000000", "1000000000000", "62500000000000", "2,44192843874988E15"},
     {}},
    {"a lone separator reads as zero", '.', "килограмм", ".", {"0", "0", "0", "0", "0", "0"}, {}},
    {"a lone comma in poods", ',', "пуд", ",", {"0", "0", "0", "0", "0", "0"}, {}},
    {"an empty text clears every result", ',', "фунт", "", {"", "", "", "", "", ""}, {}},
    {"a letter", ',', "килограмм", "x", {}, "'x' is not a valid floating point value."},
    {"a letter after a digit", ',', "килограмм", "1x", {}, "'1x' is not a valid floating point value."},
    {"a Cyrillic word between blanks, quoted whole",
     ',',
     "килограмм",
     " пять ",
     {},
     "' пять ' is not a valid floating point value."},
    {"the other separator", ',', "килограмм", "2.5", {}, "'2.5' is not a valid floating point value."},
    {"the other separator alone", ',', "килограмм", ".", {}, "'.' is not a valid floating point value."},
    {"blanks alone", ',', "килограмм", "   ", {}, "'   ' is not a valid floating point value."},
    {"a number beyond the 80-bit range",
     ',',
     "килограмм",
     "1e5000",
     {},
     "'1e5000' is not a valid floating point value."},
    {"a gram value beyond the 80-bit range", ',', "килограмм", "1e4931", {}, "Floating point overflow."},
    {"a funt value whose grams overflow", ',', "фунт", "1,1e4932", {}, "Floating point overflow."},
};

}  // namespace testsupport
