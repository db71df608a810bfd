// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Named boundary rows with their results written as exact bits: what the x87 gives, checked
// against the software type on every processor and against the x87 itself where there is one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "hex.h"
#include "seed.h"
#include "soft_extended.h"
#if defined(__x86_64__) || defined(__i386__)
#include "native.h"
#endif

namespace {

// Takes the fields of the 80-bit format as they are stored: sign, exponent biased by 16383, and a
// 64-bit significand whose top bit is the explicit integer bit. A normal value is significand /
// 2^63 x 2^(exponent - 16383), so exponent 0x4002 with significand 0xA000000000000000 is 1.25 x 8
// = 10. Nothing is normalised or checked here, which lets the rows spell encodings that arithmetic
// does not produce.
constexpr SoftExtended B(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return SoftExtended::FromBits(negative, exponent, significand);
}

using testsupport::Hex;

constexpr unsigned I = soft::kInvalid, Z = soft::kZeroDivide, O = soft::kOverflow;
// Conditions outside this mask are not compared, so a row with 0 may still be inexact, as one
// third is.
constexpr unsigned kCompared = I | Z | O;

constexpr SoftExtended kOne = B(false, 0x3FFF, 0x8000000000000000);
constexpr SoftExtended kTwo = B(false, 0x4000, 0x8000000000000000);
constexpr SoftExtended kHalf = B(false, 0x3FFE, 0x8000000000000000);
constexpr SoftExtended kZero = B(false, 0, 0);
constexpr SoftExtended kMinusZero = B(true, 0, 0);
// An infinity has the integer bit set and nothing below it; any further bit makes a NaN, and a
// clear integer bit makes an unsupported encoding.
constexpr SoftExtended kInf = B(false, 0x7FFF, 0x8000000000000000);
constexpr SoftExtended kMax = B(false, 0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr SoftExtended kMinNormal = B(false, 1, 0x8000000000000000);
// Exponent field 0 has the same scale as field 1, so the lowest significand bit is worth 2^(-16382
// - 63) = 2^-16445.
constexpr SoftExtended kMinSubnormal = B(false, 0, 1);
// The quiet NaN the x87 itself produces for an invalid operation. Its sign bit is set, so rows
// that expect it also pin the sign.
constexpr SoftExtended kDefaultNaN = B(true, 0x7FFF, 0xC000000000000000);

enum class Op { Mul, Div, Add, RoundToInteger };

// One operation with its exact outcome. The expected bits and the conditions hold for the software
// and the x87 alike, so a row cannot allow the two to differ.
struct Row {
    const char* why;
    Op op;
    SoftExtended a, b;
    SoftExtended expected;
    unsigned conditions;
};

// Results are matched bit for bit, so the sign of a zero and the payload of a NaN count. Expected
// significands can be worked out by hand: one third is 0xAAAAAAAAAAAAAAAA followed by the bits
// 1010..., which is more than half a unit, so the last digit becomes B. One by the largest value
// is just above 2^-16384, and in units of 2^-16445 that is 2^61, the subnormal 0x2000000000000000.
const Row kRows[] = {
    // Multiplication.
    {"one times one is exact", Op::Mul, kOne, kOne, kOne, 0},
    {"all ones squared: the low half is just above zero, rounds down", Op::Mul, B(false, 0x3FFF, ~0ull),
     B(false, 0x3FFF, ~0ull), B(false, 0x4000, 0xFFFFFFFFFFFFFFFE), 0},
    {"(1 + 2^-32)^2 = 1 + 2^-31 + 2^-64: a tie, kept at the even neighbour", Op::Mul,
     B(false, 0x3FFF, 0x8000000080000000), B(false, 0x3FFF, 0x8000000080000000), B(false, 0x3FFF, 0x8000000100000000),
     0},
    {"(1 + 2^-32)(1 + 2^-31 + 2^-32): a tie with an odd neighbour below goes up", Op::Mul,
     B(false, 0x3FFF, 0x8000000080000000), B(false, 0x3FFF, 0x8000000180000000), B(false, 0x3FFF, 0x8000000200000002),
     0},
    {"the largest finite value doubled overflows", Op::Mul, kMax, kTwo, kInf, O},
    {"the largest finite value times one stays", Op::Mul, kMax, kOne, kMax, 0},
    {"the largest times one ulp above one overflows after rounding", Op::Mul, kMax,
     B(false, 0x3FFF, 0x8000000000000001), kInf, O},
    {"a negative overflow gives minus infinity", Op::Mul, B(true, 0x7FFE, 0x8000000000000000), kTwo,
     B(true, 0x7FFF, 0x8000000000000000), O},
    {"the smallest normal halved is an exact subnormal", Op::Mul, kMinNormal, kHalf, B(false, 0, 0x4000000000000000),
     0},
    {"half the smallest subnormal is a tie between 0 and it: to the even 0", Op::Mul, kMinSubnormal, kHalf, kZero, 0},
    {"three quarters of the smallest subnormal rounds up to it", Op::Mul, kMinSubnormal,
     B(false, 0x3FFE, 0xC000000000000000), kMinSubnormal, 0},
    {"one and a half smallest subnormals: a tie, to the even two", Op::Mul, kMinSubnormal,
     B(false, 0x3FFF, 0xC000000000000000), B(false, 0, 2), 0},
    {"a subnormal product that rounds up into the smallest normal takes exponent 1", Op::Mul,
     B(false, 0, 0x7FFFFFFFFFFFFFFF), B(false, 0x3FFF, 0x8000000000000001), kMinNormal, 0},
    {"a pseudo-denormal is read at the scale of the smallest normals", Op::Mul, B(false, 0, 0x8000000000000000), kOne,
     kMinNormal, 0},
    {"zero times infinity is invalid: the default NaN", Op::Mul, kZero, kInf, kDefaultNaN, I},
    {"minus zero times five is minus zero", Op::Mul, kMinusZero, B(false, 0x4001, 0xA000000000000000), kMinusZero, 0},
    {"an unnormal is an invalid operand", Op::Mul, B(false, 0x3FFF, 0x4000000000000000), kOne, kDefaultNaN, I},
    {"a pseudo-zero is an invalid operand", Op::Mul, B(false, 0x3FFF, 0), kOne, kDefaultNaN, I},
    {"a pseudo-infinity is an invalid operand", Op::Mul, B(false, 0x7FFF, 0), kOne, kDefaultNaN, I},
    {"an unsupported operand beats a NaN", Op::Mul, B(false, 0x7FFF, 0xC000000000000001), B(false, 0x1234, 0x1234),
     kDefaultNaN, I},
    {"a signalling NaN is made quiet", Op::Mul, B(false, 0x7FFF, 0xA000000000000000), kOne,
     B(false, 0x7FFF, 0xE000000000000000), I},
    {"of two quiet NaNs the larger significand goes on", Op::Mul, B(false, 0x7FFF, 0xC000000000000001),
     B(true, 0x7FFF, 0xC000000000000002), B(true, 0x7FFF, 0xC000000000000002), 0},
    {"a quiet NaN goes on before a signalling one", Op::Mul, B(false, 0x7FFF, 0xA000000000000000),
     B(true, 0x7FFF, 0xC000000000000000), B(true, 0x7FFF, 0xC000000000000000), I},
    {"two NaNs with equal significands: the positive one", Op::Mul, B(true, 0x7FFF, 0xC000000000000005),
     B(false, 0x7FFF, 0xC000000000000005), B(false, 0x7FFF, 0xC000000000000005), 0},

    // Division.
    {"one third rounds up", Op::Div, kOne, B(false, 0x4000, 0xC000000000000000), B(false, 0x3FFD, 0xAAAAAAAAAAAAAAAB),
     0},
    {"one tenth, as the reading of 0.1 divides", Op::Div, kOne, B(false, 0x4002, 0xA000000000000000),
     B(false, 0x3FFB, 0xCCCCCCCCCCCCCCCD), 0},
    {"one by zero: division by zero and an infinity", Op::Div, kOne, kZero, kInf, Z},
    {"minus one by plus zero is minus infinity", Op::Div, B(true, 0x3FFF, 0x8000000000000000), kZero,
     B(true, 0x7FFF, 0x8000000000000000), Z},
    {"a subnormal by minus zero is a division by zero too", Op::Div, kMinSubnormal, kMinusZero,
     B(true, 0x7FFF, 0x8000000000000000), Z},
    {"zero by zero is invalid", Op::Div, kZero, kMinusZero, kDefaultNaN, I},
    {"infinity by infinity is invalid", Op::Div, kInf, kInf, kDefaultNaN, I},
    {"infinity by zero is an infinity, no division by zero", Op::Div, kInf, kZero, kInf, 0},
    {"one by the smallest subnormal overflows", Op::Div, kOne, kMinSubnormal, kInf, O},
    {"one by the largest is subnormal", Op::Div, kOne, kMax, B(false, 0, 0x2000000000000000), 0},
    {"a subnormal quotient that is an exact tie goes to even", Op::Div, B(false, 0, 3), kTwo, B(false, 0, 2), 0},

    // Addition.
    {"1 + 2^-64 is a tie: to the even 1", Op::Add, kOne, B(false, 0x3FBF, 0x8000000000000000), kOne, 0},
    {"(1 + 2^-63) + 2^-64 is a tie: up to the even neighbour", Op::Add, B(false, 0x3FFF, 0x8000000000000001),
     B(false, 0x3FBF, 0x8000000000000000), B(false, 0x3FFF, 0x8000000000000002), 0},
    {"a hair above the tie rounds up", Op::Add, kOne, B(false, 0x3FBF, 0x8000000000000001),
     B(false, 0x3FFF, 0x8000000000000001), 0},
    {"a far smaller addend leaves the larger unchanged", Op::Add, kOne, kMinSubnormal, kOne, 0},
    {"a carry out of all ones moves the exponent", Op::Add, B(false, 0x3FFF, ~0ull),
     B(false, 0x3FC0, 0x8000000000000000), kTwo, 0},
    {"1 - 2^-64 is exact", Op::Add, kOne, B(true, 0x3FBF, 0x8000000000000000), B(false, 0x3FFE, 0xFFFFFFFFFFFFFFFF), 0},
    {"1 - 2^-65 is a tie: up to the even 1", Op::Add, kOne, B(true, 0x3FBE, 0x8000000000000000), kOne, 0},
    {"x - x is plus zero", Op::Add, kOne, B(true, 0x3FFF, 0x8000000000000000), kZero, 0},
    {"minus zero plus minus zero is minus zero", Op::Add, kMinusZero, kMinusZero, kMinusZero, 0},
    {"plus zero plus minus zero is plus zero", Op::Add, kZero, kMinusZero, kZero, 0},
    {"cancellation down to the smallest subnormal", Op::Add, B(false, 1, 0x8000000000000001),
     B(true, 1, 0x8000000000000000), kMinSubnormal, 0},
    {"two subnormals add up to the smallest normal", Op::Add, B(false, 0, 0x4000000000000000),
     B(false, 0, 0x4000000000000000), kMinNormal, 0},
    {"a pseudo-denormal plus zero comes out normal", Op::Add, B(false, 0, 0x8000000000000000), kZero, kMinNormal, 0},
    {"the largest plus itself overflows", Op::Add, kMax, kMax, kInf, O},
    {"infinity minus infinity is invalid", Op::Add, kInf, B(true, 0x7FFF, 0x8000000000000000), kDefaultNaN, I},

    // Rounding to an integer (the operand b is unused).
    {"one half is a tie: to the even 0", Op::RoundToInteger, kHalf, kZero, kZero, 0},
    {"minus one half keeps its sign: minus zero", Op::RoundToInteger, B(true, 0x3FFE, 0x8000000000000000), kZero,
     kMinusZero, 0},
    {"a hair above one half goes to 1", Op::RoundToInteger, B(false, 0x3FFE, 0x8000000000000001), kZero, kOne, 0},
    {"1.5 is a tie: up to the even 2", Op::RoundToInteger, B(false, 0x3FFF, 0xC000000000000000), kZero, kTwo, 0},
    {"2.5 is a tie: down to the even 2", Op::RoundToInteger, B(false, 0x4000, 0xA000000000000000), kZero, kTwo, 0},
    {"2^62 + 0.5, the last tie there is: down to 2^62", Op::RoundToInteger, B(false, 0x403D, 0x8000000000000001), kZero,
     B(false, 0x403D, 0x8000000000000000), 0},
    {"2^62 + 1.5: up to 2^62 + 2", Op::RoundToInteger, B(false, 0x403D, 0x8000000000000003), kZero,
     B(false, 0x403D, 0x8000000000000004), 0},
    {"10^18 + 0.5, near the writer's 18 digits, is already whole at 2^63 scale", Op::RoundToInteger,
     B(false, 0x403E, 0xFFFFFFFFFFFFFFFF), kZero, B(false, 0x403E, 0xFFFFFFFFFFFFFFFF), 0},
    {"a negative subnormal rounds to minus zero", Op::RoundToInteger, B(true, 0, 1), kZero, kMinusZero, 0},
    {"an infinity stays", Op::RoundToInteger, kInf, kZero, kInf, 0},
    {"a signalling NaN is made quiet", Op::RoundToInteger, B(true, 0x7FFF, 0x8000000000000001), kZero,
     B(true, 0x7FFF, 0xC000000000000001), I},
    {"an unnormal is invalid", Op::RoundToInteger, B(false, 0x4000, 0x0000000000000001), kZero, kDefaultNaN, I},
};

// Hands the caller's condition word straight to the operation, so the caller has to start it at
// zero for each row.
SoftExtended SoftResult(const Row& row, unsigned& conditions) {
    switch (row.op) {
        case Op::Mul:
            return soft::Mul(row.a, row.b, conditions);
        case Op::Div:
            return soft::Div(row.a, row.b, conditions);
        case Op::Add:
            return soft::Add(row.a, row.b, conditions);
        // Leaves the switch for the return below it, so the function ends in a return on every
        // path. With no default label, a compiler can still warn about an Op that is not listed.
        case Op::RoundToInteger:
            break;
    }
    return soft::RoundToInteger(row.a, conditions);
}

#if defined(__x86_64__) || defined(__i386__)
// Runs the row through the processor by way of long double, which holds the 80-bit format on x86
// where the compiler uses it. Unlike SoftResult it overwrites the condition word, with what the
// hardware reports.
SoftExtended X87Result(const Row& row, unsigned& conditions) {
    const auto a = static_cast<long double>(row.a), b = static_cast<long double>(row.b);
    long double r = 0;
    // The x87 exception flags are sticky: without clearing them, a row would inherit the
    // conditions of the rows before it. Clearing comes after the operands are converted, so that
    // nothing raised by the conversions is charged to the operation.
    native::ClearStatus();
    switch (row.op) {
        case Op::Mul:
            r = native::Mul(a, b);
            break;
        case Op::Div:
            r = native::Div(a, b);
            break;
        case Op::Add:
            r = native::Add(a, b);
            break;
        case Op::RoundToInteger:
            r = native::RoundToInteger(a);
            break;
    }
    // Read before the result is converted back, so that the status belongs to the operation alone.
    conditions = native::Status();
    return SoftExtended(r);
}
#endif

TEST(Boundary, ArithmeticRows) {
#if defined(__x86_64__) || defined(__i386__)
    // The rows raise invalid, division by zero and overflow on purpose. With those exceptions
    // masked the x87 delivers its default results, such as an infinity or the default NaN;
    // unmasked, they would trap and end the test.
    native::SetMaskedMode();
#endif
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.why);
        // Fresh for each row, so that no condition carries over from the row before.
        unsigned conditions = 0;
        // Compared as text of the bits and not as numbers: a NaN equals nothing, itself included,
        // and plus zero equals minus zero, so a numeric comparison would fail good NaN rows and
        // miss a wrong zero sign.
        EXPECT_EQ(Hex(SoftResult(row, conditions)), Hex(row.expected))
            << "software, " << Hex(row.a) << " " << Hex(row.b);
        // Has to follow the comparison above as a separate statement, since the operation run
        // there is what fills in the conditions.
        EXPECT_EQ(conditions & kCompared, row.conditions) << "software";
#if defined(__x86_64__) || defined(__i386__)
        unsigned status = 0;
        EXPECT_EQ(Hex(X87Result(row, status)), Hex(row.expected)) << "x87";
        EXPECT_EQ(status & kCompared, row.conditions) << "x87";
#endif
    }
}

