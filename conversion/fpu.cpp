#include "fpu.h"

namespace fpu {

std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

bool SameMode(std::uint16_t a, std::uint16_t b) { return (a & kMeaningfulBits) == (b & kMeaningfulBits); }

bool FlagsRaised() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return (status & 0x3F) != 0;
}

void ClearFlags() { asm volatile("fnclex"); }

void Reset() {
    ClearFlags();
    SetControlWord(kProgramMode);
}

ModeGuard::ModeGuard(std::uint16_t mode) : saved_(ControlWord()), changed_(!SameMode(saved_, mode)) {
    ClearFlags();
    if (changed_)
        SetControlWord(mode);
}

ModeGuard::~ModeGuard() {
    ClearFlags();
    if (changed_)
        SetControlWord(saved_);
}

}  // namespace fpu
