// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stages of reading, each on its own: the scan of the text, the exact integer scaling and
// the general path; and the two ways of computing a value, which must give the same bits
// wherever the exact scaling is taken. (exact_test checks the exact scaling against MPFR.)
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "bits.h"
#include "extended.h"
#include "read.h"
#include "scale.h"
#include "seed.h"

namespace {

using reading::Syntax;

struct ScanRow {
    const char* text;  // with the comma as separator
    bool accepted;
    bool negative;
    const char* digits;  // the integer digits, the separator and the fraction digits
    std::int64_t fractionDigits;
    int exponent;
    bool exact;
    std::uint64_t integer;
    const char* why;
};

const ScanRow kScanRows[] = {
    {"5", true, false, "5", 0, 0, true, 5, "one digit"},
    {"  -12,50e3  ", true, true, "12,50", 2, 3, true, 1250, "blanks, sign, fraction, exponent, blanks"},
    {"+,", true, false, ",", 0, 0, true, 0, "the separator alone is a number"},
    {",e5", true, false, ",", 0, 5, true, 0, "no digits but the separator, then an exponent"},
    {"1e", true, false, "1", 0, 0, true, 1, "an exponent letter with no digit"},
    {"1E-0499", true, false, "1", 0, -499, true, 1, "leading exponent zeros do not count towards 500"},
    {"1e5000", false, false, "", 0, 0, true, 0, "the exponent stops at 500 with a digit left"},
    {"1e4999", true, false, "1", 0, 4999, true, 1, "four exponent digits are all read"},
    {"18446744073709551615", true, false, "18446744073709551615", 0, 0, true, 18446744073709551615ull,
     "2^64 - 1 is the largest exact integer"},
    {"18446744073709551616", true, false, "18446744073709551616", 0, 0, false, 0, "2^64 leaves the exact integers"},
    {"000000000000000000000000,5", true, false, "000000000000000000000000,5", 1, 0, true, 5,
     "leading zeros keep the integer exact"},
    {"", false, false, "", 0, 0, true, 0, "nothing"},
    {"-", false, false, "", 0, 0, true, 0, "a sign alone"},
    {"- 5", false, false, "", 0, 0, true, 0, "a blank after the sign"},
    {"1,2,3", false, false, "", 0, 0, true, 0, "a second separator"},
    {"2.5", false, false, "", 0, 0, true, 0, "the point is no separator here"},
    {"5 e3", false, false, "", 0, 0, true, 0, "a blank before the exponent letter"},
};

TEST(Scan, FindsTheLayoutOfTheText) {
    for (const ScanRow& row : kScanRows) {
        SCOPED_TRACE(testing::Message() << "\"" << row.text << "\": " << row.why);
        const std::string_view text = row.text;
        Syntax s;
        ASSERT_EQ(reading::Scan(text, ',', s), row.accepted);
        if (!row.accepted)
            continue;
        EXPECT_EQ(s.negative, row.negative);
        EXPECT_EQ(text.substr(s.digitsBegin, s.digitsEnd - s.digitsBegin), row.digits);
        EXPECT_EQ(s.fractionDigits, row.fractionDigits);
        EXPECT_EQ(s.exponent, row.exponent);
        EXPECT_EQ(s.exact, row.exact);
        if (row.exact) {
            EXPECT_EQ(s.integer, row.integer);
        }
    }
}

// Runs of blanks, zeros and digits are passed over eight characters at a time: every length
// around a multiple of eight, and a stray character at every place in a run, end the run where
// a reading of one character at a time ends it.
TEST(Scan, LongRunsEndWhereTheyEnd) {
    const int lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 31, 64, 65};
    for (const int blanks : lengths) {
        for (const int zeros : lengths) {
            for (const int digits : lengths) {
                // Blanks, zeros, digits 1 to 9 over and over, the separator, zeros, "7", blanks.
                std::string text(blanks, ' ');
                text.append(zeros, '0');
                for (int k = 0; k < digits; ++k)
                    text += static_cast<char>('1' + k % 9);
                text += ',';
                text.append(zeros, '0');
                text += '7';
                text.append(blanks, ' ');
                SCOPED_TRACE(testing::Message() << "\"" << text << "\"");
                Syntax s;
                ASSERT_TRUE(reading::Scan(text, ',', s));
                EXPECT_EQ(s.digitsBegin, static_cast<std::size_t>(blanks));
                EXPECT_EQ(s.digitsEnd, text.size() - blanks);
                EXPECT_EQ(s.fractionDigits, zeros + 1);
                // The significant digits, which fit while below 2^64.
                std::string significant;
                for (int k = 0; k < digits; ++k)
                    significant += static_cast<char>('1' + k % 9);
                if (digits > 0)
                    significant.append(zeros, '0');
                significant += '7';
                const bool fits =
                    significant.size() < 20 || (significant.size() == 20 && significant <= "18446744073709551615");
                EXPECT_EQ(s.exact, fits);
                if (fits) {
                    EXPECT_EQ(s.integer, std::stoull(significant));
                }
            }
        }
    }
    for (const char run : {' ', '0', '5'}) {
        for (int at = 0; at < 40; ++at) {
            std::string text = "1" + std::string(40, run) + "1";
            Syntax s;
            for (const char stray : {'x', '/', ':', '?', '\x80'}) {  // beside and beyond the digits
                text[static_cast<std::size_t>(1 + at)] = stray;
                EXPECT_FALSE(reading::Scan(text, ',', s)) << "\"" << text << "\"";
            }
            text[static_cast<std::size_t>(1 + at)] = ',';  // the separator splits the digits there
            if (run != ' ') {
                ASSERT_TRUE(reading::Scan(text, ',', s)) << "\"" << text << "\"";
                EXPECT_EQ(s.fractionDigits, 40 - at) << "\"" << text << "\"";
            }
        }
    }
}

