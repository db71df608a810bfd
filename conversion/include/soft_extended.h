// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 80-bit extended format computed in software: the arithmetic of every mass value the library
// computes, on every processor (on x86 too, where the x87 serves only as the tests' reference).
//
// Every operation gives, bit for bit, what the x87 gives with all exceptions masked, 64-bit
// precision and rounding to nearest with ties to even: gradual underflow to subnormal numbers,
// infinities on overflow, signed zeros, the x87's default NaN (negative, quiet, significand
// C000000000000000) for an invalid operation, and its rules for which NaN operand goes on.
// Operands the x87 no longer supports (unnormals, pseudo-zeros, pseudo-infinities and
// pseudo-NaNs) are invalid operands there and here; pseudo-denormals count as the normal
// value with the same significand.
//
// Arithmetic reports the conditions it raised by OR-ing them into `conditions`, at the bit
// positions of the x87 status word, so that a caller can keep them sticky as the x87 does.
#pragma once

#include <cfloat>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// Whether this target's long double holds every value of the 80-bit format, so that values can
// cross to and from it exactly: the x87's own format (x86), or the quadruple format (ARM64,
// s390x), which is wider in both fields. PowerPC's double-double (two doubles, 106 significand
// bits but only a double's exponent range) does not, and there no conversion exists: a call
// fails to compile, saying so, rather than round.
#if LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113
#define VESORAN_EXACT_LONG_DOUBLE 1
#else
#define VESORAN_EXACT_LONG_DOUBLE 0
#endif

namespace soft {

// The format's fields: the explicit integer bit at the top of the significand, the exponent's
// bias, and the exponent field of the infinities and NaNs.
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr int kBias = 16383;
inline constexpr int kTopExponent = 0x7FFF;

}  // namespace soft

class SoftExtended {
public:
    // +0.
    constexpr SoftExtended() = default;

    // Exact for every integer up to 64 bits and every double.
    template <std::integral T>
    constexpr SoftExtended(T n) : SoftExtended(FromInteger(n)) {}
    SoftExtended(double d);
#if VESORAN_EXACT_LONG_DOUBLE
    // Exact for every value of the 80-bit format; a wider long double (the quadruple format of
    // ARM64 and s390x) is rounded to 64 significand bits, to nearest, ties to even.
    SoftExtended(long double x);

    // Exact: every 80-bit value is a long double, in the x87 format and in the quadruple one.
    explicit operator long double() const;
#else
    // Not offered: this long double cannot hold every 80-bit value, nor every long double be
    // one. Templates, so that only a call fails, at the call, and the library itself builds.
    template <std::same_as<long double> T>
    SoftExtended(T) {
        static_assert(!std::same_as<T, T>,
                      "this target's long double (PowerPC's double-double) cannot hold every "
                      "80-bit value: no exact conversion from long double to SoftExtended");
    }
    template <std::same_as<long double> T>
    explicit operator T() const {
        static_assert(!std::same_as<T, T>,
                      "this target's long double (PowerPC's double-double) cannot hold every "
                      "80-bit value: no exact conversion from SoftExtended to long double");
        return 0;
    }
#endif

    static constexpr SoftExtended FromBits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & soft::kTopExponent));
        return x;
    }
    constexpr bool negative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t exponent() const { return signExponent_ & soft::kTopExponent; }
    constexpr std::uint64_t significand() const { return significand_; }

private:
    template <std::integral T>
    static constexpr SoftExtended FromInteger(T n) {
        bool negative = false;
        std::uint64_t magnitude = static_cast<std::uint64_t>(n);
        if constexpr (std::is_signed_v<T>) {
            negative = n < 0;
            if (negative)
                magnitude = 0 - magnitude;
        }
        if (magnitude == 0)
            return SoftExtended();
        const int shift = __builtin_clzll(magnitude);
        return FromBits(negative, static_cast<std::uint16_t>(soft::kBias + 63 - shift), magnitude << shift);
    }

    // The memory layout of the x87 format: significand, then sign and exponent.
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

