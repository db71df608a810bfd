// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing numbers: the decimal form of a value, the text of a decimal form, and the two
// together for the values whose texts are hard to get right.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "bits.h"
#include "conversion.h"
#include "write.h"

namespace {

using writing::DecimalForm;

}  // namespace

namespace writing {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in namespace writing beside
// the type. The point stands before the first digit: 2.5 is the digits 25 with q = 1 and prints as
// +0.25e1.
void PrintTo(const DecimalForm& form, std::ostream* out) {
    *out << (form.negative ? "-" : "+") << "0." << form.Digits() << "e" << form.q;
}
}  // namespace writing

namespace {

struct Written {
    Extended value;
    const char* text;
    const char* why;
};

// Plain notation covers q from -3 to 15; outside it the text takes an E and the power q - 1.
// Digits are rounded in two steps, first to an 18-digit integer and then to 15 digits, and the
// rows near a tie depend on it: 1.0000000000000049996 rounded once to 15 digits would be 1, but
// its 18-digit integer is 100000000000000500, whose 16th digit 5 carries upwards.
const Written kWritten[] = {
    {X80(0.0), "0", "zero"},
    {-X80(0.0), "0", "negative zero has no sign"},
    {X80(2.5), "2,5", "a fraction"},
    {-X80(0.5), "-0,5", "negative, zero integer part"},
    {X80(1e-4), "0,0001", "the smallest plain magnitude"},
    {X80(1e-5), "1E-5", "below 10^-4: scientific"},
    {X80(1.5e-5), "1,5E-5", "scientific with a fraction"},
    {X80(1e14), "100000000000000", "a whole number: no separator"},
    {X80(999999999999999.0), "999999999999999", "fifteen nines stay plain"},
    {X80(1e15), "1E15", "q = 16 is past the plain range"},
    {X80(1e15) - X80(0.5), "1E15", "the carry past the first digit changes the notation"},
    {1 + X80(5e-15), "1,00000000000001", "a sixteenth digit of 5 rounds up though nothing follows"},
    {1 / X80(0.40951241), "2,44192843874988", "one pood-free funt"},
    {X80(1e100), "1E100", "no plus sign, no leading zeros in the exponent"},
    {X80(123456789012345678.0), "1,23456789012346E17", "18 digits, rounded at the 15th"},
    {X80(0.00009999999999999999), "0,0001", "a carry into a new first digit brings it into plain range"},
    {X80(100000000000000499.5), "1,00000000000001E17",
     "an exact tie in the 18-digit integer goes to even (…500), which then rounds the 15th digit up"},
    {X80(1.0000000000000049996), "1,00000000000001",
     "16th to 18th digits 4,9,9 and more: the 18-digit integer rounds up"},
    {X80(1.00000000000000049), "1", "digits beyond the 15th that do not reach the 16th"},
    {-X80(1.23456789012345e-1000), "-1,23456789012345E-1000", "the longest text: 23 characters"},
    {std::numeric_limits<Extended>::max(), "1,18973149535723E4932", "the largest value"},
    {std::numeric_limits<Extended>::min(), "3,36210314311209E-4932", "the smallest normal value"},
    {std::numeric_limits<Extended>::denorm_min(), "0", "subnormals are written as zero"},
    {std::numeric_limits<Extended>::infinity(), "INF", "infinity"},
    {-std::numeric_limits<Extended>::infinity(), "-INF", "minus infinity"},
    {std::numeric_limits<Extended>::quiet_NaN(), "NAN", "a NaN"},
    {-std::numeric_limits<Extended>::quiet_NaN(), "NAN", "a NaN has no sign"},
    {Bits(false, 0x7FFF, 0x4000000000000000ull), "INF", "a pseudo-NaN without the integer bit counts as infinity"},
    {Bits(false, 0x4000, 0x4000000000000000ull), "NAN", "an unnormal: no arithmetic is done with it"},
    {Bits(true, 0, 0x8000000000000000ull), "0", "a pseudo-denormal has exponent field 0"},
};

TEST(NumberToText, ValuesGiveTheseTexts) {
    for (const auto& row : kWritten) {
        SCOPED_TRACE(Hex(row.value) + ": " + row.why);
        EXPECT_EQ(NumberToText(row.value, ','), row.text);
    }
}

// The two-argument form takes its separator from the call, the one-argument form from the last
// SetDecimalSeparator. That setting outlasts the call and ends here as '.', so a test that relies
// on the one-argument form has to set it first.
TEST(NumberToText, TheSeparatorIsTheCallers) {
    EXPECT_EQ(NumberToText(X80(2.5), '.'), "2.5");
    EXPECT_EQ(NumberToText(X80(1.5e-5), '.'), "1.5E-5");
    SetDecimalSeparator(',');
    EXPECT_EQ(NumberToText(X80(2.5)), "2,5");
    SetDecimalSeparator('.');
    EXPECT_EQ(NumberToText(X80(2.5)), "2.5");
}

TEST(DecimalForm, FifteenDigitsAndTheExponent) {
    EXPECT_EQ(writing::ToDecimalForm(X80(2.5)), DecimalForm::Of(1, false, "25"));
    EXPECT_EQ(writing::ToDecimalForm(-X80(1e-5)), DecimalForm::Of(-4, true, "1"));
    // Rounding to 15 digits carries out of fifteen nines: the digits collapse to a single 1 and q
    // goes from 15 to 16.
    EXPECT_EQ(writing::ToDecimalForm(X80(999999999999999.5)), DecimalForm::Of(16, false, "1"));
    EXPECT_EQ(writing::ToDecimalForm(X80(0.0)), DecimalForm::Of(0, false, ""));
    EXPECT_EQ(writing::ToDecimalForm(-X80(0.0)), DecimalForm::Of(0, false, ""));
    // Infinity and NaN have no digits and are told apart by q at the two ends of the 16-bit range;
    // infinity keeps its sign, a NaN loses it.
    EXPECT_EQ(writing::ToDecimalForm(-std::numeric_limits<Extended>::infinity()), DecimalForm::Of(32767, true, ""));
    EXPECT_EQ(writing::ToDecimalForm(-std::numeric_limits<Extended>::quiet_NaN()), DecimalForm::Of(-32768, false, ""));
}

TEST(DecimalForm, TheEstimateIsCorrectedInBothDirections) {
    // Powers of two over the whole exponent range: the final q is within one of the first
    // estimate either way, and the digits are well formed.
    for (int e = -16382; e <= 16383; e += 7) {
        // With the integer bit alone as significand the value is exactly 2^e; adding the bias
        // 16383 gives exponent fields from 1 up, so no subnormal is made.
        const Extended x = Bits(false, static_cast<std::uint16_t>(e + 16383), kIntegerBit);
        const DecimalForm form = writing::ToDecimalForm(x);
        // ASSERT rather than EXPECT, as front() and back() on an empty text are undefined.
        ASSERT_FALSE(form.Digits().empty());
        ASSERT_NE(form.Digits().front(), '0');
        ASSERT_NE(form.Digits().back(), '0') << "e = " << e;
        const int q = form.q;
        // The estimate sees the binary exponent and not the digits. For e = 5 the value is 32, or
        // 0.32 x 10^2, so q is 2 and an estimate of 1, 2 or 3 passes.
        const int estimate = writing::EstimateDecimalExponent(e);
        EXPECT_TRUE(q == estimate || q == estimate + 1 || q == estimate - 1) << "e = " << e;
    }
}

TEST(DecimalFormToText, EveryNotation) {
    struct Row {
        DecimalForm form;
        const char* text;
    };
    // q places the separator among the digits: 123 with q = 2 is 12,3, while 12 with q = 3 runs
    // out of digits and is padded to 120. In scientific rows the written exponent is q - 1, so q =
    // -1000 gives E-1001.
    const Row rows[] = {
        {DecimalForm::Of(0, false, ""), "0"},
        {DecimalForm::Of(1, false, "1"), "1"},
        {DecimalForm::Of(3, true, "12"), "-120"},
        {DecimalForm::Of(15, false, "123456789012345"), "123456789012345"},
        {DecimalForm::Of(16, false, "1"), "1E15"},
        {DecimalForm::Of(16, false, "12"), "1,2E15"},
        {DecimalForm::Of(0, false, "5"), "0,5"},
        {DecimalForm::Of(-3, false, "1"), "0,0001"},
        {DecimalForm::Of(-4, false, "1"), "1E-5"},
        {DecimalForm::Of(2, false, "123"), "12,3"},
        {DecimalForm::Of(-1000, true, "123456789012345"), "-1,23456789012345E-1001"},
        {DecimalForm::Of(4933, false, "1"), "1E4932"},
        {DecimalForm::Of(32767, false, ""), "INF"},
        {DecimalForm::Of(32767, true, ""), "-INF"},
        {DecimalForm::Of(-32768, false, ""), "NAN"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(writing::DecimalFormToText(row.form, ','), row.text);
}

}  // namespace
