// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stages of reading a number, each testable on its own: the scan of the text, the scaling of
// the scan's integer that most typed numbers take, and the general path that follows the steps
// of reading one rounded operation at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "soft_extended.h"

namespace reading {

// The layout of an accepted text, found by one scan.
struct Syntax {
    bool negative = false;
    std::size_t digitsBegin = 0;  // the integer digits, the separator and the fraction digits
    std::size_t digitsEnd = 0;
    std::int64_t fractionDigits = 0;
    int exponent = 0;  // as read: the reading stops at 500 or more
    // All the digits as one integer, while they fit in 64 bits (`exact`).
    bool exact = true;
    std::uint64_t integer = 0;

    // The power of ten the digits are scaled by.
    std::int64_t Scale() const { return exponent - fractionDigits; }
};

// Scans the text once, left to right: blanks, one sign, integer digits, the separator and
// fraction digits, an exponent, blanks. False when the text has any other form.
bool Scan(std::string_view text, char separator, Syntax& syntax);

// The largest scale, either way, of the exact integer scaling.
constexpr int kExactScaleLimit = 19;

// digits * 10^scale, the nearest 80-bit value (ties to even), for |scale| <= kExactScaleLimit:
// the steps of reading with the digits' integer as the accumulator, which is exact, so that the
// one step of the scaling, by an exact power of ten, is the only rounding.
SoftExtended ExactScale(std::uint64_t digits, int scale);

// The magnitude of an accepted text by the steps of reading, in 80-bit arithmetic: each digit
// into one accumulator (times ten, rounded; plus the digit, rounded), then ScaleByPowerOfTen by
// the scale. False when a step overflows or is invalid.
bool ReadGeneral(std::string_view text, const Syntax& syntax, SoftExtended& magnitude);

// TextToNumber on the library's own type: the stages in turn, the sign last. Clears the
// processor's exception flags first (flags.h); throws EConvertError for a rejected text.
SoftExtended Read(std::string_view text, char separator);

}  // namespace reading
