// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Converting the mass typed in one unit into all six.

#include <array>
#include <iterator>
#include <utility>

#include "constants.h"
#include "extended.h"
#include "read.h"
#include "write.h"

double FactorMilli = 0;
double FactorOne = 0;
double FactorKilo = 0;

void SetFactors() {
    FactorMilli = 0.001;
    FactorOne = 1.0;
    FactorKilo = 1000.0;
}

namespace {

// One step of a conversion: multiply or divide by a factor. The constant factors come first,
// in the order of kConstants below.
enum class Op { Multiply, Divide };
enum class Factor {
    One,
    Ten,
    Sixteen,
    Hundred,
    Thousand,
    HundredThousand,
    FuntInKilograms,  // 0.40951241, the nearest 80-bit value
    FuntInGrams,      // 409.51241, its own nearest 80-bit value, not derived from the other
    DoubleMilli,      // the doubles FactorMilli, FactorOne and FactorKilo, widened unchanged
    DoubleOne,
    DoubleKilo,
};

struct Step {
    Op op;
    Factor factor;
};

// The steps for one result slot, applied to the input value from left to right, each rounded.
struct Cell {
    int count;
    Step steps[2];
};

constexpr Step Mul(Factor f) { return {Op::Multiply, f}; }
constexpr Step Div(Factor f) { return {Op::Divide, f}; }
constexpr Cell C(Step a) { return {1, {a, a}}; }
constexpr Cell C(Step a, Step b) { return {2, {a, b}}; }

// Rows: the unit typed in (килограмм, грамм, центнер, тонна, пуд, фунт). Columns: the result
// slots in their order (г, кг, ц, т, пуд, фунт). The pood is 16 kg everywhere, the pood-to-funt
// cell included.
constexpr auto kTable = [] {
    using enum Factor;
    return std::array<std::array<Cell, 6>, 6>{{
        // килограмм
        {C(Mul(Thousand)), C(Mul(DoubleOne)), C(Div(Hundred)), C(Div(Thousand)), C(Div(Sixteen)),
         C(Div(FuntInKilograms))},
        // грамм
        {C(Mul(One)), C(Div(Thousand)), C(Div(HundredThousand)), C(Div(Thousand), Div(Thousand)),
         C(Div(Sixteen), Div(Thousand)), C(Div(FuntInGrams))},
        // центнер
        {C(Mul(Thousand), Mul(Hundred)), C(Mul(Hundred)), C(Mul(One)), C(Div(Ten)), C(Div(Sixteen), Mul(Hundred)),
         C(Div(FuntInKilograms), Mul(Hundred))},
        // тонна
        {C(Div(DoubleMilli), Div(DoubleMilli)), C(Mul(DoubleKilo)), C(Mul(Ten)), C(Div(One)),
         C(Div(Sixteen), Mul(Thousand)), C(Div(FuntInKilograms), Mul(Thousand))},
        // пуд
        {C(Mul(Sixteen), Mul(Thousand)), C(Mul(Sixteen)), C(Mul(Sixteen), Div(Hundred)), C(Mul(Sixteen), Div(Thousand)),
         C(Mul(One)), C(Mul(Sixteen), Div(FuntInKilograms))},
        // фунт
        {C(Mul(FuntInKilograms), Mul(Thousand)), C(Mul(FuntInKilograms)), C(Mul(FuntInKilograms), Div(Hundred)),
         C(Mul(FuntInKilograms), Div(Thousand)), C(Mul(FuntInKilograms), Div(Sixteen)), C(Mul(One))},
    }};
}();

// The constant factors as exact bits, in the order of Factor, each with the inverse of its
// significand for dividing by it.
constexpr soft::finite::Divisor kConstants[] = {
    soft::finite::MakeDivisor(ext::Compose(constants::kPowersOfTen[0])),
    soft::finite::MakeDivisor(ext::Compose(constants::kPowersOfTen[1])),
    soft::finite::MakeDivisor(ext::Compose({false, 0x4003, soft::kIntegerBit})),  // 16 = 2^4
    soft::finite::MakeDivisor(ext::Compose(constants::kPowersOfTen[2])),
    soft::finite::MakeDivisor(ext::Compose(constants::kPowersOfTen[3])),
    soft::finite::MakeDivisor(ext::Compose(constants::kPowersOfTen[5])),
    soft::finite::MakeDivisor(ext::Compose(constants::kFuntInKilograms)),
    soft::finite::MakeDivisor(ext::Compose(constants::kFuntInGrams)),
};
static_assert(std::size(kConstants) == static_cast<std::size_t>(Factor::DoubleMilli));

// The doubles widened unchanged: FactorMilli is the double nearest 0.001, not 0.001.
SoftExtended DoubleFactor(Factor f) {
    switch (f) {
        case Factor::DoubleMilli:
            return ext::CheckedFromDouble(FactorMilli);
        case Factor::DoubleOne:
            return ext::CheckedFromDouble(FactorOne);
        default:
            return ext::CheckedFromDouble(FactorKilo);
    }
}

// One step in the checked arithmetic: an overflow, say, throws at the step that causes it. The
// step is known when the program is compiled, so each cell below is its own straight line of
// operations, with no look at the table while it runs; a plain loop over the table, which looks
// at each step as it goes and branches on it, measures slower (bench/run.sh, Recompute/typed).
template <Step step>
SoftExtended Apply(SoftExtended a) {
    if constexpr (step.factor < Factor::DoubleMilli) {
        constexpr const soft::finite::Divisor& constant = kConstants[static_cast<int>(step.factor)];
        if constexpr (step.op == Op::Multiply)
            return ext::CheckedMul(a, constant.value);
        else
            return ext::CheckedDivBy(a, constant);
    } else {
        const SoftExtended factor = DoubleFactor(step.factor);
        if constexpr (step.op == Op::Multiply)
            return ext::CheckedMul(a, factor);
        else
            return ext::CheckedDiv(a, factor);
    }
}

template <int unit, int slot>
SoftExtended Apply(SoftExtended a) {
    constexpr Cell cell = kTable[unit][slot];
    a = Apply<cell.steps[0]>(a);
    if constexpr (cell.count == 2)
        a = Apply<cell.steps[1]>(a);
    return a;
}

// The six results for one unit typed in, each written before the next is computed.
template <int unit, int... slot>
void WriteSlots(SoftExtended a, char separator, const SlotWriter& writeSlot, std::integer_sequence<int, slot...>) {
    char buffer[writing::kBufferSize];
    (writeSlot(slot, writing::ToChars(Apply<unit, slot>(a), separator, buffer)), ...);
}

template <int unit>
void WriteRow(SoftExtended a, char separator, const SlotWriter& writeSlot) {
    WriteSlots<unit>(a, separator, writeSlot, std::make_integer_sequence<int, 6>{});
}

constexpr void (*kRows[6])(SoftExtended, char, const SlotWriter&) = {WriteRow<0>, WriteRow<1>, WriteRow<2>,
                                                                     WriteRow<3>, WriteRow<4>, WriteRow<5>};

}  // namespace

void Recompute(std::string_view input, int unitIndex, const SlotWriter& writeSlot) {
    if (input.empty()) {
        for (int slot = 0; slot < 6; ++slot)
            writeSlot(slot, "");
        return;
    }
    if (unitIndex < 0 || unitIndex > 5)
        return;  // no unit chosen: the results stay as they are
    const char separator = DecimalSeparator();
    // Every slot from the input itself.
    kRows[unitIndex](reading::Read(input, separator), separator, writeSlot);
}
