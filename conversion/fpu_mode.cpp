// What the floating-point environment does on top of its primitives (the control word and the
// flags, from fpu.cpp on x86 or fpu_soft.cpp elsewhere): comparing modes, loading the program's
// mode, and the guard that runs a computation under a mode of its own.
#include "fpu.h"

namespace fpu {

bool SameMode(std::uint16_t a, std::uint16_t b) { return (a & kMeaningfulBits) == (b & kMeaningfulBits); }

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
