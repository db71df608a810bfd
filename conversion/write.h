// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two stages of writing a number, each testable on its own: the value to its decimal form
// (15 significant digits and a decimal exponent), then the decimal form to text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace writing {

constexpr int kSignificantDigits = 15;
constexpr std::int16_t kInfinityExponent = 32767;
constexpr std::int16_t kNaNExponent = -32768;

// For a finite nonzero value: +-0.d1 d2 ... dn * 10^q with d1 not 0 and dn not 0, n <= 15.
// Zero and subnormals: q = 0, no digits. Infinity: q = 32767. NaN: q = -32768, not negative.
// The digits are held as one integer of exactly fifteen digits, d1 ... dn followed by zeros,
// so that writing them needs no character handling here.
struct DecimalForm {
    std::int16_t q = 0;
    bool negative = false;
    std::uint8_t length = 0;    // n, 0 for zero, infinities and NaNs
    std::uint64_t fifteen = 0;  // d1 ... dn 0 ... 0, from 10^14 to 10^15 - 1; 0 when n = 0

    static DecimalForm Of(std::int16_t q, bool negative, std::string_view digits);
    std::string Digits() const;  // "d1...dn"
    friend bool operator==(const DecimalForm&, const DecimalForm&) = default;
};

// The first estimate of q for a binary exponent e (2^e <= |x| < 2^(e+1)): floor(e * 19728 /
// 65536) + 1, the division an arithmetic shift. 19728/65536 is a little below log10 2.
constexpr int EstimateDecimalExponent(int e) { return ((e * 19728) >> 16) + 1; }

DecimalForm ToDecimalForm(SoftExtended x);
std::string DecimalFormToText(const DecimalForm& form, char separator);

// Both stages: NumberToText on the library's own type.
std::string ToText(SoftExtended value, char separator);

// The longest text: sign(1) + first digit(1) + separator(1) + 14 digits + 'E'(1) + the
// exponent's sign(1) + 4 exponent digits = 23.
constexpr std::size_t kLongestText = 1 + 1 + 1 + 14 + 1 + 1 + 4;

// The same text written into a buffer of the caller's, for a caller that only looks at it. The
// text is written with whole-word copies that may run past its end; the farthest reaches
// sign(1) + 15 integer digits + separator(1) + a 16-byte copy of the digits after it = 33.
constexpr std::size_t kBufferSize = 1 + 15 + 1 + 16;
std::string_view ToChars(SoftExtended value, char separator, char (&buffer)[kBufferSize]);

}  // namespace writing
