// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading numbers: the accepted form, the value of every digit, the rejections, and the
// floating-point environment left as the caller had it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "bits.h"
#include "conversion.h"
#include "fpu.h"

namespace {

const Extended kPlusZero = Bits(false, 0, 0);
const Extended kMinusZero = Bits(true, 0, 0);

struct Accepted {
    const char* text;
    Extended value;
    const char* why;
};

// Texts read with the comma as separator. X80(0.1) is the 80-bit value nearest to the decimal
// number (literal.h).
const Accepted kAccepted[] = {
    {"5", X80(5.0), "a digit"},
    {"+5", X80(5.0), "a plus sign"},
    {"-5", -X80(5.0), "a minus sign"},
    {"007", X80(7.0), "leading zeros"},
    {"2,5", X80(2.5), "a fraction"},
    {"5,", X80(5.0), "the separator with no fraction digit"},
    {",5", X80(0.5), "no integer digit"},
    {",", kPlusZero, "the separator alone reads as zero"},
    {"+,", kPlusZero, "a sign and the separator"},
    {"-,", kMinusZero, "the sign comes last, so minus zero"},
    {"-0", kMinusZero, "minus zero"},
    {"0,1", X80(0.1), "one correctly rounded division"},
    {"1,5e-1", X80(0.15), "fraction and exponent combine into one scale"},
    {"1e3", X80(1000.0), "an exponent"},
    {"1E3", X80(1000.0), "a capital exponent letter"},
    {"1e+3", X80(1000.0), "an exponent with a plus sign"},
    {"1e0000000003", X80(1000.0), "leading zeros of the exponent do not count towards 500"},
    {"1e", X80(1.0), "an exponent letter with no digit is exponent 0"},
    {"1e+", X80(1.0), "... with a sign"},
    {"1e-", X80(1.0), "... with a minus sign"},
    {",e5", kPlusZero, "zero scaled is zero"},
    {"1e500", X80(1e500), "three-step scaling lands on the nearest value"},
    {"1e0500", X80(1e500), "exponent reading stops after the digit that reaches 500, at the end here"},
    {"1e4932", X80(1e4932), "just below the largest finite value"},
    {"1e33", NextUp(X80(1e33)), "10 * the rounded 10^32: one unit above the nearest value"},
    {"   5   ", X80(5.0), "blanks on both sides"},
    {"5e3   ", X80(5000.0), "blanks after the exponent"},
    {"-0e4999", kMinusZero, "zero times the largest power does not overflow"},
    {"18446744073709551615", X80(18446744073709551615.0), "the largest accumulator that is still exact"},
    {"18446744073709551616", X80(18446744073709551616.0), "the first digit that leaves the exact integers"},
    {"12345678901234567890123", X80(12345678901234567890123.0), "rounded accumulation, then exact"},
    {"9999999999999999999e-19", X80(0.9999999999999999999), "19 digits divided by 10^19"},
    {"1e-19", X80(1e-19), "the largest division done by integers"},
    {"1e-20", X80(1e-20), "the smallest division done in 80-bit arithmetic"},
    {"123e27", X80(123e27), "exact power, one rounding of the product"},
};

TEST(TextToNumber, AcceptedTextsGiveTheseBits) {
    for (const auto& row : kAccepted) {
        SCOPED_TRACE(std::string(row.text) + ": " + row.why);
        EXPECT_BITS(TextToNumber(row.text, ','), row.value);
    }
}

TEST(TextToNumber, TheSeparatorIsWhateverTheCallerSays) {
    EXPECT_BITS(TextToNumber("2.5", '.'), X80(2.5));
    EXPECT_THROW(TextToNumber("2,5", '.'), EConvertError);
    EXPECT_BITS(TextToNumber(".", '.'), kPlusZero);
}

TEST(TextToNumber, SmallValuesUnderflowWithoutError) {
    const Extended tiny = TextToNumber("1e-4940", ',');
    const SoftExtended bits = tiny;
    EXPECT_EQ(bits.exponent(), 0) << "10^-4940 is below the smallest normal value";
    EXPECT_NE(bits.significand(), 0u);
    // Three rounded divisions: by 10^12, by 10^320 and by 10^4608.
    EXPECT_BITS(tiny, X80(1.0) / X80(1e12) / X80(1e320) / X80(1e4608));
    EXPECT_BITS(TextToNumber("1e-4999", ','), kPlusZero);
    EXPECT_BITS(TextToNumber("-1e-4999", ','), kMinusZero);
}

TEST(TextToNumber, FractionDigitsBeyondTheScaleRangeReadAsZero) {
    const std::string text = "0," + std::string(5120, '0') + "1";
    EXPECT_BITS(TextToNumber(text, ','), kPlusZero);
    EXPECT_BITS(TextToNumber("-" + text, ','), kMinusZero);
    // One zero fewer is still scaled: 10^-5120 in three steps is zero after underflow anyway,
    // but the text is accepted and not negative-zero.
    EXPECT_BITS(TextToNumber("0," + std::string(5118, '0') + "1", ','), kPlusZero);
}

struct Rejected {
    const char* text;
    const char* why;
};

const Rejected kRejected[] = {
    {"", "nothing at all"},
    {"+", "a sign alone"},
    {"-", "a sign alone"},
    {"e5", "no digit before the exponent"},
    {"--5", "two signs"},
    {"+-5", "two signs"},
    {"1,2,3", "a second separator"},
    {"2.5", "the point is not the separator"},
    {"0x10", "no hexadecimal"},
    {"12a", "a letter"},
    {"1e+-5", "two exponent signs"},
    {"1e5000", "exponent reading stops at 500 with a digit left"},
    {"1e5001", "exponent reading stops at 500 with a digit left"},
    {"1e49999", "exponent reading stops at 4999 with a digit left"},
    {"1e4999", "overflow in the scaling"},
    {"2e4932", "overflow in the last scaling step"},
    {"   ", "blanks only"},
    {"- 5", "a blank after the sign"},
    {"1 000", "a blank inside the digits"},
    {"1 ,5", "a blank before the separator"},
    {"1 e5", "a blank before the exponent letter"},
    {"1e 5", "a blank after the exponent letter"},
    {"INF", "no words"},
    {"NAN", "no words"},
    {"5\t", "a tab is not a blank"},
    {"\xC2\xA0"
     "5",
     "a no-break space is not a blank"},
    {"\xD0\xBA\xD0\xB3", "Cyrillic letters"},
};

TEST(TextToNumber, RejectedTextsRaiseEConvertErrorWithTheWholeText) {
    for (const auto& row : kRejected) {
        SCOPED_TRACE(std::string("\"") + row.text + "\": " + row.why);
        try {
            TextToNumber(row.text, ',');
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + row.text + "' is not a valid floating point value");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "wrong kind of error: " << e.what();
        }
    }
}

