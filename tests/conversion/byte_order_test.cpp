// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing and reading handle characters and digits eight (or four) at a time, packed into one
// word. Each row here puts its digits, its zeros at the end or its exponent's digits into
// particular lanes of those words, so that a lane order that depends on the processor's byte
// order (a big-endian processor such as s390x) gives another text, or another value, at once.
// Values are written as their bits, so that the rows mean the same on every processor, even
// where long double is no 80-bit type.
#include <gtest/gtest.h>

#include "bits.h"
#include "conversion.h"

namespace {

struct Row {
    Extended value;
    const char* text;
    const char* why;
};

// The fifteen digits are written from two words: a leading 0 and digits 1 to 7, then digits 8
// to 15. The exponent's digits from one word of four.
const Row kRows[] = {
    {Bits(false, 0x4013, 0x96B4380000000000), "1234567", "digits 1 to 7, the first word alone; the second is zeros"},
    {Bits(false, 0x4016, 0xBC614E0000000000), "12345678", "the eighth digit, the first lane of the second word"},
    {Bits(false, 0x3FFF, 0x9E06521462CEE6F4), "1,23456789012345", "all fifteen lanes distinct, no zero at the end"},
    {Bits(false, 0x3FFF, 0x800000D6BF94D5E5), "1,0000001", "one digit at each end of six zeros, across the words"},
    {Bits(false, 0x3FFE, 0x8000000000000000), "0,5", "a single digit: fourteen zeros at the end"},
    {Bits(false, 0x4005, 0xF000000000000000), "120", "a zero at the end inside the integer part"},
    {Bits(false, 0x402D, 0xB5E620F480000000), "100000000000000", "fifteen digits, fourteen of them zeros"},
    {Bits(false, 0x402D, 0xB9979C1990C80000), "102030405060708", "zeros in every other lane"},
    {Bits(false, 0x402A, 0x947949AE0D6CCCCD), "10203040506070,8", "the separator before the last lane"},
    {Bits(false, 0x4019, 0xEB79A2A0000218DF), "123456789,000001", "the last digit after zeros in the second word"},
    {Bits(false, 0x3FF2, 0x81742DF0C05AD9DE), "0,000123456789012345", "below one: the digits after zeros"},
    {Bits(false, 0x3FEE, 0xA7C5AC471B478423), "1E-5", "an exponent of one digit"},
    {Bits(false, 0x4042, 0x821AB0D441498000), "1,5E20", "an exponent of two digits"},
    {Bits(true, 0x3C1A, 0xD64D3D9DB981787E), "-1,25E-300", "an exponent of three digits"},
    {Bits(false, 0x2FFB, 0xD5E40E47FB114DD6), "1,00000000000009E-1234", "four exponent digits, each another"},
    {Bits(false, 0x4CF8, 0xF38DB1F9DD3DAC06), "1E1000", "four exponent digits ending in zeros"},
    {Bits(true, 0x7FFE, 0xD484A3D0C209F880), "-9,87654321098765E4931", "fifteen digits and four exponent digits"},
    {Bits(false, 0x0C18, 0x9C3D73864F38E1A3), "2,00000000000001E-4000", "zeros between the first and the last digit"},
};

TEST(ByteOrder, WritingPutsEachLaneInItsPlace) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(Hex(row.value) + ": " + row.why);
        EXPECT_EQ(NumberToText(row.value, ','), row.text);
    }
}

TEST(ByteOrder, ReadingTheTextsGivesTheValuesBack) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.text) + ": " + row.why);
        EXPECT_BITS(TextToNumber(row.text, ','), row.value);
    }
}

// Reading passes over runs of blanks, zeros and digits eight characters at a time.
TEST(ByteOrder, ReadingPassesOverLongRunsWordByWord) {
    const struct {
        const char* text;
        Extended value;
        const char* why;
    } rows[] = {
        {"         12345678         ", Bits(false, 0x4016, 0xBC614E0000000000), "runs of blanks on both sides"},
        {"123456789012345678901234567890", Bits(false, 0x405F, 0xC77487FB61B9F076),
         "digits past 64 bits are passed over"},
        {"0,000000000000000000000000000000012345678901234567890123", Bits(false, 0x3F95, 0x803471ACEE9D7EEF),
         "a run of zeros, then more digits than fit in 64 bits"},
        {"-00000000000000000000000000000000000001,5", Bits(true, 0x3FFF, 0xC000000000000000), "leading zeros"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + ": " + row.why);
        EXPECT_BITS(TextToNumber(row.text, ','), row.value);
    }
}

}  // namespace
