// The checked operations: which condition raises which error, and which raise nothing.
#include <gtest/gtest.h>

#include <limits>

#include "bits.h"
#include "extended.h"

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

}  // namespace
