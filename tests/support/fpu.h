// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The processor's floating-point environment as a caller of the library sees it, for the tests
// that check that the library leaves it alone: on x86 the x87's control word and exception
// flags; elsewhere the processor's own flags and a control word that is only remembered, as
// there is no x87 mode to load. Compare fields, never raw words: the x87 reads back the
// reserved bit 6 as 1, so 0x1332 loaded reads as 0x1372.
#pragma once

#include <cstdint>
#if !(defined(__x86_64__) || defined(__i386__))
#include <cfenv>
#endif

namespace fpu {

// Fields of the x87 control word.
constexpr std::uint16_t kExceptionMasks = 0x003F;  // invalid, denormal, zero-divide, overflow, underflow, inexact
constexpr std::uint16_t kPrecisionField = 0x0300;  // 3 = 64-bit significands
constexpr std::uint16_t kRoundingField = 0x0C00;   // 0 = to nearest, ties to even
constexpr std::uint16_t kInfinityField = 0x1000;
constexpr std::uint16_t kMeaningfulBits = kExceptionMasks | kPrecisionField | kRoundingField | kInfinityField;

// The x87's word after initialisation: everything masked, 64-bit significands, to nearest.
constexpr std::uint16_t kDefaultMode = 0x037F;

inline bool SameMode(std::uint16_t a, std::uint16_t b) { return (a & kMeaningfulBits) == (b & kMeaningfulBits); }

#if defined(__x86_64__) || defined(__i386__)
inline std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}
inline void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
inline bool FlagsRaised() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return (status & 0x3F) != 0;
}
inline void ClearFlags() { asm volatile("fnclex"); }
#else
inline std::uint16_t& RememberedControlWord() {
    static std::uint16_t word = kDefaultMode;
    return word;
}
inline std::uint16_t ControlWord() { return RememberedControlWord(); }
inline void SetControlWord(std::uint16_t word) { RememberedControlWord() = word; }
inline bool FlagsRaised() { return std::fetestexcept(FE_ALL_EXCEPT) != 0; }
inline void ClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
#endif

// Back to the default: the flags clear and the default mode loaded.
inline void Reset() {
    ClearFlags();
    SetControlWord(kDefaultMode);
}

}  // namespace fpu
