// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// X80(0.1): the 80-bit value nearest to a decimal literal, the same on every target. A long
// double literal means that value only where long double is the x87's format; the quadruple
// format rounds it to 113 bits first, and PowerPC's double-double cannot hold most 80-bit values
// at all. So the literal's text is read at compile time, exactly, with integers: digits times a
// power of five, divided where the power is negative, rounded once to 64 significand bits,
// to nearest, ties to even. Where long double is the x87's format the compiler's own literal is
// there to compare with, and a reading that differs from it does not compile.
#pragma once

#include <cfloat>
#include <cstdint>

#include "soft_extended.h"

namespace literal {

// An unsigned integer of up to 400 32-bit limbs, the lowest first: enough for 10^4932 and for
// 5^4950, the divisor of the smallest normal values. A plain array rather than std::array, whose
// checked subscripts would count against Clang's bound on the steps of a constant evaluation.
struct Big {
    static constexpr int kCapacity = 400;
    std::uint32_t limb[kCapacity] = {};  // those from size on are zero
    int size = 0;                        // limbs in use; the highest of them nonzero
};

constexpr void MulAdd(Big& a, std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (int i = 0; i < a.size; ++i) {
        carry += std::uint64_t{a.limb[i]} * factor;
        a.limb[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0) {
        if (a.size == Big::kCapacity)
            throw "literal too large to read";
        a.limb[a.size++] = static_cast<std::uint32_t>(carry);
    }
}

constexpr int BitLength(const Big& a) {
    if (a.size == 0)
        return 0;
    return 32 * a.size - __builtin_clz(a.limb[a.size - 1]);
}

constexpr bool Bit(const Big& a, int i) { return ((a.limb[i / 32] >> (i % 32)) & 1) != 0; }

// Whether any of the bits below bit n is set.
constexpr bool AnyBelow(const Big& a, int n) {
    for (int i = 0; i < n / 32; ++i)
        if (a.limb[i] != 0)
            return true;
    return n % 32 != 0 && (a.limb[n / 32] & ((std::uint32_t{1} << (n % 32)) - 1)) != 0;
}

constexpr void ShiftLeft(Big& a, int n) {
    const int limbs = n / 32, bits = n % 32;
    const int size = a.size + limbs + 1;
    if (size > Big::kCapacity)
        throw "literal too large to read";
    for (int i = size - 1; i >= 0; --i) {
        const int from = i - limbs;
        const std::uint64_t high = from >= 0 && from < a.size ? a.limb[from] : 0;
        const std::uint64_t low = from >= 1 && from - 1 < a.size ? a.limb[from - 1] : 0;
        a.limb[i] = static_cast<std::uint32_t>(((high << 32 | low) << bits) >> 32);
    }
    a.size = size;
    while (a.size > 0 && a.limb[a.size - 1] == 0)
        --a.size;
}

constexpr void ShiftRightOne(Big& a) {
    for (int i = 0; i < a.size; ++i)
        a.limb[i] = (a.limb[i] >> 1) | (i + 1 < a.size ? a.limb[i + 1] << 31 : 0);
    if (a.size > 0 && a.limb[a.size - 1] == 0)
        --a.size;
}

constexpr int Compare(const Big& a, const Big& b) {
    if (a.size != b.size)
        return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i])
            return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

// a - b, for a >= b.
constexpr void Subtract(Big& a, const Big& b) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < a.size; ++i) {
        const std::uint64_t d = std::uint64_t{a.limb[i]} - (i < b.size ? b.limb[i] : 0) - borrow;
        a.limb[i] = static_cast<std::uint32_t>(d);
        borrow = d >> 63;
    }
    while (a.size > 0 && a.limb[a.size - 1] == 0)
        --a.size;
}