namespace soft {

// Conditions, at their bits of the x87 status word.
inline constexpr unsigned kInvalid = 0x01;
inline constexpr unsigned kZeroDivide = 0x04;
inline constexpr unsigned kOverflow = 0x08;

// Exact conversions.
SoftExtended FromUnsigned(std::uint64_t n);
SoftExtended FromDouble(double d, unsigned& conditions);  // a signalling NaN is made quiet: invalid

// What the x87's comparisons and gcc's classifications answer: an unsupported operand is
// unordered, so it counts as a NaN and as nothing else.
bool IsNaN(SoftExtended x);
bool IsInf(SoftExtended x);
bool IsZero(SoftExtended x);
inline bool IsFinite(SoftExtended x) { return !IsNaN(x) && !IsInf(x); }
bool Less(SoftExtended a, SoftExtended b);   // false when unordered
bool Equal(SoftExtended a, SoftExtended b);  // false when unordered; -0 equals +0

// Arithmetic, each rounded once.
SoftExtended Mul(SoftExtended a, SoftExtended b, unsigned& conditions);
SoftExtended Div(SoftExtended a, SoftExtended b, unsigned& conditions);
SoftExtended Add(SoftExtended a, SoftExtended b, unsigned& conditions);
// Sign bit only, whatever the operand (fchs, fabs).
inline SoftExtended Neg(SoftExtended a) { return SoftExtended::FromBits(!a.negative(), a.exponent(), a.significand()); }
inline SoftExtended Abs(SoftExtended a) { return SoftExtended::FromBits(false, a.exponent(), a.significand()); }

// To the nearest integer, ties to even, keeping the sign of a zero result (frndint).
SoftExtended RoundToInteger(SoftExtended a, unsigned& conditions);

// Truncates towards zero, as gcc's conversion from long double to a 64-bit unsigned integer does
// on x86-64: values from 0 up to 2^64 - 1 are exact, negative ones down to -2^63 wrap modulo
// 2^64, and others and NaNs give what that code gives (0 or 2^63).
std::uint64_t ToUnsigned(SoftExtended x);

}  // namespace soft

// The limits of the 80-bit format, so that code written against long double's limits compiles.
template <>
class std::numeric_limits<SoftExtended> {
public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent10 = 4932;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr SoftExtended min() { return SoftExtended::FromBits(false, 1, 0x8000000000000000ull); }
    static constexpr SoftExtended max() { return SoftExtended::FromBits(false, 0x7FFE, ~0ull); }
    static constexpr SoftExtended lowest() { return SoftExtended::FromBits(true, 0x7FFE, ~0ull); }
    static constexpr SoftExtended epsilon() { return SoftExtended::FromBits(false, 16383 - 63, 0x8000000000000000ull); }
    static constexpr SoftExtended denorm_min() { return SoftExtended::FromBits(false, 0, 1); }
    static constexpr SoftExtended infinity() { return SoftExtended::FromBits(false, 0x7FFF, 0x8000000000000000ull); }
    static constexpr SoftExtended quiet_NaN() { return SoftExtended::FromBits(false, 0x7FFF, 0xC000000000000000ull); }
    static constexpr SoftExtended signaling_NaN() {
        return SoftExtended::FromBits(false, 0x7FFF, 0xA000000000000000ull);
    }
};

// Operators as on long double, so that code and tests written with them compute the same bits
// on both types: each operator is the x87's operation with every exception masked, and a
// comparison with a NaN or an unsupported operand is unordered (false, and true for !=); -0
// equals +0. The conversion library itself computes through ext:: (extended.h), never through
// these.
inline SoftExtended operator-(SoftExtended a) { return soft::Neg(a); }
inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
    unsigned conditions = 0;
    return soft::Add(a, b, conditions);
}
inline SoftExtended operator-(SoftExtended a, SoftExtended b) {
    unsigned conditions = 0;
    return soft::Add(a, soft::Neg(b), conditions);
}
inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
    unsigned conditions = 0;
    return soft::Mul(a, b, conditions);
}
inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
    unsigned conditions = 0;
    return soft::Div(a, b, conditions);
}
inline SoftExtended& operator+=(SoftExtended& a, SoftExtended b) { return a = a + b; }
inline SoftExtended& operator-=(SoftExtended& a, SoftExtended b) { return a = a - b; }
inline SoftExtended& operator*=(SoftExtended& a, SoftExtended b) { return a = a * b; }
inline SoftExtended& operator/=(SoftExtended& a, SoftExtended b) { return a = a / b; }
inline bool operator==(SoftExtended a, SoftExtended b) { return soft::Equal(a, b); }
inline bool operator!=(SoftExtended a, SoftExtended b) { return !soft::Equal(a, b); }
inline bool operator<(SoftExtended a, SoftExtended b) { return soft::Less(a, b); }
inline bool operator>(SoftExtended a, SoftExtended b) { return soft::Less(b, a); }
inline bool operator<=(SoftExtended a, SoftExtended b) { return soft::Less(a, b) || soft::Equal(a, b); }
inline bool operator>=(SoftExtended a, SoftExtended b) { return soft::Less(b, a) || soft::Equal(a, b); }
