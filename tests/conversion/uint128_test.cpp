// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 128-bit integer in two words (wide::Uint128, which u128 is where the compiler has no
// 128-bit integer) against the compiler's unsigned __int128: every operation the library uses,
// on boundary rows and on seeded random operands of the shapes that carries, borrows and the
// division's corrections need. Each operation is written once, as a generic lambda, and run on
// both types. Built only where the compiler has unsigned __int128.
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "seed.h"
#include "uint128.h"

namespace {

using wide::Builtin;
using wide::Uint128;

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

constexpr Builtin W(std::uint64_t high, std::uint64_t low) { return (static_cast<Builtin>(high) << 64) | low; }
Uint128 Words(Builtin n) {
    return Uint128::FromWords(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n));
}

std::string Hex(std::uint64_t high, std::uint64_t low) {
    char text[40];
    std::snprintf(text, sizeof text, "%016llX:%016llX", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}
std::string Hex(Builtin n) { return Hex(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n)); }
std::string Hex(Uint128 n) { return Hex(n.high(), n.low()); }

// Every binary operation on a and b, as the library writes them, each on both types.
testing::AssertionResult SameArithmetic(Builtin a, Builtin b) {
    const auto same = [&](const char* name, auto op) -> testing::AssertionResult {
        const Builtin expected = op(a, b);
        const Uint128 words = op(Words(a), Words(b));
        if (Hex(words) == Hex(expected))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << Hex(a) << " " << name << " " << Hex(b) << ": " << Hex(words) << ", not " << Hex(expected);
    };
    const auto compared = [&](const char* name, auto op) -> testing::AssertionResult {
        if (op(Words(a), Words(b)) == op(a, b))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << Hex(a) << " " << name << " " << Hex(b) << " differs";
    };
    for (const testing::AssertionResult& r : {
             same("+", [](auto x, auto y) { return x + y; }),
             same("-", [](auto x, auto y) { return x - y; }),
             same("*", [](auto x, auto y) { return x * y; }),
             same("&", [](auto x, auto y) { return x & y; }),
             same("|", [](auto x, auto y) { return x | y; }),
             same("^", [](auto x, auto y) { return x ^ y; }),
             same("~", [](auto x, auto) { return ~x; }),
             same("+=", [](auto x, auto y) { return x += y; }),
             same("-=", [](auto x, auto y) { return x -= y; }),
             // The products of the library: a word by a word, and by a small constant.
             same("word * word",
                  [](auto x, auto y) {
                      using T = decltype(x);
                      return static_cast<T>(static_cast<std::uint64_t>(x)) * static_cast<std::uint64_t>(y);
                  }),
             same("* 10", [](auto x, auto) { return x * 10; }),
             compared("==", [](auto x, auto y) { return x == y; }),
             compared("!=", [](auto x, auto y) { return x != y; }),
             compared("<", [](auto x, auto y) { return x < y; }),
             compared("<=", [](auto x, auto y) { return x <= y; }),
             compared(">", [](auto x, auto y) { return x > y; }),
             compared(">=", [](auto x, auto y) { return x >= y; }),
             compared("<=>", [](auto x, auto y) { return x <=> y; }),
             compared("!= 0", [](auto x, auto) { return x != 0; }),
             compared("to a word", [](auto x, auto) { return static_cast<std::uint64_t>(x); }),
             compared("to int", [](auto x, auto) { return static_cast<int>(x); }),
         }) {
        if (!r)
            return r;
    }
    if (a != 0 && wide::LeadingZeros(Words(a)) != wide::LeadingZeros(a))
        return testing::AssertionFailure() << "leading zeros of " << Hex(a) << ": " << wide::LeadingZeros(Words(a))
                                           << ", not " << wide::LeadingZeros(a);
    return testing::AssertionSuccess();
}

testing::AssertionResult SameShifts(Builtin a, int n) {
    if (Hex(Words(a) << n) != Hex(a << n))
        return testing::AssertionFailure() << Hex(a) << " << " << n << ": " << Hex(Words(a) << n);
    if (Hex(Words(a) >> n) != Hex(a >> n))
        return testing::AssertionFailure() << Hex(a) << " >> " << n << ": " << Hex(Words(a) >> n);
    return testing::AssertionSuccess();
}

// The division of the whole value by a word (quotient of up to 128 bits), its remainder, and the
// division of a two-word dividend whose high word lies below the divisor, in words and by
// DivideWide (on x86-64 one instruction).
testing::AssertionResult SameDivision(Builtin a, std::uint64_t d) {
    const std::string what = Hex(a) + " by " + Hex(0, d);
    if (Hex(Words(a) / d) != Hex(a / d))
        return testing::AssertionFailure() << what << ": quotient " << Hex(Words(a) / d);
    if (Hex(Words(a) % d) != Hex(a % d))
        return testing::AssertionFailure() << what << ": remainder " << Hex(Words(a) % d);
    const std::uint64_t high = static_cast<std::uint64_t>(a >> 64) % d, low = static_cast<std::uint64_t>(a);
    const Builtin n = W(high, low);
    std::uint64_t r = 0;
    const std::uint64_t q = wide::DivideWords(high, low, d, r);
    if (q != static_cast<std::uint64_t>(n / d) || r != static_cast<std::uint64_t>(n % d))
        return testing::AssertionFailure() << Hex(n) << " by " << Hex(0, d) << ": DivideWords " << Hex(q, r);
    std::uint64_t r2 = 0;
    const std::uint64_t q2 = wide::DivideWide(high, low, d, r2);
    if (q2 != q || r2 != r)
        return testing::AssertionFailure() << Hex(n) << " by " << Hex(0, d) << ": DivideWide " << Hex(q2, r2);
    return testing::AssertionSuccess();
}