TEST(Boundary, Conversions) {
    unsigned conditions = 0;
    // A signalling NaN double arrives quiet, with its payload at the top, and raises invalid.
    EXPECT_EQ(Hex(soft::FromDouble(std::bit_cast<double>(0x7FF0000000000001ull), conditions)),
              Hex(B(false, 0x7FFF, 0xC000000000000800)));
    EXPECT_EQ(conditions, I);
    // Cleared so that the invalid condition from the signalling NaN does not reach the check that
    // the conversions below raise nothing.
    conditions = 0;
    // The smallest subnormal double is a normal 80-bit number.
    EXPECT_EQ(Hex(soft::FromDouble(0x1p-1074, conditions)), Hex(B(false, 0x3BCD, 0x8000000000000000)));
    EXPECT_EQ(Hex(soft::FromDouble(-0.0, conditions)), Hex(kMinusZero));
    // Widening is exact and does not read the decimal again: the 53 significant bits of the double
    // nearest 0.001 move up by 11 places, which leaves the low 11 bits of the significand zero.
    EXPECT_EQ(Hex(soft::FromDouble(0.001, conditions)), Hex(B(false, 0x3FF5, 0x83126E978D4FE000)));
    EXPECT_EQ(conditions, 0u);

    // Zero has no leading one bit to shift up to the integer bit, so it is a case apart and must
    // come out with exponent field 0.
    EXPECT_EQ(Hex(soft::FromUnsigned(0)), Hex(kZero));
    EXPECT_EQ(Hex(soft::FromUnsigned(~0ull)), Hex(B(false, 0x403E, ~0ull)));
    // 10^18 lies between 2^59 and 2^60, so its 0x0DE0B6B3A7640000 moves up 4 places and the
    // exponent field is 0x3FFF + 59 = 0x403A.
    EXPECT_EQ(Hex(soft::FromUnsigned(1000000000000000000ull)), Hex(B(false, 0x403A, 0xDE0B6B3A76400000)));

    // Values from 2^63 upwards do not fit a signed 64-bit integer; these cases hold the conversion
    // to the full unsigned range.
    EXPECT_EQ(soft::ToUnsigned(B(false, 0x403E, ~0ull)), ~0ull);                    // 2^64 - 1
    EXPECT_EQ(soft::ToUnsigned(B(false, 0x403E, 0x8000000000000000)), 1ull << 63);  // 2^63
    EXPECT_EQ(soft::ToUnsigned(B(false, 0x4000, 0xB000000000000000)), 2u);          // 2.75 truncates
    EXPECT_EQ(soft::ToUnsigned(B(false, 0x403A, 0xDE0B6B3A76400000)), 1000000000000000000ull);
}

