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
    EXPECT_THROW(ext::CheckedDiv(kMax, 0.5L), EOverflow);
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
    const Extended quarterUlp = Bits(false, 0x7FFE - 65, ext::kIntegerBit);
    const Extended halfUlp = Bits(false, 0x7FFE - 64, ext::kIntegerBit);
    EXPECT_BITS(ext::CheckedAdd(kMax, quarterUlp), kMax);
    EXPECT_THROW(ext::CheckedAdd(kMax, halfUlp), EOverflow);
}

TEST(CheckedArithmetic, DivisionByZeroAndInvalidOperations) {
    EXPECT_THROW(ext::CheckedDiv(1, 0), EZeroDivide);
    EXPECT_THROW(ext::CheckedDiv(-1, -0.0L), EZeroDivide);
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
    EXPECT_NO_THROW(ext::CheckedDiv(kMin, 1e10L));
    EXPECT_NO_THROW(ext::CheckedMul(std::numeric_limits<Extended>::denorm_min(), 0.5L));
    EXPECT_NO_THROW(ext::CheckedDiv(1, 3));
    EXPECT_BITS(ext::CheckedMul(std::numeric_limits<Extended>::denorm_min(), 0.5L), Bits(false, 0, 0))
        << "the smallest subnormal halved is a tie, to even: zero";
}

TEST(CheckedArithmetic, InfinityOperandsPassThroughLikeTheProcessor) {
    EXPECT_BITS(ext::CheckedMul(kInf, 2), kInf);
    EXPECT_BITS(ext::CheckedDiv(kInf, 0), kInf);
}

// Division by a divisor known in advance takes its reciprocal instead of a division: the same
// quotient and remainder, and so the same rounded result, as the division itself.
TEST(DivisionByAKnownDivisor, GivesWhatTheDivisionGives) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    std::vector<std::uint64_t> divisors = {kIntegerBit, ~std::uint64_t{0}, kIntegerBit | 1};
    for (const auto& table : {scale::kSmall.data(), scale::kBy32.data(), scale::kBy512.data()})
        for (int i = 1; i < 10; ++i)
            divisors.push_back(table[i].significand());
    for (int i = 0; i < 1000; ++i)
        divisors.push_back(random() | kIntegerBit);
    for (const std::uint64_t d : divisors) {
        const std::uint64_t reciprocal = soft::finite::Reciprocal(d);
        for (int i = 0; i < 1000; ++i) {
            std::uint64_t hi = random() % d, lo = random();
            if (i == 0) {
                hi = d - 1;  // the largest dividend
                lo = ~std::uint64_t{0};
            }
            std::uint64_t r1 = 0, r2 = 0;
            const std::uint64_t q1 = soft::finite::DivideWide(hi, lo, d, r1);
            const std::uint64_t q2 = soft::finite::DivideByReciprocal(hi, lo, d, reciprocal, r2);
            ASSERT_EQ(q1, q2) << std::hex << hi << ":" << lo << " / " << d << ", seed " << std::dec << seed;
            ASSERT_EQ(r1, r2) << std::hex << hi << ":" << lo << " / " << d;
        }
    }
    // The whole operation, on values of every kind (zeros, subnormals, infinities, NaNs among them).
    for (const soft::finite::Divisor& d : scale::kBy512Divisors) {
        for (int i = 0; i < 20000; ++i) {
            const auto exponent = static_cast<std::uint16_t>(random() % 0x8000);
            const SoftExtended a = SoftExtended::FromBits(random() & 1, exponent, random() | (i % 3 ? kIntegerBit : 0));
            unsigned c1 = 0, c2 = 0;
            const SoftExtended q1 = soft::Div(a, d.value, c1), q2 = ext::DivBy(a, d, c2);
            ASSERT_EQ(Hex(q1), Hex(q2)) << Hex(a) << " / " << Hex(d.value);
            ASSERT_EQ(c1, c2) << Hex(a) << " / " << Hex(d.value);
        }
    }
}

}  // namespace