TEST(ExactScale, RowsWhoseRoundingIsHard) {
    struct Row {
        std::uint64_t digits;
        int scale;
        Extended expected;
        const char* why;
    };
    const Row rows[] = {
        {1, 0, X80(1.0), "no scaling"},
        {25, -1, X80(2.5), "an exact quotient"},
        {1, -1, X80(0.1), "the nearest value to 0.1: one rounding"},
        {18446744073709551615ull, 0, X80(18446744073709551615.0), "64 bits, exact"},
        {18446744073709551615ull, 1, X80(184467440737095516150.0), "a product of more than 64 bits, rounded"},
        {18446744073709551615ull, -19, X80(1.8446744073709551615), "the largest division"},
        {1, 19, X80(1e19), "the largest exact power"},
        {9999999999999999999ull, -19, X80(0.9999999999999999999), "just below one"},
    };
    for (const Row& row : rows)
        EXPECT_BITS(reading::ExactScale(row.digits, row.scale), row.expected) << row.why;
}

// Where the exact scaling is taken, the general path must give the same bits: the steps of
// reading are then exact but for the one rounding of the scaling.
TEST(ExactScale, GivesWhatTheGeneralPathGives) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    for (int i = 0; i < 200000; ++i) {
        // Digits of every length up to 20, the last of them up to 2^64 - 1.
        const int length = 1 + static_cast<int>(random() % 20);
        std::uint64_t digits = random();
        if (length < 20) {
            std::uint64_t limit = 1;
            for (int k = 0; k < length; ++k)
                limit *= 10;
            digits %= limit;
        }
        if (digits == 0)
            continue;
        const int scale = static_cast<int>(random() % 39) - 19;
        const std::string text = std::to_string(digits) + "e" + std::to_string(scale);
        Syntax s;
        ASSERT_TRUE(reading::Scan(text, ',', s));
        ASSERT_TRUE(s.exact);
        SoftExtended general;
        ASSERT_TRUE(reading::ReadGeneral(text, s, general));
        ASSERT_EQ(Hex(reading::ExactScale(digits, scale)), Hex(general)) << text << ", seed " << seed;
    }
}

// The general path accumulates the digits past 2^64 on the significand itself; this does every
// step with the module's multiplication and addition instead, one at a time.
std::string ByTheModulesSteps(const std::string& digits, int scale) {
    unsigned conditions = 0;
    SoftExtended acc;
    for (const char c : digits) {
        acc = ext::Add(ext::Mul(acc, ext::FromUnsigned(10), conditions), ext::FromUnsigned(c - '0'), conditions);
        if ((conditions & soft::kOverflow) != 0)
            return "rejected";
    }
    acc = scale::ByPowerOfTen(acc, scale, conditions);
    return (conditions & soft::kOverflow) != 0 ? "rejected" : Hex(acc);
}

TEST(ReadGeneral, GivesWhatTheModulesStepsGive) {
    const std::uint64_t seed = testsupport::TestSeed(20261222);
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        // Digits around 2^64 and far beyond it, up to past the overflow; runs of nines and of
        // zeros, where the roundings carry and tie.
        const int length = i % 10 == 0 ? 4900 + static_cast<int>(random() % 60) : 15 + static_cast<int>(random() % 60);
        std::string digits;
        const int kind = static_cast<int>(random() % 4);
        for (int k = 0; k < length; ++k)
            digits += kind == 0 ? '9' : kind == 1 && k > 0 ? '0' : static_cast<char>('0' + random() % 10);
        const int scale = static_cast<int>(random() % 200) - 100;
        const std::string text = digits + "e" + std::to_string(scale);
        Syntax s;
        ASSERT_TRUE(reading::Scan(text, ',', s));
        SoftExtended magnitude;
        const std::string general = reading::ReadGeneral(text, s, magnitude) ? Hex(magnitude) : "rejected";
        ASSERT_EQ(general, ByTheModulesSteps(digits, scale)) << text.substr(0, 80) << "..., seed " << seed;
    }
}

TEST(ReadGeneral, FollowsTheStepsAndRejectsAnOverflow) {
    const auto general = [](const std::string& text) -> std::string {
        Syntax s;
        if (!reading::Scan(text, ',', s))
            return "not scanned";
        SoftExtended magnitude;
        return reading::ReadGeneral(text, s, magnitude) ? Hex(magnitude) : "rejected";
    };
    EXPECT_EQ(general("1e33"), Hex(NextUp(X80(1e33)))) << "10 times the rounded 10^32";
    EXPECT_EQ(general("-1e-4999"), Hex(Bits(false, 0, 0))) << "the magnitude, the sign is not its business";
    EXPECT_EQ(general("1e4999"), "rejected") << "the scaling overflows";
    EXPECT_EQ(general(std::string(4933, '9')), "rejected") << "the accumulator overflows";
    EXPECT_EQ(general("0," + std::string(5000, '9')), "rejected") << "all digits go into one integer first";
    EXPECT_EQ(general("0," + std::string(6000, '0') + "1"), Hex(Bits(false, 0, 0))) << "scaled by 10^-5120 or less";
}

}  // namespace
