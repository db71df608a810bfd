// The arithmetic of SoftExtended on finite operands, the part every computation of the library
// runs through: inline, so that reading, writing and the conversion compute without a call.
// soft_extended.cpp builds the whole of each operation (special operands, NaNs) around it.
#pragma once

#include <cstdint>
#include <utility>

#include "soft_extended.h"
#include "uint128.h"

namespace soft::finite {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;
constexpr int kTopExponent = 0x7FFF;  // infinities and NaNs

inline SoftExtended Zero(bool negative) { return SoftExtended::FromBits(negative, 0, 0); }
inline SoftExtended Infinity(bool negative) { return SoftExtended::FromBits(negative, kTopExponent, kIntegerBit); }

// The common case, with no special operand: a normal number.
inline bool IsNormal(SoftExtended x) {
    return x.exponent() != 0 && x.exponent() != kTopExponent && (x.significand() & kIntegerBit) != 0;
}

// A finite nonzero value as significand × 2^(exponent - 16383 - 63), the significand's top bit
// set and the exponent unbounded below (subnormals are normalised).
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

// A value known to be normal, unpacked without looking.
inline Unpacked UnpackNormal(SoftExtended x) { return {x.negative(), x.exponent(), x.significand()}; }

inline Unpacked Unpack(SoftExtended x) {
    if (x.exponent() != 0)
        return {x.negative(), x.exponent(), x.significand()};
    // A subnormal or a pseudo-denormal: the scale of the smallest normal numbers.
    const int shift = __builtin_clzll(x.significand());
    return {x.negative(), 1 - shift, x.significand() << shift};
}

inline int LeadingZeros(u128 m) {
    const auto hi = static_cast<std::uint64_t>(m >> 64);
    return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<std::uint64_t>(m));
}

// m shifted right by n bits, with a lowest bit of 1 if any bit shifted out was 1: enough for
// rounding, whose decision lies well above the lowest bit.
inline u128 ShiftRightJamming(u128 m, int n) {
    if (n <= 0)
        return m;
    if (n >= 128)
        return m != 0;
    return (m >> n) | ((m << (128 - n)) != 0);
}

// (hi·2^64 + lo) / d and its remainder, for hi < d.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): dividend high and low word, then divisor
inline std::uint64_t DivideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder) {
#if defined(__x86_64__)
    std::uint64_t q, r;
    asm("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    remainder = r;
    return q;
#else
    const u128 n = (static_cast<u128>(hi) << 64) | lo;
    remainder = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#endif
}

// RoundAndPack below the normal range: the value is first shifted to the scale of the
// subnormals and rounded there, once (gradual underflow); rounding up to the smallest normal
// gives it its exponent of 1.
inline SoftExtended RoundAndPackSubnormal(bool negative, int exponent, u128 m) {
    m = ShiftRightJamming(m, 1 - exponent);
    auto hi = static_cast<std::uint64_t>(m >> 64);
    const auto lo = static_cast<std::uint64_t>(m);
    std::uint16_t field = 0;
    if (lo > kIntegerBit || (lo == kIntegerBit && (hi & 1) != 0)) {
        ++hi;  // below 2^63 before, so at most 2^63 now
        if (hi == kIntegerBit)
            field = 1;
    }
    return SoftExtended::FromBits(negative, field, hi);
}

// The value m × 2^(exponent - 16383 - 127), m nonzero with its top bit set, rounded to 64 bits,
// to nearest with ties to even. Beyond the range: an infinity, and the overflow condition.
[[gnu::always_inline]] inline SoftExtended RoundAndPack(bool negative, int exponent, u128 m, unsigned& conditions) {
    if (exponent <= 0) [[unlikely]]
        return RoundAndPackSubnormal(negative, exponent, m);
    auto hi = static_cast<std::uint64_t>(m >> 64);
    const auto lo = static_cast<std::uint64_t>(m);
    // Up past the half, or at the half to an odd significand: exactly when lo + (half - 1) plus
    // the significand's lowest bit carries out of the word. Without a branch: which way a value
    // rounds is as good as random.
    std::uint64_t ignored;
    const std::uint64_t up = __builtin_add_overflow(lo, (kIntegerBit - 1) + (hi & 1), &ignored) ? 1 : 0;
    std::uint64_t rounded;
    const std::uint64_t carry = __builtin_add_overflow(hi, up, &rounded) ? 1 : 0;  // all ones rounded up: 2^64
    hi = rounded | (carry << 63);
    exponent += static_cast<int>(carry);
    if (exponent >= kTopExponent) [[unlikely]] {
        conditions |= soft::kOverflow;
        return Infinity(negative);
    }
    return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(exponent), hi);
}

[[gnu::always_inline]] inline SoftExtended MulFinite(Unpacked x, Unpacked y, unsigned& conditions) {
    const bool negative = x.negative != y.negative;
    const u128 p = static_cast<u128>(x.significand) * y.significand;
    // The product of the significands lies in [1, 4): its top bit is bit 127 from 2 on, bit 126
    // below. Chosen without a branch.
    const int top = static_cast<int>(p >> 127);
    return RoundAndPack(negative, x.exponent + y.exponent - kBias + top, p << (1 - top), conditions);
}

