// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Seeded random operands through the software type and through the x87, compared bit for bit,
// results and conditions. The default run does a short round; the full round (ten million cases
// an operation) is the test labelled "long".
#include <gtest/gtest.h>

#include <string>

#include "compare.h"
#include "extended.h"
#include "hex.h"
#include "native.h"
#include "operands.h"
#include "scale.h"
#include "soft_extended.h"

namespace {

using compare::Native;
using compare::Soft;
using testsupport::Hex;

// Each operation draws from its own stream, all of them fixed by the one seed.
operands::Source SourceFor(const char* operation) {
    // Hashes the name byte by byte, wrapping modulo 2^64. The name therefore selects the operands:
    // renaming an operation changes the cases it draws even under the same seed.
    std::uint64_t h = 14695981039346656037ull;
    for (const char* p = operation; *p != '\0'; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    return operands::Source(compare::Seed() ^ h);
}

// The suffix for a difference report: empty if no compared condition is set, and " [invalid
// overflow]" for those two together.
std::string Conditions(unsigned c) {
    c &= compare::kConditions;
    if (c == 0)
        return "";
    std::string text = " [";
    if (c & soft::kInvalid)
        text += "invalid ";
    if (c & soft::kZeroDivide)
        text += "zero-divide ";
    if (c & soft::kOverflow)
        text += "overflow ";
    // Replaces the trailing space. There is one, because a nonzero `c` after the mask has added at
    // least one word.
    text.back() = ']';
    return text;
}

// Draws Count() operand pairs and runs each on both sides. `draw` fills the two operands, `soft`
// reports conditions through its last argument, and `x87` leaves them in the status flags. A
// mismatch is tallied and the loop goes on, so the summary gives the full number of differences.
template <class Draw, class SoftOperation, class NativeOperation>
void CompareBinary(const char* name, Draw draw, SoftOperation soft, NativeOperation x87) {
    operands::Source source = SourceFor(name);
    compare::Tally tally(name);
    for (std::uint64_t i = 0; i < compare::Count(); ++i) {
        SoftExtended a, b;
        draw(source, a, b);
        unsigned conditions = 0;
        const SoftExtended r = soft(a, b, conditions);
        // The flags are sticky, so they are cleared for every pair. Native and Soft also run
        // between this clear and the read of the status, so neither conversion may raise a
        // compared condition of its own.
        native::ClearStatus();
        const SoftExtended n = Soft(x87(Native(a), Native(b)));
        const unsigned status = native::Status();
        ++tally.cases;
        // Compares bits, since by value a wrong sign of zero would pass and two identical NaNs
        // would fail.
        if (!compare::SameBits(r, n) || (conditions & compare::kConditions) != (status & compare::kConditions))
            tally.Difference(Hex(a) + " " + Hex(b), Hex(r) + Conditions(conditions), Hex(n) + Conditions(status));
    }
    // One check after the loop, not one per pair; the name and seed in the message are what a
    // rerun needs to draw the same operands.
    EXPECT_EQ(tally.differences(), 0u) << name << ", seed " << compare::Seed();
}

TEST(Differential, Mul) {
    CompareBinary(
        "Mul", [](operands::Source& s, SoftExtended& a, SoftExtended& b) { s.MulPair(a, b); }, soft::Mul, native::Mul);
}

TEST(Differential, Div) {
    CompareBinary(
        "Div", [](operands::Source& s, SoftExtended& a, SoftExtended& b) { s.DivPair(a, b); }, soft::Div, native::Div);
}

// Division by a divisor known in advance, through its inverse: the powers of ten the scaling
// divides by and, half the time, the hard pairs' own divisor where it is normal.
TEST(Differential, DivByKnownDivisor) {
    // Holds the shortcut through the inverse against a plain x87 division: both the rounded bits
    // and the conditions must be the same.
    CompareBinary(
        "DivBy",
        [](operands::Source& s, SoftExtended& a, SoftExtended& b) {
            s.DivPair(a, b);
            // A divisor that is not normal is always replaced, so MakeDivisor never gets one
            // straight from DivPair. A normal one is replaced only when OneIn says so.
            if (!soft::finite::IsNormal(b) || s.OneIn(2)) {
                constexpr std::size_t kSmall = scale::kSmall.size(), kBy32 = scale::kBy32.size();
                // One index runs over the three tables laid end to end. If the first two had 3 and
                // 2 entries, index 4 would be kBy32[4 - 3], its second entry.
                const std::size_t i = s.Uniform(kSmall + kBy32 + scale::kBy512.size());
                b = i < kSmall           ? scale::kSmall[i]
                    : i < kSmall + kBy32 ? scale::kBy32[i - kSmall]
                                         : scale::kBy512[i - kSmall - kBy32];
            }
        },
        [](SoftExtended a, SoftExtended b, unsigned& conditions) {
            return ext::DivBy(a, soft::finite::MakeDivisor(b), conditions);
        },
        native::Div);
}

TEST(Differential, Add) {
    CompareBinary(
        "Add", [](operands::Source& s, SoftExtended& a, SoftExtended& b) { s.AddPair(a, b); }, soft::Add, native::Add);
}

// One-operand operations share this: a drawn value, a result and conditions.
template <class Draw, class SoftOperation, class NativeOperation>
void CompareUnary(const char* name, Draw draw, SoftOperation soft, NativeOperation x87) {
    operands::Source source = SourceFor(name);
    compare::Tally tally(name);
    for (std::uint64_t i = 0; i < compare::Count(); ++i) {
        const SoftExtended a = draw(source);
        unsigned conditions = 0;
        const SoftExtended r = soft(a, conditions);
        native::ClearStatus();
        const SoftExtended n = Soft(x87(Native(a)));
        const unsigned status = native::Status();
        ++tally.cases;
        if (!compare::SameBits(r, n) || (conditions & compare::kConditions) != (status & compare::kConditions))
            tally.Difference(Hex(a), Hex(r) + Conditions(conditions), Hex(n) + Conditions(status));
    }
    // As with pairs, a single check at the end decides the test, after the tally has seen every
    // case.
    EXPECT_EQ(tally.differences(), 0u) << name << ", seed " << compare::Seed();
}

TEST(Differential, RoundToInteger) {
    CompareUnary(
        "RoundToInteger", [](operands::Source& s) { return s.NearInteger(); }, soft::RoundToInteger,
        native::RoundToInteger);
}

// The software functions take no conditions, so the lambdas ignore that argument and it stays 0.
// The x87 side must therefore raise none of the compared conditions either, whatever value is
// drawn.
TEST(Differential, NegAbs) {
    CompareUnary(
        "Neg", [](operands::Source& s) { return s.Value(); }, [](SoftExtended a, unsigned&) { return soft::Neg(a); },
        native::Neg);
    CompareUnary(
        "Abs", [](operands::Source& s) { return s.Value(); }, [](SoftExtended a, unsigned&) { return soft::Abs(a); },
        native::Abs);
}

// Has its own loop because the operand is a double: it needs no Native conversion, and it is
// reported in another form than Hex.
TEST(Differential, FromDouble) {
    operands::Source source = SourceFor("FromDouble");
    compare::Tally tally("FromDouble");
    for (std::uint64_t i = 0; i < compare::Count(); ++i) {
        const double d = source.Double();
        unsigned conditions = 0;
        const SoftExtended r = soft::FromDouble(d, conditions);
        native::ClearStatus();
        const SoftExtended n = Soft(native::FromDouble(d));
        const unsigned status = native::Status();
        ++tally.cases;
        if (!compare::SameBits(r, n) || (conditions & compare::kConditions) != (status & compare::kConditions)) {
            char operand[32];
            // %a writes a finite double exactly, so a reported operand can be put back into a
            // test; text such as -0x1.fffffffffffffp-1022 fits the buffer easily.
            std::snprintf(operand, sizeof operand, "%a", d);
            tally.Difference(operand, Hex(r) + Conditions(conditions), Hex(n) + Conditions(status));
        }
    }
    EXPECT_EQ(tally.differences(), 0u);
}

// Only bits are compared: each 64-bit integer fits the 64-bit significand exactly, and the
// software function reports no conditions.
TEST(Differential, FromUnsigned) {
    operands::Source source = SourceFor("FromUnsigned");
    compare::Tally tally("FromUnsigned");
    for (std::uint64_t i = 0; i < compare::Count(); ++i) {
        const std::uint64_t u = source.Unsigned();
        const SoftExtended r = soft::FromUnsigned(u);
        const SoftExtended n = Soft(native::FromUnsigned(u));
        ++tally.cases;
        if (!compare::SameBits(r, n))
            tally.Difference(std::to_string(u), Hex(r), Hex(n));
    }
    EXPECT_EQ(tally.differences(), 0u);
}

// Unlike the next test, this one filters nothing, so the two sides must agree on every operand
// that NearInteger gives.
TEST(Differential, ToUnsigned) {
    operands::Source source = SourceFor("ToUnsigned");
    compare::Tally tally("ToUnsigned");
    for (std::uint64_t i = 0; i < compare::Count(); ++i) {
        const SoftExtended a = source.NearInteger();
        const std::uint64_t r = soft::ToUnsigned(a);
        const std::uint64_t n = native::ToUnsigned(Native(a));
        ++tally.cases;
        if (r != n)
            tally.Difference(Hex(a), std::to_string(r), std::to_string(n));
    }
    EXPECT_EQ(tally.differences(), 0u);
}

// The writer's rounding of its 18-digit integer (ext::RoundToUnsigned), against the x87's
// rounding to an integer; for 0 <= a < 2^64.
TEST(Differential, RoundToUnsigned) {
    operands::Source source = SourceFor("RoundToUnsigned");
    compare::Tally tally("RoundToUnsigned");
    // Counts accepted cases and not draws, so skipped operands do not shorten the run.
    while (tally.cases < compare::Count()) {
        const SoftExtended a = soft::Abs(source.NearInteger());
        // An exponent of 16383 + 64 means 2^64 or more, which the result cannot hold; this also
        // drops infinities and NaNs. IsFinite then drops the unsupported encodings with smaller
        // exponents.
        if (a.exponent() >= 16383 + 64 || !soft::IsFinite(a))
            continue;
        const std::uint64_t r = ext::RoundToUnsigned(a);
        // Rounded before the conversion, because ToUnsigned truncates: 2.75 must give 3 here, not
        // 2.
        const std::uint64_t n = native::ToUnsigned(native::RoundToInteger(Native(a)));
        ++tally.cases;
        if (r != n)
            tally.Difference(Hex(a), std::to_string(r), std::to_string(n));
    }
    EXPECT_EQ(tally.differences(), 0u);
}

TEST(Differential, Classification) {
    operands::Source source = SourceFor("Classification");
    compare::Tally tally("Classification");
    // Joins the four answers into one text, so that a single comparison covers them and a report
    // names the tests that held. Several can hold at once: a zero gives "zero finite".
    const auto answers = [](bool nan, bool inf, bool zero, bool finite) {
        return std::string(nan ? "NaN " : "") + (inf ? "infinite " : "") + (zero ? "zero " : "") +
               (finite ? "finite" : "");
    };
    for (std::uint64_t i = 0; i < compare::Count(); ++i) {
        const SoftExtended a = source.Value();
        const long double x = Native(a);
        const std::string r = answers(soft::IsNaN(a), soft::IsInf(a), soft::IsZero(a), soft::IsFinite(a));
        // Finite is derived on this side, as neither NaN nor infinite.
        const std::string n =
            answers(native::IsNaN(x), native::IsInf(x), native::IsZero(x), !native::IsNaN(x) && !native::IsInf(x));
        ++tally.cases;
        if (r != n)
            tally.Difference(Hex(a), r, n);
    }
    EXPECT_EQ(tally.differences(), 0u);
}

TEST(Differential, Compare) {
    operands::Source source = SourceFor("Compare");
    compare::Tally tally("Compare");
    // An empty text means unordered, the answer expected when an operand is a NaN.
    const auto answers = [](bool less, bool greater, bool equal) {
        return std::string(less ? "<" : "") + (greater ? ">" : "") + (equal ? "=" : "");
    };
    for (std::uint64_t i = 0; i < compare::Count(); ++i) {
        SoftExtended a, b;
        source.AddPair(a, b);
        // Two drawn operands may seldom be equal, so some pairs are made from one value: b is
        // either a itself or its negation, which also brings in zeros of opposite sign and a NaN
        // against itself.
        if (source.OneIn(8))
            b = source.OneIn(2) ? a : soft::Neg(a);
        const long double x = Native(a), y = Native(b);
        // Greater is Less with the operands swapped, so both sides have Less checked in both
        // orders.
        const std::string r = answers(soft::Less(a, b), soft::Less(b, a), soft::Equal(a, b));
        const std::string n = answers(native::Less(x, y), native::Less(y, x), native::Equal(x, y));
        ++tally.cases;
        if (r != n)
            tally.Difference(Hex(a) + " " + Hex(b), r, n);
    }
    EXPECT_EQ(tally.differences(), 0u);
}

}  // namespace
