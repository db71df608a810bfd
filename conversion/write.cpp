// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a number as text, in two stages: the value to its decimal form, then the form to text.

#include "write.h"

#include <cstdint>
#include <cstring>

#include "bytes.h"
#include "extended.h"
#include "scale.h"

namespace writing {

namespace {

constexpr std::uint64_t k1e15 = 1000000000000000ull;
constexpr std::uint64_t k1e17 = 100000000000000000ull;
constexpr std::uint64_t k1e18 = 1000000000000000000ull;

// The eight decimal digits of v < 10^8 as a word of eight lanes of value 0 to 9, the first digit
// in lane 0 (bytes.h), computed in parallel lanes of one 64-bit word: two halves of four digits, then
// four pairs, then eight digits, each split by a multiplication by a scaled reciprocal.
inline std::uint64_t EightDigits(std::uint32_t v) {
    std::uint64_t lanes = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    const std::uint64_t hundreds = ((lanes * 10486) >> 20) & 0x0000007F0000007Full;  // x / 100 for x < 10^4
    lanes = hundreds | ((lanes - 100 * hundreds) << 16);
    const std::uint64_t tens = ((lanes * 103) >> 10) & 0x000F000F000F000Full;  // x / 10 for x < 100
    return tens | ((lanes - 10 * tens) << 8);
}

// The fifteen digits of a DecimalForm, as the digit values of two words: a leading 0 and
// digits 1 to 7, then digits 8 to 15.
struct DigitWords {
    std::uint64_t high;
    std::uint64_t low;
};

inline DigitWords WordsOf(std::uint64_t fifteen) {
    return {EightDigits(static_cast<std::uint32_t>(fifteen / 100000000)),
            EightDigits(static_cast<std::uint32_t>(fifteen % 100000000))};
}

// The number of digits up to the last nonzero one: the zero lanes at the end of the words are
// the zeros at the end. The high word holds the first digit, which is never 0.
inline int SignificantDigits(const DigitWords& w) {
    const int trailingZeros = w.low != 0 ? bytes::ZeroLanesAtTheEnd(w.low) : 8 + bytes::ZeroLanesAtTheEnd(w.high);
    return kSignificantDigits - trailingZeros;
}

// |x| scaled to 18 digits for the exponent estimate q: the integer nearest |x| * 10^(18 - q),
// ties to even, as the 80-bit scaling and then the rounding to an integer give it. Most values
// written are scaled by a power of ten exact in 64 bits, in one rounded multiplication.
[[gnu::always_inline]] inline std::uint64_t EighteenDigits(const ext::Parts& p, int q) {
    unsigned none = 0;  // every step lies within the range: nothing is raised
    return ext::RoundToUnsigned(scale::ByPowerOfTen(ext::Compose({false, p.exponent, p.significand}), 18 - q, none));
}

// The decimal form and the digit words of its fifteen digits, which writing the text needs too.
struct Decided {
    DecimalForm form;
    DigitWords words;
};

[[gnu::always_inline]] inline Decided Decide(const ext::Parts& p) {
    Decided d{};
    if (p.exponent == 0)  // zero of either sign and every subnormal
        return d;
    if (p.exponent == soft::kTopExponent) [[unlikely]] {
        const bool infinity = (p.significand & soft::kIntegerBit) == 0 || p.significand == soft::kIntegerBit;
        d.form.q = infinity ? kInfinityExponent : kNaNExponent;
        d.form.negative = infinity && p.negative;
        return d;
    }
    if ((p.significand & soft::kIntegerBit) == 0) [[unlikely]] {  // an unnormal: the x87 computes nothing with it
        d.form.q = kNaNExponent;
        return d;
    }

    int q = EstimateDecimalExponent(p.exponent - soft::kBias);
    std::uint64_t n = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        n = EighteenDigits(p, q);
        if (n >= k1e17) [[likely]]
            break;
        --q;  // the estimate was one too high: step down and scale again
    }