// The reciprocal of a divisor d with its top bit set, for DivideByReciprocal:
// floor((2^128 - 1) / d) - 2^64.
constexpr std::uint64_t Reciprocal(std::uint64_t d) {
    return static_cast<std::uint64_t>(~u128{0} / d - (u128{1} << 64));
}

// What DivideWide gives, for a divisor d with its top bit set whose reciprocal is at hand: two
// multiplications and a correction instead of a division instruction, whose latency is several
// times that of a multiplication (Möller and Granlund, "Improved division by invariant
// integers", algorithm 4).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): dividend high and low word, then divisor
inline std::uint64_t DivideByReciprocal(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t reciprocal,
                                        std::uint64_t& remainder) {
    const u128 estimate = static_cast<u128>(hi) * reciprocal + ((static_cast<u128>(hi + 1) << 64) | lo);
    auto q = static_cast<std::uint64_t>(estimate >> 64);
    std::uint64_t r = lo - q * d;
    // One too high: the remainder came out above the estimate's lower word.
    const std::uint64_t high = 0 - static_cast<std::uint64_t>(r > static_cast<std::uint64_t>(estimate));
    q += high;
    r += high & d;
    if (r >= d) [[unlikely]] {  // one too low
        r -= d;
        ++q;
    }
    remainder = r;
    return q;
}

// The quotient of finite operands; `divide` gives (hi * 2^64 + lo) / y's significand and the
// remainder, for hi below it.
template <class Divide>
[[gnu::always_inline]] inline SoftExtended DivFiniteWith(Unpacked x, Unpacked y, Divide divide, unsigned& conditions) {
    const bool negative = x.negative != y.negative;
    // The quotient of the significands lies in (1/2, 2). X * 2^(64 - s) / Y, with s = 1 from 1 on
    // and 0 below, has exactly 64 bits, and the dividend's upper word stays below Y: one
    // 128-by-64-bit division, chosen without a branch.
    const int s = x.significand >= y.significand ? 1 : 0;
    const std::uint64_t high = x.significand >> s;
    const std::uint64_t low = (x.significand << 63) & (0 - static_cast<std::uint64_t>(s));
    std::uint64_t r;
    const std::uint64_t q = divide(high, low, r);
    // The 65th bit from the remainder r < Y, 2r >= Y, and whether anything is left after it,
    // 2r - Y != 0 or r != 0: compared with Y - r, so that 2r need not be formed in 65 bits.
    const std::uint64_t complement = y.significand - r;
    const std::uint64_t bit = r >= complement ? 1 : 0;
    const std::uint64_t sticky = (r != 0 && r != complement) ? 1 : 0;
    const u128 m = (static_cast<u128>(q) << 64) | (bit << 63) | sticky;
    return RoundAndPack(negative, x.exponent - y.exponent + kBias - 1 + s, m, conditions);
}

inline SoftExtended DivFinite(Unpacked x, Unpacked y, unsigned& conditions) {
    const std::uint64_t d = y.significand;
    return DivFiniteWith(
        x, y, [d](std::uint64_t hi, std::uint64_t lo, std::uint64_t& r) { return DivideWide(hi, lo, d, r); },
        conditions);
}

// A normal divisor known in advance, with the reciprocal of its significand.
struct Divisor {
    SoftExtended value;
    std::uint64_t reciprocal;
};

constexpr Divisor MakeDivisor(SoftExtended value) { return {value, Reciprocal(value.significand())}; }

// DivFinite by a Divisor: the same quotient and remainder, by DivideByReciprocal.
[[gnu::always_inline]] inline SoftExtended DivFiniteBy(Unpacked x, const Divisor& y, unsigned& conditions) {
    const std::uint64_t d = y.value.significand(), reciprocal = y.reciprocal;
    return DivFiniteWith(
        x, UnpackNormal(y.value),
        [d, reciprocal](std::uint64_t hi, std::uint64_t lo, std::uint64_t& r) {
            return DivideByReciprocal(hi, lo, d, reciprocal, r);
        },
        conditions);
}

inline SoftExtended AddFinite(Unpacked x, Unpacked y, unsigned& conditions) {
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
        std::swap(x, y);
    // Both at the scale of the larger, one bit of headroom for the carry, 63 bits of guard below.
    const u128 a = static_cast<u128>(x.significand) << 63;
    const u128 b = ShiftRightJamming(static_cast<u128>(y.significand) << 63, x.exponent - y.exponent);
    if (x.negative == y.negative) {
        const u128 sum = a + b;
        if ((sum >> 127) != 0)
            return RoundAndPack(x.negative, x.exponent + 1, sum, conditions);
        return RoundAndPack(x.negative, x.exponent, sum << 1, conditions);
    }
    const u128 difference = a - b;
    if (difference == 0)
        return Zero(false);  // x - x is +0 when rounding to nearest
    const int shift = LeadingZeros(difference);
    return RoundAndPack(x.negative, x.exponent + 1 - shift, difference << shift, conditions);
}

}  // namespace soft::finite
