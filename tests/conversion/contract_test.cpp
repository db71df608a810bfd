// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every worked example of conversion.h, checked as it stands there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bits.h"
#include "conversion.h"

namespace {

TEST(Contract, ScaleByPowerOfTenExamples) {
    EXPECT_BITS(ScaleByPowerOfTen(25, -1), X80(2.5));
    // Two rounded steps, 10^1 and the stored 10^32, land one unit above the nearest value.
    EXPECT_BITS(ScaleByPowerOfTen(1, 33), NextUp(X80(1e33)));
    // At -5120 and below the result is plain zero, so even the sign of -7 is lost.
    EXPECT_BITS(ScaleByPowerOfTen(-7, -5120), Bits(false, 0, 0));
}

TEST(Contract, TextToNumberExamples) {
    EXPECT_BITS(TextToNumber("2,5", ','), X80(2.5));
    EXPECT_BITS(TextToNumber(" 5 ", ','), X80(5.0));
    EXPECT_BITS(TextToNumber(",", ','), Bits(false, 0, 0));
    // Only the sign bit tells this from the row above, hence the comparison by bits.
    EXPECT_BITS(TextToNumber("-0", ','), Bits(true, 0, 0));
    EXPECT_BITS(TextToNumber("1e", ','), X80(1.0));
    EXPECT_BITS(TextToNumber("1e0500", ','), X80(1e500));
    try {
        TextToNumber("2.5", ',');
        FAIL() << "2.5 was read with the comma as separator";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'2.5' is not a valid floating point value");
    }
    // The largest finite value is near 1,19E4932; text beyond it is refused with EConvertError,
    // not EOverflow.
    EXPECT_THROW(TextToNumber("1e5000", ','), EConvertError);
    EXPECT_THROW(TextToNumber("1e4999", ','), EConvertError);
}

TEST(Contract, NumberToTextExamples) {
    EXPECT_EQ(NumberToText(X80(2.5), ','), "2,5");
    EXPECT_EQ(NumberToText(-X80(0.5), ','), "-0,5");
    EXPECT_EQ(NumberToText(X80(1e-4), ','), "0,0001");
    EXPECT_EQ(NumberToText(X80(1e-5), ','), "1E-5");
    // 999999999999999,5 has sixteen digits; rounding to fifteen carries it to 10^15, where the
    // exponent form is used.
    EXPECT_EQ(NumberToText(X80(1e15) - X80(0.5), ','), "1E15");
    EXPECT_EQ(NumberToText(1 + X80(5e-15), ','), "1,00000000000001");
    EXPECT_EQ(NumberToText(1 / X80(0.40951241), ','), "2,44192843874988");
}

TEST(Contract, WithFullStopExamples) {
    EXPECT_EQ(WithFullStop("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(WithFullStop("(1)"), "(1)");
    EXPECT_EQ(WithFullStop(""), "");
    // The rule's edge: the full stop itself and every byte below it get none, the byte after it
    // and every byte of a multi-byte character get one.
    using std::string_literals::operator""s;
    // The s suffix keeps the zero byte in "a\0", which a plain C string would end at.
    for (const std::string& none : {"a."s, "a "s, "a,"s, "a-"s, "a'"s, "a\t"s, "a\0"s})
        EXPECT_EQ(WithFullStop(none), none) << none;
    EXPECT_EQ(WithFullStop("a/"), "a/.");
    EXPECT_EQ(WithFullStop("a:"), "a:.");
    // Its last byte is above 0x7F, so it must compare as unsigned to count as past the full stop.
    EXPECT_EQ(WithFullStop("пуд"), "пуд.");
}

TEST(Contract, RecomputeExamples) {
    FactorMilli = 0.001;
    FactorOne = 1.0;
    FactorKilo = 1000.0;
    SetDecimalSeparator(',');
    std::vector<std::string> slots;
    // Ignores the slot number and appends, so the expected lists also fix the order of the calls.
    const SlotWriter collect = [&](int, std::string_view text) { slots.emplace_back(text); };

    Recompute("1", 0, collect);
    EXPECT_EQ(slots, (std::vector<std::string>{"1000", "1", "0,01", "0,001", "0,0625", "2,44192843874988"}));

    slots.clear();
    Recompute("1", 4, collect);
    ASSERT_EQ(slots.size(), 6u);
    // The inverse of 0,0625 above: 1 / 16 one way, 16 the other.
    EXPECT_EQ(slots[1], "16");

    slots.clear();
    // 1e4931 itself can be read; times 1000 it overflows, and no slot may have been written by
    // then.
    EXPECT_THROW(Recompute("1e4931", 0, collect), EOverflow);
    EXPECT_TRUE(slots.empty());
    // The separator outlives the test, so it is set back for whatever runs next.
    SetDecimalSeparator('.');
}

}  // namespace
