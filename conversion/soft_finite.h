// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of SoftExtended on finite operands, the part every computation of the library
// runs through: inline, so that reading, writing and the conversion compute without a call.
// soft_extended.cpp builds the whole of each operation (special operands, NaNs) around it.
//
// Every result is rounded by one rule, RoundsUp, which looks at the word of bits dropped after
// the kept ones; ShiftRightJamming and ShiftRightRounded are the one shift that keeps what rounding
// needs of the bits shifted out, and the one shift that rounds, and RoundAndPack the one
// rounding of a 128-bit value to the format.
#pragma once

#include <cstdint>
#include <utility>

#include "soft_extended.h"
#include "uint128.h"

namespace soft::finite {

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

// m shifted right by n bits, with a lowest bit of 1 if any bit shifted out was 1: enough for
// rounding, whose decision lies well above the lowest bit.
inline u128 ShiftRightJamming(u128 m, int n) {
    if (n <= 0)
        return m;
    if (n >= 128)
        return m != 0;
    return (m >> n) | ((m << (128 - n)) != 0);
}

// Whether a significand rounds up by one unit, given the word of bits dropped after it (its top
// bit is worth half a unit): from the half on, by the dropped word's top bit, without a branch, as
// which way a value rounds is as good as random; only at the half exactly, which is rare, to the
// even neighbour. The library's one rounding rule: every other rounding comes here.
[[gnu::always_inline]] inline std::uint64_t RoundsUp(std::uint64_t kept, std::uint64_t dropped) {
    std::uint64_t up = dropped >> 63;
    if (dropped == kIntegerBit) [[unlikely]]
        up = kept & 1;
    return up;
}

// x / 2^n rounded to an integer, to nearest with ties to even, for 0 <= n <= 64: the bits shifted
// out, moved to the top of a word, are the dropped word that RoundsUp looks at. A shift by 64
// (all of x dropped) and one by 0 (nothing dropped) are chosen apart, as a word shifted by its
// width is undefined. Adding the unit cannot overflow: with n = 0 nothing rounds.
[[gnu::always_inline]] inline std::uint64_t ShiftRightRounded(std::uint64_t x, int n) {
    const std::uint64_t kept = n < 64 ? x >> n : 0;
    const std::uint64_t dropped = n > 0 ? x << (64 - n) : 0;
    return kept + RoundsUp(kept, dropped);
}

// RoundAndPack below the normal range: the value is first shifted to the scale of the
// subnormals and rounded there, once (gradual underflow); rounding up to the smallest normal
// gives it its exponent of 1.
inline SoftExtended RoundAndPackSubnormal(bool negative, int exponent, u128 m) {
    m = ShiftRightJamming(m, 1 - exponent);
    auto hi = static_cast<std::uint64_t>(m >> 64);
    const auto lo = static_cast<std::uint64_t>(m);
    std::uint16_t field = 0;
    if (RoundsUp(hi, lo) != 0) {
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
    hi += RoundsUp(hi, lo);
    if (hi == 0) [[unlikely]] {  // all ones rounded up: 2^64, held as 2^63 * 2
        hi = kIntegerBit;
        ++exponent;
    }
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
    // below, and then it is moved up by one. Chosen without a branch, in words: a 128-bit shift
    // by a variable count takes several more steps.
    const auto hi = static_cast<std::uint64_t>(p >> 64), lo = static_cast<std::uint64_t>(p);
    const bool top = (hi >> 63) != 0;
    const std::uint64_t normalHi = top ? hi : (hi << 1) | (lo >> 63), normalLo = top ? lo : lo << 1;
    return RoundAndPack(negative, x.exponent + y.exponent - kBias + (top ? 1 : 0),
                        (static_cast<u128>(normalHi) << 64) | normalLo, conditions);
}

// The 64-bit quotient q of the significands and its remainder r < d, as RoundAndPack takes
// them: the 65th bit from the remainder, 2r >= d, and whether anything is left after it,
// 2r - d != 0 or r != 0, both compared with d - r so that 2r need not be formed in 65 bits.
inline u128 QuotientBits(std::uint64_t q, std::uint64_t r, std::uint64_t d) {
    const std::uint64_t complement = d - r;
    const std::uint64_t bit = r >= complement ? 1 : 0;
    const std::uint64_t sticky = (r != 0 && r != complement) ? 1 : 0;
    return (static_cast<u128>(q) << 64) | (bit << 63) | sticky;
}

inline SoftExtended DivFinite(Unpacked x, Unpacked y, unsigned& conditions) {
    // The quotient of the significands lies in (1/2, 2). X * 2^(64 - s) / Y, with s = 1 from 1 on
    // and 0 below, has exactly 64 bits, and the dividend's upper word stays below Y: one
    // 128-by-64-bit division, chosen without a branch.
    const int s = x.significand >= y.significand ? 1 : 0;
    const std::uint64_t high = x.significand >> s;
    const std::uint64_t low = (x.significand << 63) & (0 - static_cast<std::uint64_t>(s));
    std::uint64_t r;
    const std::uint64_t q = wide::DivideWide(high, low, y.significand, r);
    return RoundAndPack(x.negative != y.negative, x.exponent - y.exponent + kBias - 1 + s,
                        QuotientBits(q, r, y.significand), conditions);
}

// The inverse of a divisor's significand d (top bit set) to 128 bits: floor((2^192 - 1) / d)
// less 2^128, which lies below 2^128.
struct Inverse {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr Inverse InverseOf(std::uint64_t d) {
    // Long division of 2^192 - 1 by d, a word at a time; the first quotient word is 1.
    constexpr std::uint64_t kOnes = ~std::uint64_t{0};
    const u128 first = (static_cast<u128>(kOnes - d) << 64) | kOnes;
    const u128 second = ((first % d) << 64) | kOnes;
    return {static_cast<std::uint64_t>(first / d), static_cast<std::uint64_t>(second / d)};
}

// a * 2^64 / d estimated with the inverse, in units of 2^-64: a * 2^64 + ((a * inverse) >> 64),
// the low product's lower word dropped, as a whole part, carry * 2^64 + whole, and a fraction
// word. The true quotient lies above it by more than 0 and less than 3 units: less than
// 1 + 2^-63 from the inverse's last bit, less than 1 from the dropped word. In words rather than
// 128-bit sums, which the compiler would otherwise keep partly in memory.
struct QuotientEstimate {
    bool carry;
    std::uint64_t whole;
    std::uint64_t fraction;
};

inline QuotientEstimate EstimateQuotient(std::uint64_t a, Inverse inverse) {
    const u128 high = static_cast<u128>(a) * inverse.high;
    const auto low = static_cast<std::uint64_t>((static_cast<u128>(a) * inverse.low) >> 64);
    QuotientEstimate e{};
    const bool carry = __builtin_add_overflow(static_cast<std::uint64_t>(high), low, &e.fraction);
    // The high product's upper word is at most 2^64 - 2, so adding the carry cannot overflow.
    e.carry = __builtin_add_overflow(a, static_cast<std::uint64_t>(high >> 64) + (carry ? 1 : 0), &e.whole);
    return e;
}

// A normal divisor known in advance, with the inverse of its significand.
struct Divisor {
    SoftExtended value;
    Inverse inverse;
};

constexpr Divisor MakeDivisor(SoftExtended value) { return {value, InverseOf(value.significand())}; }

// DivFinite by a Divisor's value y with its inverse: the quotient of the significands from two
// multiplications by the inverse instead of a division instruction, whose latency is several
// times theirs. Unless the estimate's fraction lies within 4 units below a whole number or a
// half, or on one, the true quotient is inexact and lies on the same side of every rounding
// boundary, so the estimate rounds as it does; otherwise its remainder makes it exact, as in
// DivFinite. The window is one-sided because the estimate is never above the true quotient:
// a boundary below the estimate lies below the quotient too, and only one from the estimate up
// to less than 3 units above it can lie between them. (fraction + 4) mod 2^63 < 5 takes the
// fractions from 4 units below a multiple of one half up to it.
[[gnu::always_inline]] inline SoftExtended DivFiniteBy(Unpacked x, Unpacked y, const Inverse& inverse,
                                                       unsigned& conditions) {
    const std::uint64_t a = x.significand, d = y.significand;
    const int s = a >= d ? 1 : 0;  // as in DivFinite: the 64-bit quotient is (a * 2^64 / d) / 2^s
    const QuotientEstimate estimate = EstimateQuotient(a, inverse);
    std::uint64_t q =
        s != 0 ? (estimate.whole >> 1) | (static_cast<std::uint64_t>(estimate.carry) << 63) : estimate.whole;
    u128 m;
    if (((estimate.fraction + 4) & (kIntegerBit - 1)) < 5) [[unlikely]] {
        // q is the quotient or one less; the remainder of a * 2^(64 - s) decides.
        u128 r = ((static_cast<u128>(a) << 64) >> s) - static_cast<u128>(q) * d;
        if (r >= d) {
            ++q;
            r -= d;
        }
        m = QuotientBits(q, static_cast<std::uint64_t>(r), d);
    } else {
        const std::uint64_t bit = s != 0 ? estimate.whole & 1 : estimate.fraction >> 63;
        m = (static_cast<u128>(q) << 64) | (bit << 63) | 1;
    }
    return RoundAndPack(x.negative != y.negative, x.exponent - y.exponent + kBias - 1 + s, m, conditions);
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
    const int shift = wide::LeadingZeros(difference);
    return RoundAndPack(x.negative, x.exponent + 1 - shift, difference << shift, conditions);
}

// The opening of every operation on two operands: two normal operands, the case of nearly every
// operation of the library, take `finite` inline, given any `extra` operands it needs after
// them; any other pair takes `whole`, the whole operation (soft::Mul, soft::Div, soft::Add),
// out of line.
template <auto finite, auto whole, class... Extra>
[[gnu::always_inline]] inline SoftExtended Operate(SoftExtended a, SoftExtended b, unsigned& conditions,
                                                   const Extra&... extra) {
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return finite(UnpackNormal(a), UnpackNormal(b), extra..., conditions);
    return whole(a, b, conditions);
}

}  // namespace soft::finite
