// Reading a number from text: the scan, then the exact integer scaling where the text allows
// it and the general path everywhere else, the sign last.
//
// The two ways give the same bits. The exact scaling takes the texts people type: while the
// digits fit in 64 bits and the scale is at most 19 either way, the result is the one correctly
// rounded product or quotient of two exact integers, which integer arithmetic gives directly.

#include "read.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "extended.h"
#include "flags.h"
#include "scale.h"
#include "uint128.h"

namespace reading {

namespace {

constexpr std::uint64_t kPowersOfTen64[20] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

// The exponent digits stop right after the one that brings their value to this or more.
constexpr int kExponentStop = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight characters of the text from i on as one word, the first in the lowest byte.
std::uint64_t Word(std::string_view text, std::size_t i) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    return w;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// The first position from i on whose character is not c. Long runs, as in a pasted text, are
// passed over eight characters at a time.
std::size_t SkipAll(std::string_view text, std::size_t i, char c) {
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
bool AppendDigit(std::uint64_t& acc, unsigned digit) {
    constexpr std::uint64_t kLimit = UINT64_MAX / 10;
    if (acc > kLimit || (acc == kLimit && digit > UINT64_MAX % 10))
        return false;
    acc = acc * 10 + digit;
    return true;
}

// (m + remainder / divisor) * 2^binaryExponent rounded to 64 bits, to nearest with ties to even;
// m > 0. The remainder and divisor say where the value lies between m and m + 1; they only
// matter when m has 64 bits or more.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the order of a fraction, remainder / divisor
SoftExtended RoundToExtended(u128 m, int binaryExponent, std::uint64_t remainder, std::uint64_t divisor) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const auto low = static_cast<std::uint64_t>(m);
    const int length = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(low);
    std::uint64_t significand;
    bool up = false;
    if (length > 64) {
        const int shift = length - 64;
        significand = static_cast<std::uint64_t>(m >> shift);
        const u128 rest = m & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        up = rest > half || (rest == half && (remainder != 0 || (significand & 1) != 0));
    } else {
        significand = low << (64 - length);
        const u128 twice = u128{remainder} * 2;
        up = twice > divisor || (twice == divisor && (significand & 1) != 0);
    }
    int exponent = binaryExponent + length - 1 + ext::kExponentBias;
    if (up && ++significand == 0) {
        significand = ext::kIntegerBit;
        ++exponent;
    }
    return ext::Compose({false, static_cast<std::uint16_t>(exponent), significand});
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
    if (scale >= 0)
        return RoundToExtended(u128{digits} * kPowersOfTen64[scale], 0, 0, 1);
    // Divide the integer, its top bit moved to bit 63 and then shifted left by s, so that the
    // quotient has exactly 64 bits: s is the power's bit length, or one less where that would
    // give 65. One 128-by-64-bit division; the remainder tells where the rest lies.
    const int leading = __builtin_clzll(digits);
    const std::uint64_t normal = digits << leading;
    const std::uint64_t divisor = kPowersOfTen64[-scale];
    const int bits = 64 - __builtin_clzll(divisor);
    const int s = normal < (divisor << (64 - bits)) ? bits : bits - 1;
    const std::uint64_t high = s == 64 ? normal : normal >> (64 - s);
    const std::uint64_t low = s == 64 ? 0 : normal << s;
    std::uint64_t remainder;
    const std::uint64_t quotient = wide::DivideWide(high, low, divisor, remainder);
    return RoundToExtended(quotient, -s - leading, remainder, divisor);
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
    SoftExtended acc = ext::FromUnsigned(exact);
    if (i < s.digitsEnd) {
        // From 2^64 on, each further digit is a rounded multiplication by ten and a rounded
        // addition, done here on the accumulator as significand * 2^e, with e >= 1 from the
        // first such step on: the operations of ext::Mul and ext::Add on these operands, without
        // packing the value between them.
        const int leading = __builtin_clzll(exact);
        std::uint64_t significand = exact << leading;  // the top bit set
        int e = -leading;
        // The largest e of a finite value: the exponent field e + 63 + 16383 up to 0x7FFE.
        constexpr int kLargest = 0x7FFE - 63 - ext::kExponentBias;
        // m * 2^unit, m from 2^63 to below 2^69, rounded to 64 bits, to nearest with ties to even.
        const auto round = [&significand, &e](u128 m, int unit) {
            const auto high = static_cast<std::uint64_t>(m >> 64);
            if (high == 0) {  // exact
                significand = static_cast<std::uint64_t>(m);
                e = unit;
                return;
            }
            const int extra = 64 - __builtin_clzll(high);
            const std::uint64_t rest = static_cast<std::uint64_t>(m) & ((std::uint64_t{1} << extra) - 1);
            const std::uint64_t half = std::uint64_t{1} << (extra - 1);
            const u128 kept = (m >> extra) + ((rest > half || (rest == half && ((m >> extra) & 1) != 0)) ? 1 : 0);
            const int carry = static_cast<int>(kept >> 64);  // all ones rounded up: 2^64
            significand = carry != 0 ? ext::kIntegerBit : static_cast<std::uint64_t>(kept);
            e = unit + extra + carry;
        };
        for (; i < s.digitsEnd; ++i) {
            const char c = text[i];
            if (!IsDigit(c))
                continue;  // the separator
            const auto digit = static_cast<unsigned>(c - '0');
            round(static_cast<u128>(significand) * 10, e);
            // The digit, below ten, is less than half a unit in the last place once that unit is
            // 32 or more, and then changes nothing.
            if (digit != 0 && e <= 0)
                round(static_cast<u128>(significand) + (static_cast<u128>(digit) << -e), e);
            else if (digit != 0 && e <= 4)
                round((static_cast<u128>(significand) << e) + digit, 0);
            // Once the accumulator has overflowed the text is rejected, whatever follows.
            if (e > kLargest)
                return false;
        }
        acc = ext::Compose({false, static_cast<std::uint16_t>(e + 63 + ext::kExponentBias), significand});
    }
    std::int64_t n = s.Scale();
    if (n < -5120)
        n = -5120;
    unsigned conditions = 0;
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

    SoftExtended magnitude;  // +0
    const std::int64_t scale = s.Scale();
    if (s.exact && s.integer == 0) {
        // Zero times any power of ten is zero; the sign comes last.
    } else if (s.exact && scale >= -kExactScaleLimit && scale <= kExactScaleLimit) {
        magnitude = ExactScale(s.integer, static_cast<int>(scale));
    } else if (!ReadGeneral(text, s, magnitude)) {
        Reject(text);
    }
    return s.negative ? ext::Neg(magnitude) : magnitude;
}

}  // namespace reading

Extended TextToNumber(std::string_view text, char separator) { return ext::ToExtended(reading::Read(text, separator)); }