// Digits with an optional point and an optional exponent, as a C++ literal without its suffix
// and sign; normal results only.
consteval SoftExtended Decimal(const char* text) {
    Big a;  // the digits, then times 5^exponent where it is positive
    int exponent = 0;
    bool point = false;
    for (; *text != '\0' && *text != 'e' && *text != 'E'; ++text) {
        if (*text == '.') {
            point = true;
        } else if (*text >= '0' && *text <= '9') {
            MulAdd(a, 10, static_cast<std::uint32_t>(*text - '0'));
            exponent -= point ? 1 : 0;
        } else {
            throw "not a decimal literal";
        }
    }
    if (*text != '\0') {
        const bool negative = *++text == '-';
        text += *text == '-' || *text == '+' ? 1 : 0;
        int written = 0;
        for (; *text >= '0' && *text <= '9'; ++text)
            written = written * 10 + (*text - '0');
        exponent += negative ? -written : written;
    }
    if (a.size == 0)
        return SoftExtended();
    // The value is a / b * 2^exponent, with 10^exponent split into its powers of five and two.
    Big b;
    MulAdd(b, 1, 1);
    for (int k = exponent < 0 ? -exponent : exponent; k > 0; k -= 13) {
        std::uint32_t power = 1;
        for (int i = 0; i < (k < 13 ? k : 13); ++i)
            power *= 5;
        MulAdd(exponent < 0 ? b : a, power, 0);
    }
    std::uint64_t significand = 0;
    int biased = soft::kBias + 63 + exponent;
    int half = 0;  // the rest below the significand against half its last unit: -1, 0 or 1
    if (exponent >= 0) {
        // An integer: its top 64 bits, and the bits below them.
        if (BitLength(a) < 65) {
            biased -= 65 - BitLength(a);
            ShiftLeft(a, 65 - BitLength(a));
        }
        const int low = BitLength(a) - 64;  // the significand's lowest bit
        biased += low;
        for (int i = 63; i >= 0; --i)
            significand = (significand << 1) | (Bit(a, low + i) ? 1 : 0);
        half = !Bit(a, low - 1) ? -1 : AnyBelow(a, low - 1) ? 1 : 0;
    } else {
        // Scaled by 2^shift, so that 2^63 <= a / b < 2^64: the quotient is the significand.
        int shift = 63 - BitLength(a) + BitLength(b);
        if (shift >= 0)
            ShiftLeft(a, shift);
        else
            ShiftLeft(b, -shift);
        Big step = b;
        ShiftLeft(step, 63);
        if (Compare(a, step) < 0) {
            ShiftLeft(a, 1);
            ++shift;
        }
        for (int i = 63; i >= 0; --i) {
            if (Compare(a, step) >= 0) {
                Subtract(a, step);
                significand |= std::uint64_t{1} << i;
            }
            if (i > 0)
                ShiftRightOne(step);
        }
        biased -= shift;
        // The remainder a against half the divisor b.
        ShiftLeft(a, 1);
        half = Compare(a, b);
    }
    if (half > 0 || (half == 0 && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = soft::kIntegerBit;
            ++biased;
        }
    }
    if (biased <= 0 || biased >= soft::kTopExponent)
        throw "literal outside the normal range";
    return SoftExtended::FromBits(false, static_cast<std::uint16_t>(biased), significand);
}

#if LDBL_MANT_DIG == 64
// The x87 value of the reading, by exact steps of long double arithmetic, against the compiler's
// literal.
consteval long double Checked(SoftExtended read, long double compilers) {
    long double x = static_cast<long double>(read.significand());
    for (int e = read.exponent() - soft::kBias - 63; e != 0; e += e > 0 ? -1 : 1)
        x = e > 0 ? x * 2 : x / 2;
    if (x != compilers)
        throw "the reading differs from the compiler's literal";
    return compilers;
}
#define X80(decimal) literal::Checked(literal::Decimal(#decimal), decimal##L)
#else
#define X80(decimal) literal::Decimal(#decimal)
#endif

}  // namespace literal
