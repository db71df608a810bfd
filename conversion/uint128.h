// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unsigned 128-bit integer of the exact products and quotients of the 80-bit arithmetic, u128.
//
// GCC and Clang have one on 64-bit targets, unsigned __int128, and there u128 is that type.
// Where the compiler has none (32-bit x86) u128 is wide::Uint128: two 64-bit words with
// the operations the library uses, which give the same bits. Defining VESORAN_PORTABLE_UINT128
// (the CMake option of that name) takes the words where the compiler's type exists too, so that
// the whole library can be tested with them on one machine; the tests also compare every
// operation of the two on random and boundary operands. This file is the one place that chooses.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

namespace wide {

// (high * 2^64 + low) / divisor and its remainder, for high < divisor, so that the quotient fits
// in a word: long division by the divisor's two 32-bit halves (Knuth's algorithm D with two
// digits), each quotient digit estimated from the divisor's upper half and corrected down at
// most twice.
constexpr std::uint64_t DivideWords(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                    std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32, kDigit = kBase - 1;
    // Normalised: the divisor's top bit set, the dividend shifted with it.
    const int s = __builtin_clzll(divisor);
    const std::uint64_t v = divisor << s;
    const std::uint64_t v1 = v >> 32, v0 = v & kDigit;
    const std::uint64_t u32 = (high << s) | (s == 0 ? 0 : low >> (64 - s));
    const std::uint64_t u10 = low << s;
    const std::uint64_t u1 = u10 >> 32, u0 = u10 & kDigit;
    // One quotient digit of (top * 2^32 + next) / v, top < v, and the remainder left.
    const auto digit = [v, v1, v0](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
        std::uint64_t q = top / v1;
        std::uint64_t r = top - q * v1;
        // The estimate is at most two too high: step down while it is beyond a digit or its
        // product with the divisor's lower half shows it too high.
        while (q >= kBase || q * v0 > ((r << 32) | next)) {
            --q;
            r += v1;
            if (r >= kBase)
                break;
        }
        rest = (top << 32) + next - q * v;  // below v: the wrapped terms cancel
        return q;
    };
    std::uint64_t middle = 0, last = 0;
    const std::uint64_t q1 = digit(u32, u1, middle);
    const std::uint64_t q0 = digit(middle, u0, last);
    remainder = last >> s;
    return (q1 << 32) | q0;
}

// Two 64-bit words as one unsigned 128-bit integer, with the operations of unsigned __int128
// that the library uses, modulo 2^128 as there: + - *, shifts by 0 to 127 bits, & | ^ ~,
// comparisons, division and remainder by a 64-bit divisor, and conversions from a word and
// (explicit, keeping the low bits) to one.
class Uint128 {
public:
    constexpr Uint128() = default;
    // Implicit, as a word converts to unsigned __int128.
    constexpr Uint128(std::uint64_t low) : low_(low) {}
    static constexpr Uint128 FromWords(std::uint64_t high, std::uint64_t low) {
        Uint128 n;
        n.high_ = high;
        n.low_ = low;
        return n;
    }

    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    // The low bits, as a conversion of unsigned __int128 to a narrower integer keeps them; not
    // to bool, which would ask whether the whole is zero.
    template <std::integral T>
    requires(!std::same_as<T, bool>) explicit constexpr operator T() const { return static_cast<T>(low_); }

    friend constexpr Uint128 operator+(Uint128 a, Uint128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return FromWords(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr Uint128 operator-(Uint128 a, Uint128 b) {
        return FromWords(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr Uint128 operator*(Uint128 a, Uint128 b) {
        const Uint128 lows = Product(a.low_, b.low_);
        return FromWords(lows.high_ + a.low_ * b.high_ + a.high_ * b.low_, lows.low_);
    }
    friend constexpr Uint128 operator/(Uint128 a, std::uint64_t d) {
        std::uint64_t r = 0;
        const std::uint64_t low = DivideWords(a.high_ % d, a.low_, d, r);
        return FromWords(a.high_ / d, low);
    }
    friend constexpr Uint128 operator%(Uint128 a, std::uint64_t d) {
        std::uint64_t r = 0;
        DivideWords(a.high_ % d, a.low_, d, r);
        return r;
    }

    // By 0 to 127 bits; a word shifted by its width would be undefined, so 0 and 64 on are apart.
    friend constexpr Uint128 operator<<(Uint128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return FromWords(a.low_ << (n - 64), 0);
        return FromWords((a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n);
    }
    friend constexpr Uint128 operator>>(Uint128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return FromWords(0, a.high_ >> (n - 64));
        return FromWords(a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n)));
    }

    friend constexpr Uint128 operator&(Uint128 a, Uint128 b) { return FromWords(a.high_ & b.high_, a.low_ & b.low_); }
    friend constexpr Uint128 operator|(Uint128 a, Uint128 b) { return FromWords(a.high_ | b.high_, a.low_ | b.low_); }
    friend constexpr Uint128 operator^(Uint128 a, Uint128 b) { return FromWords(a.high_ ^ b.high_, a.low_ ^ b.low_); }
    friend constexpr Uint128 operator~(Uint128 a) { return FromWords(~a.high_, ~a.low_); }

    constexpr Uint128& operator+=(Uint128 b) { return *this = *this + b; }
    constexpr Uint128& operator-=(Uint128 b) { return *this = *this - b; }

    // Member by member, the high word first: as numbers.
    friend constexpr bool operator==(const Uint128&, const Uint128&) = default;
    friend constexpr std::strong_ordering operator<=>(const Uint128&, const Uint128&) = default;

private:
    // The full product of two words, from the four products of their 32-bit halves.
    static constexpr Uint128 Product(std::uint64_t a, std::uint64_t b) {
        constexpr std::uint64_t kHalf = 0xFFFFFFFFull;
        const std::uint64_t a1 = a >> 32, a0 = a & kHalf, b1 = b >> 32, b0 = b & kHalf;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & kHalf) + (p10 & kHalf);  // below 3 * 2^32
        return FromWords(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kHalf));
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)
// The compilers' own type; __extension__ marks it as not standard C++.
__extension__ typedef unsigned __int128 Builtin;
template <typename T>
concept Unsigned128 = std::same_as<T, Uint128> || std::same_as<T, Builtin>;
#else
template <typename T>
concept Unsigned128 = std::same_as<T, Uint128>;
#endif

// The number of zero bits above the highest one of a nonzero value, from its two words.
template <Unsigned128 T>
constexpr int LeadingZeros(T m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<std::uint64_t>(m));
}

}  // namespace wide

#if defined(__SIZEOF_INT128__) && !defined(VESORAN_PORTABLE_UINT128)
#define VESORAN_BUILTIN_UINT128 1
using u128 = wide::Builtin;
#else
#define VESORAN_BUILTIN_UINT128 0
using u128 = wide::Uint128;
#endif

namespace wide {

// (high * 2^64 + low) / divisor and its remainder, for high < divisor: one instruction on
// x86-64, which gives the same as DivideWords.
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                std::uint64_t& remainder) {
#if VESORAN_BUILTIN_UINT128 && defined(__x86_64__)
    std::uint64_t q, r;
    asm("divq %4" : "=a"(q), "=d"(r) : "a"(low), "d"(high), "rm"(divisor) : "cc");
    remainder = r;
    return q;
#else
    return DivideWords(high, low, divisor, remainder);
#endif
}

}  // namespace wide