struct PairRow {
    Builtin a, b;
    const char* why;
};

const PairRow kPairs[] = {
    {W(0, kOnes), 1, "the low word's carry goes into the high word"},
    {W(kOnes, kOnes), 1, "the sum wraps past 2^128 to zero"},
    {0, 1, "the borrow runs through both words: all ones"},
    {W(1, 0), 1, "the borrow comes from the high word alone"},
    {W(5, 0), W(4, kOnes), "the high word decides the order against a larger low word"},
    {W(7, 9), W(7, 9), "equal: neither is less"},
    {W(7, 9), W(7, 8), "equal high words: the low word decides"},
    {kOnes, kOnes, "the largest product of two words, (2^64 - 1)^2"},
    {0xFFFFFFFFull, 0x100000001ull, "the middle of the halves' products carries into the high word"},
    {0xFFFFFFFF00000000ull, 0xFFFFFFFF00000000ull, "only the upper halves multiply"},
    {W(3, kOnes), W(5, kOnes), "the high words' products wrap off the top"},
    {W(kTop, 0), 2, "a product whose only bit passes 2^128"},
    {W(0, kTop), W(kTop, 0), "the top bit of either word"},
    {W(0x8000000000000001ull, 1), 0, "no leading zeros; a zero operand"},
    {1, W(1, 0), "leading zeros: 127, and 63"},
};

TEST(Uint128, ArithmeticRowsAsTheCompilersType) {
    for (const PairRow& row : kPairs) {
        EXPECT_TRUE(SameArithmetic(row.a, row.b)) << row.why;
        EXPECT_TRUE(SameArithmetic(row.b, row.a)) << row.why << ", swapped";
    }
}

TEST(Uint128, ShiftsByEveryCountAsTheCompilersType) {
    // Bits at both ends of both words, which a shift carries across the boundary or drops off.
    for (const Builtin a : {W(0x8000000000000001ull, 0x8000000000000001ull), W(kOnes, kOnes), Builtin{1},
                            W(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull)})
        for (int n = 0; n < 128; ++n)
            ASSERT_TRUE(SameShifts(a, n));
}

struct DivisionRow {
    Builtin a;
    std::uint64_t d;
    const char* why;
};

const DivisionRow kDivisions[] = {
    {W(kOnes, kOnes), 1, "a divisor of 1 is normalised by 63 bits; the quotient has 128"},
    {W(kOnes, kOnes), kOnes, "the largest divisor needs no normalising"},
    {W(kTop - 1, kOnes), kTop, "a power of two: the remainder is the low bits"},
    {W(kOnes - 1, kOnes), kOnes, "the largest quotient and remainder of two words: 2^64 - 1, 2^64 - 2"},
    {W(0x8000000000000000ull, 0), 0x80000000FFFFFFFFull, "the first digit's estimate two too high"},
    {W(0x80000001ECFC6737ull, 0x130D84F91BF14B09ull), 0x80000001ECFC6738ull, "both digits' estimates two too high"},
    {W(0xFFFFFFFEull, kOnes), 0xFFFFFFFFull, "a divisor of one digit, normalised by 32 bits"},
    {W(0x0000000100000000ull, 0), 0x100000000ull, "the divisor's lower half zero"},
    {W(12345, 67890), 10000000000000000000ull, "10^19, the largest power of ten that reading divides by"},
    {W(0, 5), 7, "a dividend of one word, above the divisor"},
    {W(0, 3), 7, "a dividend below the divisor: quotient 0"},
    {W(6, 0), 7, "the high word one less than the divisor"},
};

TEST(Uint128, DivisionRowsAsTheCompilersType) {
    for (const DivisionRow& row : kDivisions)
        EXPECT_TRUE(SameDivision(row.a, row.d)) << row.why;
}

// Operands of the shapes where word arithmetic goes wrong: any bits, one word, next to a power
// of two, runs of leading zeros in either word, next to all ones.
Builtin Operand(std::mt19937_64& random) {
    const std::uint64_t h = random(), l = random();
    switch (random() % 5) {
        case 0:
            return W(h, l);
        case 1:
            return l;
        case 2:
            return (Builtin{1} << (h % 128)) + (l % 5) - 2;
        case 3:
            return W(h >> (l % 64), l >> (h % 64));
        default:
            return ~W(0, l % 4);
    }
}

std::uint64_t Divisor(std::mt19937_64& random) {
    const std::uint64_t r = random();
    switch (random() % 4) {
        case 0:
            return r | 1;
        case 1:
            return r | kTop;  // normalised already, as the library's significands
        case 2:
            return (r >> (random() % 64)) | 1;
        default:
            return (kTop | (r & 0xFFFFFFFFull)) >> (random() % 64);  // upper half a power of two
    }
}

TEST(Uint128, RandomOperandsAsTheCompilersType) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    for (int i = 0; i < 200000; ++i) {
        const Builtin a = Operand(random), b = Operand(random);
        ASSERT_TRUE(SameArithmetic(a, b)) << "seed " << seed << ", case " << i;
        ASSERT_TRUE(SameShifts(a, static_cast<int>(random() % 128))) << "seed " << seed << ", case " << i;
        ASSERT_TRUE(SameDivision(a, Divisor(random))) << "seed " << seed << ", case " << i;
    }
}

}  // namespace
