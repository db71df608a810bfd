// The floating-point environment of the x87: its control word (precision, rounding, which
// exceptions are masked) and its exception flags. Compare fields, never raw words: the x87
// reads back the reserved bit 6 as 1, so 0x1332 loaded reads as 0x1372.
#pragma once

#include <cstdint>

namespace fpu {

// Fields of the control word.
constexpr std::uint16_t kExceptionMasks = 0x003F;  // invalid, denormal, zero-divide, overflow, underflow, inexact
constexpr std::uint16_t kPrecisionField = 0x0300;  // 3 = 64-bit significands
constexpr std::uint16_t kRoundingField = 0x0C00;   // 0 = to nearest, ties to even
constexpr std::uint16_t kInfinityField = 0x1000;
constexpr std::uint16_t kMeaningfulBits = kExceptionMasks | kPrecisionField | kRoundingField | kInfinityField;

// The program's mode: every exception masked (the checked operations raise the errors),
// 64-bit significands, rounding to nearest.
constexpr std::uint16_t kProgramMode = 0x133F;
// The mode numbers are read in: the same.
constexpr std::uint16_t kReadingMode = 0x133F;

std::uint16_t ControlWord();
void SetControlWord(std::uint16_t word);
bool SameMode(std::uint16_t a, std::uint16_t b);

// The x87's exception flags: the unit that does all of the program's arithmetic on masses.
// SSE's flags belong to double arithmetic elsewhere (Qt's, say) and are left alone. Reading
// the x87 status word costs a few nanoseconds, clearing it about three times as much.
bool FlagsRaised();
void ClearFlags();

// Loads the program's mode and clears the flags: at start-up, and after an error.
void Reset();

// For the duration of a scope: remembers the caller's control word, clears the flags and loads
// `mode` (only if its fields differ); on leaving, clears the flags and restores the caller's
// word.
class ModeGuard {
public:
    explicit ModeGuard(std::uint16_t mode);
    ~ModeGuard();
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

private:
    std::uint16_t saved_;
    bool changed_;
};

}  // namespace fpu