TEST(TextToNumber, TheMessageKeepsTheBlanksAroundTheText) {
    try {
        TextToNumber(" 12a ", ',');
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "' 12a ' is not a valid floating point value");
    }
}

// A NUL character is a character like any other: it rejects the text, and the message holds
// the whole text between the apostrophes. what(), a C string, can only show it up to the NUL.
TEST(TextToNumber, TheMessageHoldsTheWholeTextEvenWithANulCharacter) {
    using namespace std::string_literals;
    for (const std::string& text : {"5\0x"s, "\0"s, "1\0"s + std::string(1000, '7')}) {
        SCOPED_TRACE(testing::Message() << text.size() << " characters");
        try {
            TextToNumber(text, ',');
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
            EXPECT_EQ(std::string(e.what()), "'" + text.substr(0, text.find('\0')));
        }
    }
}

TEST(TextToNumber, AllDigitsGoIntoOneIntegerSoHugeDigitStringsOverflow) {
    EXPECT_THROW(TextToNumber(std::string(5000, '9'), ','), EConvertError);
    // Below one in value, but its digits overflow the accumulator before any scaling.
    EXPECT_THROW(TextToNumber("0," + std::string(5200, '9'), ','), EConvertError);
    // Ten million characters: rejected, after only the digits up to the overflow were added.
    EXPECT_THROW(TextToNumber("1" + std::string(10'000'000, '0'), ','), EConvertError);
    // Leading zeros cost no arithmetic at all.
    EXPECT_BITS(TextToNumber(std::string(10'000'000, '0') + "7", ','), X80(7.0));
}

