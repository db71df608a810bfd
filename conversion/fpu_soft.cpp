// The floating-point environment on processors without the x87, where mass values are computed
// by the software type. That type always rounds to 64 bits, to nearest, and traps nothing, so
// there is no mode to load: the control word is only remembered, so that a caller who sets a
// mode reads the same mode back and a guard restores what it found. The flags are those of the
// processor's own floating-point unit, which the software type never raises.
#include <cfenv>

#include "fpu.h"

namespace fpu {

namespace {
std::uint16_t controlWord = 0x037F;  // the x87's word after initialisation
}  // namespace

std::uint16_t ControlWord() { return controlWord; }

void SetControlWord(std::uint16_t word) { controlWord = word; }

bool FlagsRaised() { return std::fetestexcept(FE_ALL_EXCEPT) != 0; }

void ClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

}  // namespace fpu
