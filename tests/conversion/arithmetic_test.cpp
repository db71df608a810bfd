// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The checked operations: which condition raises which error, and which raise nothing.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "bits.h"
#include "extended.h"
#include "scale.h"
#include "seed.h"

namespace {

const Extended kMax = std::numeric_limits<Extended>::max();
const Extended kMin = std::numeric_limits<Extended>::min();
const Extended kInf = std::numeric_limits<Extended>::infinity();

TEST(CheckedArithmetic, OverflowRaisesEOverflow) {
    EXPECT_THROW(ext::CheckedMul(kMax, 2), EOverflow);
    EXPECT_THROW(ext::CheckedDiv(kMax, X80(0.5)), EOverflow);
    EXPECT_THROW(ext::CheckedAdd(kMax, kMax), EOverflow);
    try {
        ext::CheckedMul(kMax, 2);
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

TEST(CheckedArithmetic, OverflowIsDecidedAfterRounding) {
    // Below half an ulp past the largest value the sum rounds back to it: no overflow. At half
    // an ulp it is a tie, and the largest value is odd, so it rounds up: overflow.
    const Extended quarterUlp = Bits(false, 0x7FFE - 65, soft::kIntegerBit);
    const Extended halfUlp = Bits(false, 0x7FFE - 64, soft::kIntegerBit);
    EXPECT_BITS(ext::CheckedAdd(kMax, quarterUlp), kMax);
    EXPECT_THROW(ext::CheckedAdd(kMax, halfUlp), EOverflow);
}

TEST(CheckedArithmetic, DivisionByZeroAndInvalidOperations) {
    EXPECT_THROW(ext::CheckedDiv(1, 0), EZeroDivide);
    EXPECT_THROW(ext::CheckedDiv(-1, -X80(0.0)), EZeroDivide);
    EXPECT_THROW(ext::CheckedDiv(0, 0), EInvalidOp);
    EXPECT_THROW(ext::CheckedMul(0, kInf), EInvalidOp);
    EXPECT_THROW(ext::CheckedAdd(kInf, -kInf), EInvalidOp);
    try {
        ext::CheckedDiv(1, 0);
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        ext::CheckedDiv(0, 0);
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

TEST(CheckedArithmetic, UnderflowDenormalsAndInexactRaiseNothing) {
    EXPECT_NO_THROW(ext::CheckedDiv(kMin, X80(1e10)));
    EXPECT_NO_THROW(ext::CheckedMul(std::numeric_limits<Extended>::denorm_min(), X80(0.5)));
    EXPECT_NO_THROW(ext::CheckedDiv(1, 3));
    EXPECT_BITS(ext::CheckedMul(std::numeric_limits<Extended>::denorm_min(), X80(0.5)), Bits(false, 0, 0))
        << "the smallest subnormal halved is a tie, to even: zero";
}

TEST(CheckedArithmetic, InfinityOperandsPassThroughLikeTheProcessor) {
    EXPECT_BITS(ext::CheckedMul(kInf, 2), kInf);
    EXPECT_BITS(ext::CheckedDiv(kInf, 0), kInf);
}

// ---- Division by a divisor known in advance -------------------------------------------------
//
// It estimates the quotient of the significands with the divisor's inverse and makes the
// estimate exact only near a rounding boundary: the bound on the estimate's error, and the
// results next to the boundaries, which random operands all but never reach, are checked here.

using soft::finite::Divisor;
using soft::finite::MakeDivisor;

SoftExtended Normal(std::uint64_t significand, std::uint16_t exponent = 16383) {
    return SoftExtended::FromBits(false, exponent, significand);
}

// The inverse of an odd d modulo 2^64 (Newton's iteration, each step doubling the bits).
std::uint64_t InverseModulo(std::uint64_t d) {
    std::uint64_t x = d;  // right to 3 bits for odd d
    for (int i = 0; i < 5; ++i)
        x *= 2 - d * x;
    return x;
}

// a / d by the known divisor and by the general division: the same bits and conditions.
void ExpectSameQuotient(SoftExtended x, const Divisor& d) {
    unsigned c1 = 0, c2 = 0;
    const SoftExtended q1 = soft::Div(x, d.value, c1), q2 = ext::DivBy(x, d, c2);
    ASSERT_EQ(Hex(q1), Hex(q2)) << Hex(x) << " / " << Hex(d.value);
    ASSERT_EQ(c1, c2) << Hex(x) << " / " << Hex(d.value);
}

std::vector<Divisor> TheDivisors(std::mt19937_64& random) {
    std::vector<Divisor> divisors;
    divisors.insert(divisors.end(), scale::kSmallDivisors.begin(), scale::kSmallDivisors.end());
    divisors.insert(divisors.end(), scale::kBy32Divisors.begin(), scale::kBy32Divisors.end());
    divisors.insert(divisors.end(), scale::kBy512Divisors.begin(), scale::kBy512Divisors.end());
    for (const std::uint64_t d : {kIntegerBit, ~std::uint64_t{0}, kIntegerBit | 1})
        divisors.push_back(MakeDivisor(Normal(d)));
    for (int i = 0; i < 200; ++i)
        divisors.push_back(MakeDivisor(Normal(random() | kIntegerBit)));
    return divisors;
}

TEST(DivisionByAKnownDivisor, TheEstimateLiesBelowTheQuotientByLessThanThreeUnits) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    std::vector<std::uint64_t> significands = {kIntegerBit, kIntegerBit | 1, ~std::uint64_t{0}, ~std::uint64_t{0} - 1};
    for (int i = 0; i < 2000; ++i)
        significands.push_back(random() | kIntegerBit);
    for (const std::uint64_t d : significands) {
        const soft::finite::Inverse inverse = soft::finite::InverseOf(d);
        for (const std::uint64_t a : significands) {
            // a * 2^128 / d exactly, a word at a time: whole part (a / d) * 2^128 + q1 * 2^64 + q0,
            // remainder r0.
            std::uint64_t r1 = 0, r0 = 0;
            const std::uint64_t q1 = wide::DivideWide(a % d, 0, d, r1);
            const std::uint64_t q0 = wide::DivideWide(r1, 0, d, r0);
            const u128 exact = (static_cast<u128>(q1) << 64) | q0;
            const soft::finite::QuotientEstimate e = soft::finite::EstimateQuotient(a, inverse);
            const u128 estimate = (static_cast<u128>(e.whole) << 64) + e.fraction;  // its lower 128 bits
            ASSERT_EQ((e.carry ? 1u : 0u) + (estimate > exact ? 1u : 0u), a / d)
                << std::hex << a << " / " << d << ", seed " << std::dec << seed;
            // The true quotient minus the estimate, (exact - estimate) + r0 / d, in (0, 3).
            const u128 below = exact - estimate;
            ASSERT_TRUE(below <= 2) << std::hex << a << " / " << d;
            ASSERT_TRUE(below > 0 || r0 != 0) << std::hex << a << " / " << d;
        }
    }
}

TEST(DivisionByAKnownDivisor, GivesWhatTheDivisionGivesOnRandomOperands) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    for (const Divisor& d : TheDivisors(random))
        for (int i = 0; i < 1000; ++i)
            ASSERT_NO_FATAL_FAILURE(ExpectSameQuotient(Normal(random() | kIntegerBit), d)) << "seed " << seed;
}

// Quotients that are exact: the estimate falls just short of a whole number.
TEST(DivisionByAKnownDivisor, GivesWhatTheDivisionGivesOnExactQuotients) {
    for (std::size_t i = 0; i < 28; ++i)  // the powers of ten held exactly, 10^0 to 10^27
        for (std::size_t k = 0; k <= i; ++k)
            ASSERT_NO_FATAL_FAILURE(
                ExpectSameQuotient(Normal(scale::kSmall[i].significand()), scale::kSmallDivisors[k]));
    std::mt19937_64 random(testsupport::TestSeed(20261222));
    for (const Divisor& d : TheDivisors(random))
        ASSERT_NO_FATAL_FAILURE(ExpectSameQuotient(Normal(d.value.significand()), d));  // a / a
    const Divisor sixteen = MakeDivisor(Normal(kIntegerBit, 16383 + 4));
    for (int i = 0; i < 1000; ++i)
        ASSERT_NO_FATAL_FAILURE(ExpectSameQuotient(Normal(random() | kIntegerBit), sixteen));
}

// Quotients a few units of 2^-64 from a whole number or from one half, on either side: made for
// an odd divisor d by solving a * 2^64 = f * d + t (or a * 2^65 = f * d + t, f odd, for a half)
// for a small t, with f the inverse of d times -t modulo a power of two.
TEST(DivisionByAKnownDivisor, GivesWhatTheDivisionGivesNextToTheRoundingBoundaries) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    int made = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t d = random() | kIntegerBit | 1;
        const Divisor divisor = MakeDivisor(Normal(d));
        const auto t = static_cast<std::int64_t>(random() % 17) - 8;  // -8 to 8
        const bool half = (i & 1) != 0;
        if (half && t % 2 == 0)
            continue;  // f * d + t must be even to be a * 2^65 with f odd
        // f modulo 2^64; its 65th bit, for a half, makes f * d + t a multiple of 2^65.
        const std::uint64_t f = (0 - static_cast<std::uint64_t>(t)) * InverseModulo(d);
        const u128 fd = static_cast<u128>(f) * d;
        const u128 product = t >= 0 ? fd + static_cast<std::uint64_t>(t) : fd - static_cast<std::uint64_t>(-t);
        std::uint64_t a = 0;
        if (!half) {
            a = static_cast<std::uint64_t>(product >> 64);  // a * 2^64 = f * d + t
        } else {
            // f * d + t is 0 modulo 2^64; with 2^64 added to f, d * 2^64 more, 0 modulo 2^65.
            const bool addHigh = (static_cast<std::uint64_t>(product >> 64) & 1) != 0;
            a = static_cast<std::uint64_t>(product >> 65) + (addHigh ? (d >> 1) + 1 : 0);
            if (addHigh && a < (d >> 1))
                continue;  // the sum passed 2^64
        }
        if ((a & kIntegerBit) == 0)
            continue;  // not a significand
        ++made;
        ASSERT_NO_FATAL_FAILURE(ExpectSameQuotient(Normal(a), divisor)) << "t " << t << ", seed " << seed;
    }
    EXPECT_GT(made, 2000);
}

// The whole operation, on values of every kind (zeros, subnormals, infinities, NaNs among them).
TEST(DivisionByAKnownDivisor, GivesWhatTheDivisionGivesOnEveryKindOfValue) {
    std::mt19937_64 random(testsupport::TestSeed(20261222));
    for (const Divisor& d : scale::kBy512Divisors) {
        for (int i = 0; i < 20000; ++i) {
            const auto exponent = static_cast<std::uint16_t>(random() % 0x8000);
            const SoftExtended a = SoftExtended::FromBits(random() & 1, exponent, random() | (i % 3 ? kIntegerBit : 0));
            ASSERT_NO_FATAL_FAILURE(ExpectSameQuotient(a, d));
        }
    }
}

}  // namespace
