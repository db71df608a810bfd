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
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of DecimalForm, outside the unnamed one. A failed comparison then shows the form as a number:
// the expected form for 2.5 prints as +0.25e1.
void PrintTo(const DecimalForm& form, std::ostream* out) {
    *out << (form.negative ? "-" : "+") << "0." << form.Digits() << "e" << form.q;
}
}  // namespace writing

namespace {

// The expected text uses a comma as separator, and the reason is shown when the row fails.
struct Written {
    Extended value;
    const char* text;
    const char* why;
};

// The L suffix matters: without it a literal would be rounded to double before it became an
// Extended, and the rows about the 16th to 18th digits would test other values. The last three
// rows are built from bits because no literal yields such encodings.
const Written kWritten[] = {
    {0.0L, "0", "zero"},
    {-0.0L, "0", "negative zero has no sign"},
    {2.5L, "2,5", "a fraction"},
    {-0.5L, "-0,5", "negative, zero integer part"},
    {1e-4L, "0,0001", "the smallest plain magnitude"},
    {1e-5L, "1E-5", "below 10^-4: scientific"},
    {1.5e-5L, "1,5E-5", "scientific with a fraction"},
    {1e14L, "100000000000000", "a whole number: no separator"},
    {999999999999999.0L, "999999999999999", "fifteen nines stay plain"},
    {1e15L, "1E15", "q = 16 is past the plain range"},
    {1e15L - 0.5L, "1E15", "the carry past the first digit changes the notation"},
    {1 + 5e-15L, "1,00000000000001", "a sixteenth digit of 5 rounds up though nothing follows"},
    {1 / 0.40951241L, "2,44192843874988", "one pood-free funt"},
    {1e100L, "1E100", "no plus sign, no leading zeros in the exponent"},
    {123456789012345678.0L, "1,23456789012346E17", "18 digits, rounded at the 15th"},
    {0.00009999999999999999L, "0,0001", "a carry into a new first digit brings it into plain range"},
    {100000000000000499.5L, "1,00000000000001E17",
     "an exact tie in the 18-digit integer goes to even (…500), which then rounds the 15th digit up"},
    {1.0000000000000049996L, "1,00000000000001", "16th to 18th digits 4,9,9 and more: the 18-digit integer rounds up"},
    {1.00000000000000049L, "1", "digits beyond the 15th that do not reach the 16th"},
    {-1.23456789012345e-1000L, "-1,23456789012345E-1000", "the longest text: 23 characters"},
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
        // Several rows share an expected text (four give "0", three give "NAN"), so the trace is
        // what tells which row failed.
        SCOPED_TRACE(Hex(row.value) + ": " + row.why);
        EXPECT_EQ(NumberToText(row.value, ','), row.text);
    }
}

// The two-argument form takes the separator from the call, the one-argument form from
// SetDecimalSeparator, so it is set before each of those calls. The other tests here pass ','
// themselves and do not depend on the separator this one leaves set.
TEST(NumberToText, TheSeparatorIsTheCallers) {
    EXPECT_EQ(NumberToText(2.5L, '.'), "2.5");
    EXPECT_EQ(NumberToText(1.5e-5L, '.'), "1.5E-5");
    SetDecimalSeparator(',');
    EXPECT_EQ(NumberToText(2.5L), "2,5");
    SetDecimalSeparator('.');
    EXPECT_EQ(NumberToText(2.5L), "2.5");
}

// The expected forms read as 0.digits times a power of ten, without trailing zeros: 2.5 is 0.25 *
// 10^1, and -1e-5 is -0.1 * 10^-4. Rounding 999999999999999.5 to fifteen digits carries into a new
// first digit, so the exponent goes from 15 to 16 and a single 1 remains.
TEST(DecimalForm, FifteenDigitsAndTheExponent) {
    EXPECT_EQ(writing::ToDecimalForm(2.5L), DecimalForm::Of(1, false, "25"));
    EXPECT_EQ(writing::ToDecimalForm(-1e-5L), DecimalForm::Of(-4, true, "1"));
    EXPECT_EQ(writing::ToDecimalForm(999999999999999.5L), DecimalForm::Of(16, false, "1"));
    EXPECT_EQ(writing::ToDecimalForm(0.0L), DecimalForm::Of(0, false, ""));
    EXPECT_EQ(writing::ToDecimalForm(-0.0L), DecimalForm::Of(0, false, ""));
    // Infinity and NaN have no digits and are told apart by the exponents 32767 and -32768.
    // Infinity keeps its sign; a NaN, like a zero, loses it.
    EXPECT_EQ(writing::ToDecimalForm(-std::numeric_limits<Extended>::infinity()), DecimalForm::Of(32767, true, ""));
    EXPECT_EQ(writing::ToDecimalForm(-std::numeric_limits<Extended>::quiet_NaN()), DecimalForm::Of(-32768, false, ""));
}

TEST(DecimalForm, TheEstimateIsCorrectedInBothDirections) {
    // Powers of two over the whole exponent range: the final q is within one of the first
    // estimate either way, and the digits are well formed.
    for (int e = -16382; e <= 16383; e += 7) {
        // The exponent field is e + 16383, which runs from 1 upwards and stays below 0x7FFF, so
        // these are normal numbers. With only the integer bit set in the significand, x is exactly
        // 2^e.
        const Extended x = Bits(false, static_cast<std::uint16_t>(e + 16383), kIntegerBit);
        const DecimalForm form = writing::ToDecimalForm(x);
        // Checked first because front() and back() need at least one digit.
        ASSERT_FALSE(form.Digits().empty());
        ASSERT_NE(form.Digits().front(), '0');
        ASSERT_NE(form.Digits().back(), '0') << "e = " << e;
        const int q = form.q;
        const int estimate = writing::EstimateDecimalExponent(e);
        EXPECT_TRUE(q == estimate || q == estimate + 1 || q == estimate - 1) << "e = " << e;
    }
}

TEST(DecimalFormToText, EveryNotation) {
    struct Row {
        DecimalForm form;
        const char* text;
    };
    // A form with exponent 3 and digits 12 is 0.12 * 10^3, so the whole part is filled up with a
    // zero: 120. Plain notation covers exponents -3 to 15. Outside that range the written exponent
    // is one less than the form's, since one digit moves before the separator: 16 gives E15 and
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