TEST(Boundary, ClassificationAndOrder) {
    // Unsupported encodings are unordered: NaN to every test, equal to nothing.
    const SoftExtended unnormal = B(false, 0x3FFF, 0x4000000000000000);
    // The significand is zero but the exponent field is not, so a zero test that looked at the
    // significand alone would wrongly accept it.
    const SoftExtended pseudoZero = B(false, 0x3FFF, 0);
    const SoftExtended pseudoInfinity = B(false, 0x7FFF, 0);
    for (const SoftExtended x : {unnormal, pseudoZero, pseudoInfinity}) {
        EXPECT_TRUE(soft::IsNaN(x)) << Hex(x);
        EXPECT_FALSE(soft::IsInf(x) || soft::IsZero(x) || soft::IsFinite(x)) << Hex(x);
        // Even compared with its own bits the value is unequal, so Equal cannot take a shortcut
        // for identical encodings.
        EXPECT_FALSE(soft::Equal(x, x)) << Hex(x);
    }
    EXPECT_TRUE(soft::IsInf(B(true, 0x7FFF, 0x8000000000000000)));
    // A single bit below the integer bit separates this from the infinity on the line above, so
    // the infinity test has to look at the whole significand.
    EXPECT_TRUE(soft::IsNaN(B(false, 0x7FFF, 0x8000000000000001)));
    EXPECT_TRUE(soft::IsFinite(kMinSubnormal) && !soft::IsZero(kMinSubnormal));

    EXPECT_TRUE(soft::Equal(kZero, kMinusZero));
    // Ordering by the sign bit alone would put minus zero below plus zero; the two are equal, so
    // neither is less.
    EXPECT_FALSE(soft::Less(kMinusZero, kZero));
    // A pseudo-denormal equals the normal number with the same significand.
    EXPECT_TRUE(soft::Equal(B(false, 0, 0x8000000000000000), kMinNormal));
    // Neighbouring values across the change of exponent field from 0 to 1. Both fields have the
    // same scale, so the significands decide.
    EXPECT_TRUE(soft::Less(B(false, 0, 0x7FFFFFFFFFFFFFFF), kMinNormal));
    EXPECT_TRUE(soft::Less(B(true, 0, 1), kZero));
    // For two negative values the larger magnitude is the lesser: -(1 + 2^-63) lies below -1.
    EXPECT_TRUE(soft::Less(B(true, 0x3FFF, 0x8000000000000001), B(true, 0x3FFF, 0x8000000000000000)));
    // A NaN is unordered, so Less is false whichever side it is on; !Less(a, b) therefore does not
    // imply that b is less than or equal to a.
    EXPECT_FALSE(soft::Less(kDefaultNaN, kOne) || soft::Less(kOne, kDefaultNaN));
}