// Runs TextToNumber under the caller's control word `mode` with the flags `raised` set, and
// reports the control word and flags found afterwards. Nothing that could trap runs while the
// caller's mode is loaded.
struct Outcome {
    std::uint16_t mode;
    bool flagsRaisedBefore;
    bool flagsRaised;
    bool rejected;
    Extended value;
};

Outcome ReadUnder(std::uint16_t mode, const std::string& text, bool raiseFlagsFirst) {
    Outcome out{};
    fpu::ClearFlags();
    if (raiseFlagsFirst) {
        // An inexact division and an underflow, in the processor's floating-point unit (the
        // x87 on x86), with the native type whichever type mass values have.
        volatile long double third = 1.0L;
        third = third / 3.0L;
        volatile long double tiny = std::numeric_limits<long double>::min();
        tiny = tiny * tiny;
        out.flagsRaisedBefore = fpu::FlagsRaised();
    }
    fpu::SetControlWord(mode);
    try {
        out.value = TextToNumber(text, ',');
    } catch (const EConvertError&) {
        out.rejected = true;
    }
    out.mode = fpu::ControlWord();
    out.flagsRaised = fpu::FlagsRaised();
    fpu::ClearFlags();
    fpu::SetControlWord(0x037F);
    return out;
}

TEST(TextToNumber, LeavesTheCallersModeAndClearFlagsWhateverTheText) {
    const std::uint16_t modes[] = {
        0x037F,  // the usual default: everything masked, 64-bit, nearest
        0x1332,  // invalid, zero-divide and overflow trapping
        0x027F,  // 53-bit precision
        0x0F7F,  // rounding toward zero
        0x077F,  // rounding down
    };
    const char* texts[] = {"2,5", "0,1", "12345678901234567890123,5", "1e4999", "12a", "1e-4940", "", "-,"};
    for (const std::uint16_t mode : modes) {
        for (const char* text : texts) {
            for (const bool raised : {false, true}) {
                SCOPED_TRACE(testing::Message() << "mode " << std::hex << mode << ", text \"" << text << "\""
                                                << (raised ? ", flags raised before" : ""));
                const Outcome out = ReadUnder(mode, text, raised);
                EXPECT_EQ(out.flagsRaisedBefore, raised);
                EXPECT_TRUE(fpu::SameMode(out.mode, mode));
                EXPECT_FALSE(out.flagsRaised);
            }
        }
    }
}

TEST(TextToNumber, ComputesIn64BitsAndToNearestWhateverTheCallersMode) {
    // Digits beyond 64 bits and a scale beyond the integer path: the general 80-bit path.
    const std::string texts[] = {"12345678901234567890123,5", "0,1e-30", "1e4932", "3e-1000"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const Outcome reference = ReadUnder(0x037F, text, false);
        for (const std::uint16_t mode : {0x027F, 0x0F7F, 0x077F, 0x0B7F, 0x1332}) {
            const Outcome out = ReadUnder(static_cast<std::uint16_t>(mode), text, false);
            EXPECT_BITS(out.value, reference.value) << "mode " << std::hex << mode;
        }
    }
}

TEST(TextToNumber, OverflowIsAConvertErrorAndNeverReachesTheCaller) {
    // With overflow trapping in the caller's mode, reading an overflowing number must neither
    // trap nor leave a raised flag that would trap at the caller's next instruction.
    const Outcome out = ReadUnder(0x1332, "1e4999", false);
    EXPECT_TRUE(out.rejected);
    EXPECT_FALSE(out.flagsRaised);
}

}  // namespace
