// Converting the mass typed in one unit into all six.

#include <array>
#include <iterator>

#include "constants.h"
#include "extended.h"
#include "read.h"
#include "write.h"

double FactorMilli = 0;
double FactorOne = 0;
double FactorKilo = 0;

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

// The constant factors as exact bits, in the order of Factor, each with the reciprocal of its
// significand for dividing by it.
constexpr soft::finite::Divisor kConstants[] = {
    soft::finite::MakeDivisor(ext::Compose(constants::kPowersOfTen[0])),
    soft::finite::MakeDivisor(ext::Compose(constants::kPowersOfTen[1])),
    soft::finite::MakeDivisor(ext::Compose({false, 0x4003, ext::kIntegerBit})),  // 16 = 2^4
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

// One step in the checked arithmetic: an overflow, say, throws at the step that causes it.
SoftExtended Apply(Step step, SoftExtended a) {
    if (step.factor < Factor::DoubleMilli) {
        const soft::finite::Divisor& constant = kConstants[static_cast<int>(step.factor)];
        return step.op == Op::Multiply ? ext::CheckedMulByNormal(a, constant.value) : ext::CheckedDivBy(a, constant);
    }
    const SoftExtended factor = DoubleFactor(step.factor);
    return step.op == Op::Multiply ? ext::CheckedMul(a, factor) : ext::CheckedDiv(a, factor);
}

SoftExtended Apply(const Cell& cell, SoftExtended a) {
    for (int i = 0; i < cell.count; ++i)
        a = Apply(cell.steps[i], a);
    return a;
}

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
    const SoftExtended a = reading::Read(input, separator);
    // Every slot from the input itself, each written before the next is computed.
    char buffer[writing::kBufferSize];
    for (int slot = 0; slot < 6; ++slot)
        writeSlot(slot, writing::ToChars(Apply(kTable[unitIndex][slot], a), separator, buffer));
}