#if VESORAN_EXACT_LONG_DOUBLE
// Values cross to and from long double exactly, so that code written with long double literals
// means the same numbers on every processor.
TEST(Boundary, LongDoubleRoundTrip) {
    // A value of each class, and values with every significand bit used.
    for (const SoftExtended x :
         {kOne, kMax, kMinNormal, kMinSubnormal, B(true, 0, 0x123456789), kZero, kMinusZero, kInf, soft::Neg(kInf),
          kDefaultNaN, B(false, 0x7FFF, 0xC000000000000001), B(false, 0x3FFF, ~0ull), B(true, 0x4000, ~0ull),
          B(false, 0, 0x7FFFFFFFFFFFFFFF), B(false, 0x3FFB, 0xCCCCCCCCCCCCCCCD)}) {
        // The bits must survive the way out and back. Signalling NaNs are left out of the list,
        // since a conversion may make them quiet and change their bits.
        EXPECT_EQ(Hex(SoftExtended(static_cast<long double>(x))), Hex(x));
    }
    // Literals mean their 80-bit values: each field, and each of the quadruple format's words, in
    // its place whatever the processor's byte order.
    const struct {
        // The compiler supplies one side and hand-written bits the other. A round trip alone would
        // also pass if both conversions made the same mistake in opposite directions; these pairs
        // check each direction by itself.
        long double literal;
        SoftExtended bits;
    } literals[] = {
        {1.5L, B(false, 0x3FFF, 0xC000000000000000)},
        {3.0L, B(false, 0x4000, 0xC000000000000000)},
        {-0.0L, kMinusZero},
        {0x1.fffffffffffffffep+0L, B(false, 0x3FFF, ~0ull)},
        {-0x1.fffffffffffffffep+16383L, soft::Neg(kMax)},
        {0x1.fffffffffffffffcp-16383L, B(false, 0, 0x7FFFFFFFFFFFFFFF)},
        {0x1p-16445L, kMinSubnormal},
    };
    for (const auto& row : literals) {
        EXPECT_EQ(Hex(SoftExtended(row.literal)), Hex(row.bits));
        const long double back = static_cast<long double>(row.bits);
        // The sign is checked separately because -0.0 == 0.0 holds.
        EXPECT_TRUE(back == row.literal && std::signbit(back) == std::signbit(row.literal)) << Hex(row.bits);
    }
    // A wider long double is rounded to the nearest 80-bit value.
    EXPECT_EQ(Hex(SoftExtended(1e100L)), Hex(B(false, 0x414B, 0x924D692CA61BE758)));
    // The standard classification functions judge the converted value here, so the long double
    // must be an infinity or NaN in its own format and not merely convert back to the same bits.
    EXPECT_TRUE(std::isinf(static_cast<long double>(kInf)) && static_cast<long double>(kInf) > 0);
    EXPECT_TRUE(std::isnan(static_cast<long double>(kDefaultNaN)) &&
                std::signbit(static_cast<long double>(kDefaultNaN)));
    // Every finite value, infinity and quiet NaN, at every exponent: here the quadruple format's
    // conversions are exercised on ARM64.
    std::mt19937_64 random(testsupport::TestSeed(20261222));
    for (int i = 0; i < 100000; ++i) {
        // One draw supplies the choices in separate bits: the low 15 the exponent, bit 16 the
        // sign, bit 20 infinity or NaN. The significand comes from a second draw, so it does not
        // depend on them.
        const std::uint64_t r = random();
        std::uint64_t significand = random();
        const auto exponent = static_cast<std::uint16_t>(r % 0x8000);
        if (exponent == 0x7FFF)
            significand |= 0xC000000000000000;  // quiet NaNs and (below) the infinities
        else if (exponent != 0)
            significand |= 0x8000000000000000;
        else
            significand &= ~0x8000000000000000;  // a subnormal (a pseudo-denormal would come back normal)
        // The integer bit alone is the infinity. The branch above has already forced the quiet
        // bit, so the other values with this exponent are quiet NaNs.
        if (exponent == 0x7FFF && (r >> 20) % 2 == 0)
            significand = 0x8000000000000000;
        const SoftExtended x = B((r >> 16) & 1, exponent, significand);
        // ASSERT stops at the first mismatch; a broken conversion would otherwise report up to
        // 100,000 failures.
        ASSERT_EQ(Hex(SoftExtended(static_cast<long double>(x))), Hex(x));
    }
    EXPECT_EQ(Hex(SoftExtended(2.5L)), Hex(B(false, 0x4000, 0xA000000000000000)));
    // An int argument works as well: 7 is 1.75 x 2^2, which gives exponent field 0x4001 and
    // significand 0xE000000000000000.
    EXPECT_EQ(Hex(SoftExtended(-7)), Hex(B(true, 0x4001, 0xE000000000000000)));
    EXPECT_EQ(Hex(SoftExtended(0x1p-16445L)), Hex(kMinSubnormal));
}

#endif

}  // namespace
