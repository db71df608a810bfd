/*
 * Wraps the x87 instructions for the control word and exception flags.
 */
#include "fpu.h"

namespace fpu {

std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Clear the flags first: a pending exception this word unmasks would trap.
void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

bool FlagsRaised() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return (status & 0x3F) != 0;
}

void ClearFlags() { asm volatile("fnclex"); }

}  // namespace fpu
