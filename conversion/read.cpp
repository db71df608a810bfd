// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a number from text: the scan, then the steps of reading (the digits into one
// accumulator, scaled by a power of ten), the sign last.
//
// The texts people type have digits that fit in 64 bits and a scale of at most 19 either way:
// the scan has then formed the accumulator already, as an integer, and ExactScale takes it from
// there, with no second look at the digits.

#include "read.h"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "bytes.h"
#include "extended.h"
#include "flags.h"
#include "scale.h"

namespace reading {

namespace {

// The exponent digits stop right after the one that brings their value to this or more.
constexpr int kExponentStop = 500;

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight characters of the text from i on as one word, the first in lane 0 (bytes.h).
inline std::uint64_t Word(std::string_view text, std::size_t i) { return bytes::Load64(text.data() + i); }

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// The first position from i on whose character is not c. Long runs, as in a pasted text, are
// passed over eight characters at a time.
inline std::size_t SkipAll(std::string_view text, std::size_t i, char c) {
    if (i >= text.size() || text[i] != c)
        return i;  // no run at all, as in nearly every text typed
    const std::uint64_t run = kEachByte * static_cast<unsigned char>(c);
    while (i + 8 <= text.size() && Word(text, i) == run)
        i += 8;
    while (i < text.size() && text[i] == c)
        ++i;
    return i;
}

// The first position from i on whose character is not a digit, eight at a time as SkipAll. All
// eight bytes are digits when each has the high half 3 and still has it with 6 added, which no
// low half above 9 keeps (no byte of 0x30 to 0x3F carries into the next).
std::size_t SkipDigits(std::string_view text, std::size_t i) {
    constexpr std::uint64_t kHighHalves = 0xF0 * kEachByte, kThrees = 0x30 * kEachByte;
    while (i + 8 <= text.size()) {
        const std::uint64_t w = Word(text, i);
        if ((w & kHighHalves) != kThrees || ((w + 6 * kEachByte) & kHighHalves) != kThrees)
            break;
        i += 8;
    }
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Appends a digit to an exact integer accumulator; false when the result would not fit in 64 bits.
inline bool AppendDigit(std::uint64_t& acc, unsigned digit) {
    constexpr std::uint64_t kLimit = UINT64_MAX / 10;
    if (acc > kLimit || (acc == kLimit && digit > UINT64_MAX % 10))
        return false;
    acc = acc * 10 + digit;
    return true;
}

// The run of digits from i on, into the exact integer until one does not fit; returns the
// position after it. The digits after one that does not fit are only passed over, eight at a
// time in a long pasted run.
[[gnu::always_inline]] inline std::size_t ScanDigits(std::string_view text, std::size_t i, bool& exact,
                                                     std::uint64_t& integer) {
    while (exact && i < text.size() && IsDigit(text[i])) {
        exact = AppendDigit(integer, static_cast<unsigned>(text[i] - '0'));
        ++i;
    }
    return exact ? i : SkipDigits(text, i);
}

}  // namespace

bool Scan(std::string_view text, char separator, Syntax& s) {
    const std::size_t n = text.size();
    std::size_t i = SkipAll(text, 0, ' ');
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        s.negative = text[i] == '-';
        ++i;
    }
    s.digitsBegin = i;
    // The digits go into the exact integer on the way, until one does not fit (held in locals,
    // which the compiler keeps in registers: the text's characters may alias the struct).
    bool exact = true;
    std::uint64_t integer = 0;
    i = ScanDigits(text, i, exact, integer);
    if (i < n && text[i] == separator) {
        ++i;
        const std::size_t fractionBegin = i;
        i = ScanDigits(text, i, exact, integer);
        s.fractionDigits = static_cast<std::int64_t>(i - fractionBegin);
    }
    s.exact = exact;
    s.integer = integer;
    s.digitsEnd = i;
    if (s.digitsEnd == s.digitsBegin)
        return false;  // neither a digit nor the separator
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        int v = 0;
        while (i < n && IsDigit(text[i]) && v < kExponentStop)
            v = v * 10 + (text[i++] - '0');
        s.exponent = negativeExponent ? -v : v;
    }
    return SkipAll(text, i, ' ') == n;
}

SoftExtended ExactScale(std::uint64_t digits, int scale) {
    unsigned none = 0;  // |scale| <= 19: the one step can neither overflow nor be invalid
    return scale::ByPowerOfTen(ext::FromUnsigned(digits), scale, none);
}

bool ReadGeneral(std::string_view text, const Syntax& s, SoftExtended& magnitude) {
    // While the digits read so far form an integer below 2^64, every step on the accumulator is
    // exact, so they are accumulated as an integer; leading zeros leave it at zero and are
    // passed over, eight at a time in a long run ("0,000...01").
    std::uint64_t exact = 0;
    std::size_t i = s.digitsBegin;
    const std::string_view digits = text.substr(0, s.digitsEnd);
    for (; i < s.digitsEnd; ++i) {
        if (exact == 0 && (i = SkipAll(digits, i, '0')) == s.digitsEnd)
            break;
        const char c = text[i];
        if (!IsDigit(c))
            continue;  // the separator
        if (!AppendDigit(exact, static_cast<unsigned>(c - '0')))
            break;
    }
    // From 2^64 on, each further digit is a rounded multiplication by ten and a rounded addition.
    SoftExtended acc = ext::FromUnsigned(exact);
    const SoftExtended ten = ext::FromUnsigned(10);
    unsigned conditions = 0;
    for (; i < s.digitsEnd; ++i) {
        const char c = text[i];
        if (!IsDigit(c))
            continue;  // the separator
        acc = ext::Add(ext::Mul(acc, ten, conditions), ext::FromUnsigned(static_cast<unsigned>(c - '0')), conditions);
        // Once the accumulator has overflowed the text is rejected, whatever follows.
        if ((conditions & soft::kOverflow) != 0)
            return false;
    }
    std::int64_t n = s.Scale();
    if (n < -5120)
        n = -5120;
    acc = scale::ByPowerOfTen(acc, static_cast<int>(n), conditions);
    if ((conditions & (soft::kOverflow | soft::kInvalid)) != 0)
        return false;
    magnitude = acc;
    return true;
}

}  // namespace reading

namespace {

[[noreturn]] void Reject(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(std::move(message));
}

}  // namespace

namespace reading {

SoftExtended Read(std::string_view text, char separator) {
    flags::ClearExceptionFlags();

    Syntax s;
    if (!Scan(text, separator, s))
        Reject(text);

    // The sign comes last. The exact scaling's result goes straight back, in registers: were it
    // stored where the general path writes its own, reading it back whole would wait for the
    // store of its narrow sign-and-exponent field.
    const auto withSign = [&s](SoftExtended magnitude) { return s.negative ? ext::Neg(magnitude) : magnitude; };
    const std::int64_t scale = s.Scale();
    if (s.exact && scale >= -kExactScaleLimit && scale <= kExactScaleLimit)
        return withSign(ExactScale(s.integer, static_cast<int>(scale)));
    SoftExtended magnitude;
    if (!ReadGeneral(text, s, magnitude))
        Reject(text);
    return withSign(magnitude);
}

}  // namespace reading

Extended TextToNumber(std::string_view text, char separator) { return ext::ToExtended(reading::Read(text, separator)); }
