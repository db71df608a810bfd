// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Converting between the units: the operation table, the slot order, and what is written when
// the input is empty, names no unit, is not a number or overflows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion.h"
#include "fpu.h"

namespace {

class RecomputeTest : public testing::Test {
protected:
    void SetUp() override {
        FactorMilli = 0.001;
        FactorOne = 1.0;
        FactorKilo = 1000.0;
        SetDecimalSeparator(',');
    }
    void TearDown() override { SetDecimalSeparator('.'); }

    // The slots as written, in the order written.
    std::vector<std::pair<int, std::string>> Run(std::string_view input, int unit) {
        std::vector<std::pair<int, std::string>> written;
        Recompute(input, unit, [&](int slot, std::string_view text) { written.emplace_back(slot, std::string(text)); });
        return written;
    }
    std::vector<std::string> Texts(std::string_view input, int unit) {
        std::vector<std::string> texts;
        for (auto& [slot, text] : Run(input, unit))
            texts.push_back(text);
        return texts;
    }
};

using Slots = std::vector<std::string>;

TEST_F(RecomputeTest, OneOfEachUnitInAllSixSlots) {
    struct Row {
        int unit;
        Slots slots;  // г, кг, ц, т, пуд, фунт
        const char* why;
    };
    const Row rows[] = {
        {0, {"1000", "1", "0,01", "0,001", "0,0625", "2,44192843874988"}, "kilogram"},
        {1, {"1", "0,001", "1E-5", "1E-6", "6,25E-5", "0,00244192843874988"}, "gram: the tonne in scientific notation"},
        {2, {"100000", "100", "1", "0,1", "6,25", "244,192843874988"}, "centner"},
        {3,
         {"1000000", "1000", "10", "1", "62,5", "2441,92843874988"},
         "tonne: two divisions by the double nearest 0.001 still give one million"},
        {4, {"16000", "16", "0,16", "0,016", "1", "39,0708550199981"}, "pood: 16 kg, so fewer than 40 funt"},
        {5, {"409,51241", "0,40951241", "0,0040951241", "0,00040951241", "0,025594525625", "1"}, "funt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(Texts("1", row.unit), row.slots);
    }
}

TEST_F(RecomputeTest, SlotsAreWrittenInSlotOrderGramFirst) {
    const auto written = Run("2", 0);
    ASSERT_EQ(written.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(written[i].first, i);
    EXPECT_EQ(written[0].second, "2000");
    EXPECT_EQ(written[1].second, "2");
}

TEST_F(RecomputeTest, TheFuntInGramsIsItsOwnConstant) {
    // 409,51241 g is held as its own nearest value; dividing by F and multiplying by 1000
    // would not give exactly 1 funt here.
    EXPECT_EQ(Texts("409,51241", 1)[5], "1");
}

TEST_F(RecomputeTest, EmptyInputClearsEverySlotWhateverTheUnit) {
    for (const int unit : {0, 3, 5, -1, 17})
        EXPECT_EQ(Texts("", unit), Slots(6, ""));
}

TEST_F(RecomputeTest, NoUnitChosenWritesNothing) {
    EXPECT_TRUE(Run("5", -1).empty());
    EXPECT_TRUE(Run("5", 6).empty());
    EXPECT_TRUE(Run("not a number", -1).empty()) << "the text is not even read";
}

TEST_F(RecomputeTest, ATextThatIsNotANumberWritesNothing) {
    for (const char* text : {"abc", "2.5", "   ", "1e5000"}) {
        std::vector<int> written;
        try {
            Recompute(text, 0, [&](int slot, std::string_view) { written.push_back(slot); });
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid floating point value");
        }
        EXPECT_TRUE(written.empty()) << text;
    }
}

TEST_F(RecomputeTest, OverflowRaisesEOverflowBeforeAnySlotIsWritten) {
    // The gram slot comes first and is the largest for every unit but the gram itself.
    const struct {
        const char* text;
        int unit;
    } rows[] = {{"1e4931", 0}, {"1e4929", 2}, {"1e4929", 3}, {"1e4930", 4}, {"1,1e4932", 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<int> written;
        EXPECT_THROW(Recompute(row.text, row.unit, [&](int slot, std::string_view) { written.push_back(slot); }),
                     EOverflow);
        EXPECT_TRUE(written.empty());
    }
    // Nothing is left over: the next value converts normally.
    EXPECT_EQ(Texts("1", 0)[0], "1000");
}

TEST_F(RecomputeTest, ResultsBelowTheNormalRangeAreWrittenWithoutError) {
    // 1e-4940 g is subnormal already; divided further it stays subnormal or becomes zero.
    EXPECT_EQ(Texts("1e-4930", 1), Slots({"1E-4930", "0", "0", "0", "0", "0"}));
}

TEST_F(RecomputeTest, TheSignAndNegativeZeroCarryThrough) {
    EXPECT_EQ(Texts("-1", 0)[0], "-1000");
    EXPECT_EQ(Texts("-0", 0), Slots(6, "0"));
    EXPECT_EQ(Texts(",", 4), Slots(6, "0"));
}

TEST_F(RecomputeTest, UsesTheProgramsSeparatorAtTheTimeOfTheCall) {
    SetDecimalSeparator('.');
    EXPECT_EQ(Texts("2.5", 0)[0], "2500");
    EXPECT_EQ(Texts("1", 0)[2], "0.01");
    EXPECT_THROW(Texts("2,5", 0), EConvertError);
}

// The conversion computes in its own 80-bit arithmetic: no mode the caller has loaded into the
// processor (53-bit precision, a directed rounding, traps) and no flag left raised changes a
// result or is changed by it; an overflow is raised all the same.
TEST_F(RecomputeTest, TheCallersFloatingPointModeChangesNothing) {
    const Slots expected = Texts("1", 5);
    for (const std::uint16_t mode : {0x027F, 0x0F7F, 0x077F, 0x0B7F, 0x0E7F, 0x1332}) {
        SCOPED_TRACE(testing::Message() << "mode " << std::hex << mode);
        fpu::ClearFlags();
        fpu::SetControlWord(mode);
        Slots got;
        bool overflow = false;
        try {
            got = Texts("1", 5);
            Texts("1e4931", 0);
        } catch (const EOverflow&) {
            overflow = true;
        }
        const std::uint16_t after = fpu::ControlWord();
        fpu::Reset();
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(overflow);
        EXPECT_TRUE(fpu::SameMode(after, mode));
    }
}

TEST(RecomputeBeforeTheWindowSetsItsFactors, DividingByAZeroFactorIsAnError) {
    FactorMilli = 0;
    FactorOne = 0;
    FactorKilo = 0;
    SetDecimalSeparator(',');
    const SlotWriter ignore = [](int, std::string_view) {};
    EXPECT_THROW(Recompute("1", 3, ignore), EZeroDivide);
    EXPECT_THROW(Recompute("0", 3, ignore), EInvalidOp) << "0 / 0";
    std::vector<std::string> slots;
    Recompute("1", 0, [&](int, std::string_view t) { slots.emplace_back(t); });
    EXPECT_EQ(slots[1], "0") << "times a zero FactorOne";
    SetDecimalSeparator('.');
}

}  // namespace