    // Fifteen digits. With 18 digits, n = 1000 t + r, they are decided by the sixteenth alone:
    // it is 5 or more exactly when r >= 500, so one division of n + 500 by 1000 rounds. With 19
    // (the estimate one too low), the last digit is first dropped with rounding, ties to even
    // (below 2^64 what the 80-bit division by ten and the rounding to an integer give: the
    // quotient lies below 2^61, where the 80-bit spacing is at most 1/8, so the fractions k/10
    // never round across one half), and then the sixteenth decides. With n = 10000 t + r that
    // is: the dropped n rounds to 1000 t + (r / 10 rounded), whose last three digits reach 500
    // exactly when r >= 4995 (4995 is 499.5 tens, a tie that goes to the even 500), so one
    // division of n + 5005 by 10000 gives both roundings at once. For example n =
    // 1234567890123454995 drops its last digit to 123456789012345500 (the tie 499.5 to the even
    // 500), which rounds up to 123456789012346, and (n + 5005) / 10000 = 123456789012346; with
    // r = 4994 the drop gives 123456789012345499, which rounds down, as (n + 5005) / 10000 =
    // 123456789012345 does. Both are computed and one is chosen without a branch, as the
    // estimate is often one too low and that is hard to foresee.
    const bool tooLow = n >= k1e18;
    const std::uint64_t fromEighteen = (n + 500) / 1000, fromNineteen = (n + 5005) / 10000;
    std::uint64_t top = tooLow ? fromNineteen : fromEighteen;
    q += tooLow ? 1 : 0;
    if (top == k1e15) [[unlikely]] {  // all fifteen were 9: the carry makes a new first digit
        top = k1e15 / 10;
        ++q;
    }
    d.form.negative = p.negative;
    d.form.q = static_cast<std::int16_t>(q);
    d.form.fifteen = top;
    d.words = WordsOf(top);
    d.form.length = static_cast<std::uint8_t>(SignificantDigits(d.words));
    return d;
}

// The most characters a std::string holds without the heap (libstdc++'s and libc++'s alike).
constexpr std::size_t kShortText = 15;

// The first `length` characters of `buffer`, length <= N, made with a copy of constant length N,
// which the compiler does inline, then cut to size. The characters past `length` may never have
// been written: they are copied as bytes (a char may hold any byte, so copying one that was never
// set reads no value that C++ forbids), never looked at, and cut off at once; the buffer has at
// least N bytes.
template <std::size_t N>
inline std::string TextOf(const char* buffer, std::size_t length) {
    std::string text(buffer, N);
    text.resize(length);
    return text;
}

// The text of a decimal form whose digits are in `words`, written into `buffer` with whole-word
// copies that may run past the characters kept; returns its length.
std::size_t WriteText(const DecimalForm& form, const DigitWords& words, char separator, char* buffer) {
    char* out = buffer;
    *out = '-';
    out += form.negative ? 1 : 0;
    const int q = form.q;
    const int count = form.length;
    if (count == 0) [[unlikely]] {  // zero, the infinities and NaN
        if (q == kInfinityExponent || q == kNaNExponent) {
            // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the text has a length, no terminator
            std::memcpy(out, q == kInfinityExponent ? "INF" : "NAN", 3);
            out += 3;
        } else {
            *out++ = '0';
        }
        return static_cast<std::size_t>(out - buffer);
    }

    // The digits as characters, a leading '0' first, followed by zeros: digits[i] is digit i
    // (d1 is digits[1]), and every 16-byte copy from digits[1 .. 16] stays inside:
    // the leading '0'(1) + 15 digits + 16 more for the copy from the last = 32.
    char digits[1 + kSignificantDigits + 16];
    const std::uint64_t high = words.high + 0x3030303030303030ull;
    const std::uint64_t low = words.low + 0x3030303030303030ull;
    bytes::Store64(digits, high);
    bytes::Store64(digits + 8, low);
    std::memset(digits + 16, '0', 16);

    if (q > kSignificantDigits || q < -3) {
        // One digit, the rest after the separator, and the exponent q - 1.
        out[0] = digits[1];
        out[1] = separator;
        std::memcpy(out + 2, digits + 2, 16);
        out += count > 1 ? count + 1 : 1;
        int t = q - 1;
        *out = 'E';
        out[1] = '-';
        out += t < 0 ? 2 : 1;
        t = t < 0 ? -t : t;  // below 10^4
        // Four digit characters of t, the first in lane 0; as many are kept as t has.
        const std::uint32_t d0 = static_cast<std::uint32_t>(t / 1000), d1 = static_cast<std::uint32_t>(t / 100 % 10),
                            d2 = static_cast<std::uint32_t>(t / 10 % 10), d3 = static_cast<std::uint32_t>(t % 10);
        const int width = 1 + (t >= 10) + (t >= 100) + (t >= 1000);
        const std::uint32_t four = (d0 | d1 << 8 | d2 << 16 | d3 << 24) + 0x30303030u;
        const std::uint32_t kept = four >> (8 * (4 - width));
        bytes::Store32(out, kept);
        out += width;
    } else if (q <= 0) {
        // Below one: "0", the separator, -q zeros and the digits.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the text has a length, no terminator
        std::memcpy(out, "00000000", 8);
        out[1] = separator;
        std::memcpy(out + 2 - q, digits + 1, 16);
        out += 2 - q + count;
    } else {
        // An integer part of q digits (those past the last digit are zeros), then the separator
        // and the rest if there is any.
        std::memcpy(out, digits + 1, 16);
        out[q] = separator;
        std::memcpy(out + q + 1, digits + 1 + q, 16);
        out += count > q ? count + 1 : q;
    }
    return static_cast<std::size_t>(out - buffer);
}

// The text as a string, copied once from the buffer. Most texts fit in the string's own storage;
// longer ones need the heap anyway.
inline std::string Text(const DecimalForm& form, const DigitWords& words, char separator) {
    static_assert(kLongestText <= kBufferSize, "TextOf copies kLongestText bytes of the buffer");
    char buffer[kBufferSize];
    const std::size_t length = WriteText(form, words, separator, buffer);
    return length <= kShortText ? TextOf<kShortText>(buffer, length) : TextOf<kLongestText>(buffer, length);
}

}  // namespace

DecimalForm ToDecimalForm(SoftExtended x) { return Decide(ext::Decompose(x)).form; }

DecimalForm DecimalForm::Of(std::int16_t q, bool negative, std::string_view digits) {
    DecimalForm form;
    form.q = q;
    form.negative = negative;
    form.length = static_cast<std::uint8_t>(digits.size());
    for (int i = 0; i < kSignificantDigits; ++i)
        form.fifteen = form.fifteen * 10 + (i < form.length ? static_cast<std::uint64_t>(digits[i] - '0') : 0);
    return form;
}

std::string DecimalForm::Digits() const {
    if (length == 0)
        return {};
    return std::to_string(fifteen).substr(0, length);
}

std::string DecimalFormToText(const DecimalForm& form, char separator) {
    return Text(form, WordsOf(form.fifteen), separator);
}

std::string ToText(SoftExtended value, char separator) {
    const Decided d = Decide(ext::Decompose(value));
    return Text(d.form, d.words, separator);
}

std::string_view ToChars(SoftExtended value, char separator, char (&buffer)[kBufferSize]) {
    const Decided d = Decide(ext::Decompose(value));
    return {buffer, WriteText(d.form, d.words, separator, buffer)};
}

}  // namespace writing

std::string NumberToText(Extended value, char separator) {
    return writing::ToText(ext::FromExtended(value), separator);
}
