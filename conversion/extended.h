// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one module through which all arithmetic on mass values goes, over one arithmetic:
// SoftExtended, the 80-bit extended format computed in software (soft_extended.h), on every
// processor. It rounds as the x87 does, bit for bit, and reports the conditions the x87 would
// raise; nothing here reads or writes the processor's floating-point control word or flags.
//
// Plain operations round to 64 significand bits, to nearest with ties to even, with every
// condition masked: an overflow gives an infinity, an invalid operation a NaN. Checked operations
// do the same and then look at the conditions of that one operation: an overflow throws
// EOverflow, a division by zero EZeroDivide and an invalid operation EInvalidOp, before the result
// is used. Underflow, denormal operands and inexact results raise nothing. As the conditions
// belong to the operation, nothing is left over after an error.
//
// The integer short paths belong to this module too; each gives the bits the general operations
// give, and the tests and the fuzz target check that it does: writing's one division that drops a
// nineteenth digit with rounding and rounds to fifteen (Decide, write.cpp), RoundToUnsigned
// below, and the division by a divisor known in advance through the inverse of its significand
// (DivBy, soft_finite.h).
//
// Values cross the library's interface (Extended: the x87's long double on x86) exactly, by
// their bits, through FromExtended and ToExtended.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "conversion.h"
#include "soft_extended.h"
#include "soft_finite.h"

namespace ext {

// The fields of an 80-bit value.
struct Parts {
    bool negative = false;
    std::uint16_t exponent = 0;     // biased by 16383; 0 for zero and subnormals, 32767 for INF/NAN
    std::uint64_t significand = 0;  // with the explicit integer bit at bit 63
    friend bool operator==(const Parts&, const Parts&) = default;
};

constexpr Parts Decompose(SoftExtended x) { return {x.negative(), x.exponent(), x.significand()}; }
constexpr SoftExtended Compose(Parts p) { return SoftExtended::FromBits(p.negative, p.exponent, p.significand); }

// ---- Crossing the interface ---------------------------------------------------------------

#if VESORAN_EXTENDED_IN_SOFTWARE
inline SoftExtended FromExtended(Extended x) { return x; }
constexpr Extended ToExtended(SoftExtended x) { return x; }
#else
// The memory layout of an x87 value: significand, then sign and exponent, then padding, to 16
// bytes on x86-64 and 12 on 32-bit x86. Packed, as 32-bit Windows aligns a struct with a 64-bit
// member to 8 bytes, which would round its size up to 16.
struct [[gnu::packed]] Layout {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[(sizeof(Extended) - 10) / 2];
};
static_assert(sizeof(Layout) == sizeof(Extended));

inline SoftExtended FromExtended(Extended x) {
    // Two narrow loads rather than one 16-byte copy: a load that spans the 10 bytes an x87
    // store wrote cannot be forwarded from the store and waits for it to reach the cache.
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof(Extended));
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return SoftExtended::FromBits((signAndExponent & 0x8000) != 0, signAndExponent & 0x7FFF, significand);
}

constexpr Extended ToExtended(SoftExtended x) {
    return std::bit_cast<Extended>(
        Layout{x.significand(), static_cast<std::uint16_t>((x.negative() ? 0x8000 : 0) | x.exponent()), {}});
}
#endif

// ---- Plain operations ---------------------------------------------------------------------

inline SoftExtended FromUnsigned(std::uint64_t n) { return SoftExtended(n); }

inline bool IsNaN(SoftExtended x) { return soft::IsNaN(x); }
inline bool IsInf(SoftExtended x) { return soft::IsInf(x); }
inline bool IsFinite(SoftExtended x) { return soft::IsFinite(x); }
inline bool IsZero(SoftExtended x) { return soft::IsZero(x); }

// Each rounded once; the conditions raised are OR-ed into `conditions`. Two normal operands, the
// case of nearly every operation here, take the inline part of soft::Mul, soft::Div and
// soft::Add (soft_finite.h); the rest takes those functions whole (soft::finite::Operate).
[[gnu::always_inline]] inline SoftExtended Mul(SoftExtended a, SoftExtended b, unsigned& conditions) {
    return soft::finite::Operate<soft::finite::MulFinite, soft::Mul>(a, b, conditions);
}
[[gnu::always_inline]] inline SoftExtended Div(SoftExtended a, SoftExtended b, unsigned& conditions) {
    return soft::finite::Operate<soft::finite::DivFinite, soft::Div>(a, b, conditions);
}
// a / d for a divisor known in advance (soft::finite::Divisor), as Div computes it.
[[gnu::always_inline]] inline SoftExtended DivBy(SoftExtended a, const soft::finite::Divisor& d, unsigned& conditions) {
    return soft::finite::Operate<soft::finite::DivFiniteBy, soft::Div>(a, d.value, conditions, d.inverse);
}
[[gnu::always_inline]] inline SoftExtended Add(SoftExtended a, SoftExtended b, unsigned& conditions) {
    return soft::finite::Operate<soft::finite::AddFinite, soft::Add>(a, b, conditions);
}
inline SoftExtended Neg(SoftExtended a) { return soft::Neg(a); }
inline SoftExtended Abs(SoftExtended a) { return soft::Abs(a); }

// The integer nearest to a, ties to even, for 0 <= a < 2^64: what rounding to an integer
// (soft::RoundToInteger) and then soft::ToUnsigned give, done on the significand at once.
inline std::uint64_t RoundToUnsigned(SoftExtended a) {
    const int e = a.exponent() - soft::kBias;  // a = significand * 2^(e - 63)
    if (e >= 63)
        return a.significand();
    if (e < -1)
        return 0;                                                     // below one half
    return soft::finite::ShiftRightRounded(a.significand(), 63 - e);  // 1 to 64 bits after the point
}

// ---- Checked operations -------------------------------------------------------------------

// Throws the error of the first condition the x87 would trap on: an invalid operation, a
// division by zero, an overflow (an operation raises at most one of them).
[[noreturn]] void Raise(unsigned conditions);

inline void Check(unsigned conditions) {
    if ((conditions & (soft::kInvalid | soft::kZeroDivide | soft::kOverflow)) != 0) [[unlikely]]
        Raise(conditions);
}

// One operation, given the conditions to raise into, then the check of what it raised. Always
// inline, as the operations are: otherwise each step of a recompute would become a call.
template <class Operation>
[[gnu::always_inline]] inline SoftExtended Checked(Operation operation) {
    unsigned conditions = 0;
    const SoftExtended r = operation(conditions);
    Check(conditions);
    return r;
}

inline SoftExtended CheckedMul(SoftExtended a, SoftExtended b) {
    return Checked([=](unsigned& c) { return Mul(a, b, c); });
}
inline SoftExtended CheckedDiv(SoftExtended a, SoftExtended b) {
    return Checked([=](unsigned& c) { return Div(a, b, c); });
}
inline SoftExtended CheckedDivBy(SoftExtended a, const soft::finite::Divisor& d) {
    return Checked([a, &d](unsigned& c) { return DivBy(a, d, c); });
}
inline SoftExtended CheckedAdd(SoftExtended a, SoftExtended b) {
    return Checked([=](unsigned& c) { return Add(a, b, c); });
}
// A double widened, exactly; a signalling NaN is an invalid operand.
inline SoftExtended CheckedFromDouble(double d) {
    return Checked([d](unsigned& c) { return soft::FromDouble(d, c); });
}

}  // namespace ext
