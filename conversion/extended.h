// The one module through which all arithmetic on mass values goes.
//
// Plain operations round to 64 significand bits, to nearest with ties to even, with every
// floating-point exception masked: an overflow gives an infinity, an invalid operation a NaN.
// Checked operations do the same and then look at the result: an overflow throws EOverflow, a
// division by zero EZeroDivide and an invalid operation EInvalidOp, at that operation and before
// its result is used. Underflow, denormal operands and inexact results raise nothing.
#pragma once

#include <cmath>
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

inline Parts Decompose(Extended x) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    Parts p;
    std::memcpy(&p.significand, bytes, 8);
    std::uint16_t top;
    std::memcpy(&top, bytes + 8, 2);
    p.negative = (top & 0x8000) != 0;
    p.exponent = top & 0x7FFF;
    return p;
}

inline Extended Compose(Parts p) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &p.significand, 8);
    const std::uint16_t top = static_cast<std::uint16_t>((p.negative ? 0x8000 : 0) | (p.exponent & 0x7FFF));
    std::memcpy(bytes + 8, &top, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof bytes);
    return x;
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

// An integral value from 0 up to 2^64 - 1 as an integer.
inline std::uint64_t ToUnsigned(Extended integral) { return static_cast<std::uint64_t>(integral); }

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
