// The one module through which all arithmetic on mass values goes.
//
// Plain operations round to 64 significand bits, to nearest with ties to even, with every
// floating-point exception masked: an overflow gives an infinity, an invalid operation a NaN.
// Checked operations do the same and then look at the result: an overflow throws EOverflow, a
// division by zero EZeroDivide and an invalid operation EInvalidOp, at that operation and before
// its result is used. Underflow, denormal operands and inexact results raise nothing.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "conversion.h"

namespace ext {

// The fields of an 80-bit value.
struct Parts {
    bool negative = false;
    std::uint16_t exponent = 0;     // biased by 16383; 0 for zero and subnormals, 32767 for INF/NAN
    std::uint64_t significand = 0;  // with the explicit integer bit at bit 63
    friend bool operator==(const Parts&, const Parts&) = default;
};

constexpr int kExponentBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

#if !VESORAN_EXTENDED_IN_SOFTWARE
// The memory layout of an x87 value: significand, then sign and exponent, then padding.
struct Layout {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[(sizeof(Extended) - 10) / 2];
};
static_assert(sizeof(Layout) == sizeof(Extended));

inline Parts Decompose(Extended x) {
    // Two narrow loads rather than one 16-byte copy: a load that spans the 10 bytes an x87
    // store wrote cannot be forwarded from the store and waits for it to reach the cache.
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof(Extended));
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return {(signAndExponent & 0x8000) != 0, static_cast<std::uint16_t>(signAndExponent & 0x7FFF), significand};
}

constexpr Extended Compose(Parts p) {
    return std::bit_cast<Extended>(
        Layout{p.significand, static_cast<std::uint16_t>((p.negative ? 0x8000 : 0) | (p.exponent & 0x7FFF)), {}});
}

// Exact conversions.
inline Extended FromUnsigned(std::uint64_t n) { return static_cast<Extended>(n); }
inline Extended FromDouble(double d) { return static_cast<Extended>(d); }

// Classification.
inline bool IsNaN(Extended x) { return x != x; }
inline bool IsInf(Extended x) { return __builtin_isinf(x); }
inline bool IsFinite(Extended x) { return !IsNaN(x) && !IsInf(x); }
inline bool IsZero(Extended x) { return x == 0; }

// Plain operations.
inline Extended Mul(Extended a, Extended b) { return a * b; }
inline Extended Div(Extended a, Extended b) { return a / b; }
inline Extended Add(Extended a, Extended b) { return a + b; }
inline Extended Neg(Extended a) { return -a; }
inline Extended Abs(Extended a) { return __builtin_fabsl(a); }
inline bool Less(Extended a, Extended b) { return a < b; }

// Rounds to the nearest integer, ties to even (the x87's frndint under its rounding mode).
inline Extended RoundToInteger(Extended a) { return __builtin_rintl(a); }

#else
// The software type: the same operations, computed by SoftExtended. The conditions it reports
// are not needed here: the checked operations below decide from the operands and the result,
// which are the x87's bit for bit, so both types raise the same errors at the same operation.

inline Parts Decompose(Extended x) { return {x.negative(), x.exponent(), x.significand()}; }
constexpr Extended Compose(Parts p) { return SoftExtended::FromBits(p.negative, p.exponent, p.significand); }

inline Extended FromUnsigned(std::uint64_t n) { return soft::FromUnsigned(n); }
inline Extended FromDouble(double d) {
    unsigned conditions = 0;
    return soft::FromDouble(d, conditions);
}

inline bool IsNaN(Extended x) { return soft::IsNaN(x); }
inline bool IsInf(Extended x) { return soft::IsInf(x); }
inline bool IsFinite(Extended x) { return soft::IsFinite(x); }
inline bool IsZero(Extended x) { return soft::IsZero(x); }

inline Extended Mul(Extended a, Extended b) {
    unsigned conditions = 0;
    return soft::Mul(a, b, conditions);
}
inline Extended Div(Extended a, Extended b) {
    unsigned conditions = 0;
    return soft::Div(a, b, conditions);
}
inline Extended Add(Extended a, Extended b) {
    unsigned conditions = 0;
    return soft::Add(a, b, conditions);
}
inline Extended Neg(Extended a) { return soft::Neg(a); }
inline Extended Abs(Extended a) { return soft::Abs(a); }
inline bool Less(Extended a, Extended b) { return soft::Less(a, b); }

inline Extended RoundToInteger(Extended a) {
    unsigned conditions = 0;
    return soft::RoundToInteger(a, conditions);
}

#endif

// An integral value from 0 up to 2^64 - 1 as an integer. Read from the bits, so that no
// conversion instruction (and no change of the rounding mode) is needed.
inline std::uint64_t ToUnsigned(Extended integral) {
    const Parts p = Decompose(integral);
    if (p.exponent < kExponentBias)
        return 0;
    const int shift = 63 - (p.exponent - kExponentBias);
    return shift <= 0 ? p.significand : p.significand >> shift;
}

// The integer nearest to a, ties to even, for 0 <= a < 2^64: RoundToInteger then ToUnsigned in
// one step. The x87 stores an integer rounded by its rounding mode (to nearest here); from 2^63
// on, where every value is an integer already, 2^63 is taken off first, exactly.
inline std::uint64_t RoundToUnsigned(Extended a) {
#if VESORAN_EXTENDED_IN_SOFTWARE
    return ToUnsigned(RoundToInteger(a));
#else
    constexpr Extended kTwo63 = 9223372036854775808.0L;
    const bool high = !(a < kTwo63);
    if (high)
        a -= kTwo63;
    std::int64_t n;
    asm("fistpll %0" : "=m"(n) : "t"(a) : "st");
    return static_cast<std::uint64_t>(n) + (high ? kIntegerBit : 0);
#endif
}

// Checked operations.
inline Extended CheckedMul(Extended a, Extended b) {
    const Extended r = Mul(a, b);
    if (IsFinite(r)) [[likely]]
        return r;
    if (IsNaN(r) && !IsNaN(a) && !IsNaN(b))
        throw EInvalidOp();  // zero times infinity
    if (IsInf(r) && IsFinite(a) && IsFinite(b))
        throw EOverflow();
    return r;
}

inline Extended CheckedDiv(Extended a, Extended b) {
    if (IsZero(b) && !IsNaN(a)) {
        if (IsZero(a))
            throw EInvalidOp();  // 0 / 0
        if (IsFinite(a))
            throw EZeroDivide();
    }
    const Extended r = Div(a, b);
    if (IsFinite(r)) [[likely]]
        return r;
    if (IsNaN(r) && !IsNaN(a) && !IsNaN(b))
        throw EInvalidOp();  // infinity / infinity
    if (IsInf(r) && IsFinite(a) && IsFinite(b))
        throw EOverflow();
    return r;
}

inline Extended CheckedAdd(Extended a, Extended b) {
    const Extended r = Add(a, b);
    if (IsFinite(r)) [[likely]]
        return r;
    if (IsNaN(r) && !IsNaN(a) && !IsNaN(b))
        throw EInvalidOp();  // infinity minus infinity
    if (IsInf(r) && IsFinite(a) && IsFinite(b))
        throw EOverflow();
    return r;
}

}  // namespace ext
