// Converting the mass typed in one unit into all six.

#include <array>

#include "constants.h"
#include "extended.h"
#include "soft_extended.h"
#include "write.h"

double FactorMilli = 0;
double FactorOne = 0;
double FactorKilo = 0;

namespace {

char separator = '.';

// One step of a conversion: multiply or divide by a constant.
enum class Op { Multiply, Divide };
enum class Factor { One, Ten, Sixteen, Hundred, Thousand, HundredThousand, F, G, Milli, OneD, Kilo };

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

using F = Factor;

// Rows: the unit typed in (килограмм, грамм, центнер, тонна, пуд, фунт). Columns: the result
// slots in their order (г, кг, ц, т, пуд, фунт). The pood is 16 kg everywhere, the pood-to-funt
// cell included.
constexpr std::array<std::array<Cell, 6>, 6> kTable = {{
    // килограмм
    {C(Mul(F::Thousand)), C(Mul(F::OneD)), C(Div(F::Hundred)), C(Div(F::Thousand)), C(Div(F::Sixteen)),
     C(Div(F::F))},
    // грамм
    {C(Mul(F::One)), C(Div(F::Thousand)), C(Div(F::HundredThousand)), C(Div(F::Thousand), Div(F::Thousand)),
     C(Div(F::Sixteen), Div(F::Thousand)), C(Div(F::G))},
    // центнер
    {C(Mul(F::Thousand), Mul(F::Hundred)), C(Mul(F::Hundred)), C(Mul(F::One)), C(Div(F::Ten)),
     C(Div(F::Sixteen), Mul(F::Hundred)), C(Div(F::F), Mul(F::Hundred))},
    // тонна
    {C(Div(F::Milli), Div(F::Milli)), C(Mul(F::Kilo)), C(Mul(F::Ten)), C(Div(F::One)),
     C(Div(F::Sixteen), Mul(F::Thousand)), C(Div(F::F), Mul(F::Thousand))},
    // пуд
    {C(Mul(F::Sixteen), Mul(F::Thousand)), C(Mul(F::Sixteen)), C(Mul(F::Sixteen), Div(F::Hundred)),
     C(Mul(F::Sixteen), Div(F::Thousand)), C(Mul(F::One)), C(Mul(F::Sixteen), Div(F::F))},
    // фунт
    {C(Mul(F::F), Mul(F::Thousand)), C(Mul(F::F)), C(Mul(F::F), Div(F::Hundred)), C(Mul(F::F), Div(F::Thousand)),
     C(Mul(F::F), Div(F::Sixteen)), C(Mul(F::One))},
}};

Extended Value(Factor f) {
    switch (f) {
        case F::One: return ext::FromUnsigned(1);
        case F::Ten: return ext::FromUnsigned(10);
        case F::Sixteen: return ext::FromUnsigned(16);
        case F::Hundred: return ext::FromUnsigned(100);
        case F::Thousand: return ext::FromUnsigned(1000);
        case F::HundredThousand: return ext::FromUnsigned(100000);
        case F::F: return ext::Compose(constants::kFuntInKilograms);
        case F::G: return ext::Compose(constants::kFuntInGrams);
        // The double factors take part widened, unchanged: FactorMilli is the double nearest
        // 0.001, not 0.001.
        case F::Milli: return ext::FromDouble(FactorMilli);
        case F::OneD: return ext::FromDouble(FactorOne);
        case F::Kilo: return ext::FromDouble(FactorKilo);
    }
    return ext::FromUnsigned(1);
}

Extended Apply(const Cell& cell, Extended a) {
    for (int i = 0; i < cell.count; ++i) {
        const Extended factor = Value(cell.steps[i].factor);
        a = cell.steps[i].op == Op::Multiply ? ext::CheckedMul(a, factor) : ext::CheckedDiv(a, factor);
    }
    return a;
}

constexpr SoftExtended Soft(const ext::Parts& p) { return SoftExtended::FromBits(p.negative, p.exponent, p.significand); }

// Value(f) as a SoftExtended.
SoftExtended SoftValue(Factor f, unsigned& conditions) {
    static constexpr SoftExtended kConstants[] = {
        Soft(constants::kPowersOfTen[0]), Soft(constants::kPowersOfTen[1]), Soft({false, 0x4003, ext::kIntegerBit}),
        Soft(constants::kPowersOfTen[2]), Soft(constants::kPowersOfTen[3]), Soft(constants::kPowersOfTen[5]),
        Soft(constants::kFuntInKilograms), Soft(constants::kFuntInGrams),
    };
    switch (f) {
        case F::Milli: return soft::FromDouble(FactorMilli, conditions);
        case F::OneD: return soft::FromDouble(FactorOne, conditions);
        case F::Kilo: return soft::FromDouble(FactorKilo, conditions);
        default: return kConstants[static_cast<int>(f)];  // One to G, in the order of Factor
    }
}

// The same steps in software arithmetic, on the values' fields: SoftExtended rounds as the x87
// does, bit for bit, and no value goes through memory as an x87 value between the steps and
// the writing (reading such a value right after storing it stalls). Taken while every step
// gives a normal number without a condition; false otherwise, and the cell is computed again
// by Apply, which raises the errors.
bool SoftApply(const Cell& cell, SoftExtended a, ext::Parts& result) {
    for (int i = 0; i < cell.count; ++i) {
        unsigned conditions = 0;
        const SoftExtended factor = SoftValue(cell.steps[i].factor, conditions);
        a = cell.steps[i].op == Op::Multiply ? soft::Mul(a, factor, conditions) : soft::Div(a, factor, conditions);
        const bool normal = a.exponent() != 0 && a.exponent() != 0x7FFF && (a.significand() & ext::kIntegerBit) != 0;
        if (conditions != 0 || !normal)
            return false;
    }
    result = {a.negative(), a.exponent(), a.significand()};
    return true;
}

}  // namespace

char DecimalSeparator() { return separator; }

void SetDecimalSeparator(char newSeparator) { separator = newSeparator; }

void Recompute(std::string_view input, int unitIndex, const SlotWriter& writeSlot) {
    if (input.empty()) {
        for (int slot = 0; slot < 6; ++slot) writeSlot(slot, "");
        return;
    }
    if (unitIndex < 0 || unitIndex > 5)
        return;  // no unit chosen: the results stay as they are
    const char sep = separator;
    const Extended a = TextToNumber(input, sep);
    const ext::Parts in = ext::Decompose(a);
    const SoftExtended soft = SoftExtended::FromBits(in.negative, in.exponent, in.significand);
    // Every slot from the input itself, each written before the next is computed.
    for (int slot = 0; slot < 6; ++slot) {
        const Cell& cell = kTable[unitIndex][slot];
        ext::Parts result;
        if (!SoftApply(cell, soft, result))
            result = ext::Decompose(Apply(cell, a));
        writeSlot(slot, writing::PartsToText(result, sep));
    }
}
