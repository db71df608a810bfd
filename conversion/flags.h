// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one thing the library does to the processor's floating-point environment: reading a number
// leaves the exception flags clear, as its contract says, whatever the caller had raised before.
// The library's arithmetic is in software and raises no flag, and the control word (precision,
// rounding, traps) is never read or changed.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <cstdint>
#else
#include <cfenv>
#endif

namespace flags {

// Clears the exception flags of the unit in which the caller computes long doubles: the x87's
// on x86 (SSE's belong to double arithmetic elsewhere, Qt's say, and are left alone), the
// processor's own elsewhere. Only when one is raised: looking costs less than clearing. Inline,
// so that reading the status word overlaps with the work around it.
inline void ClearExceptionFlags() {
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    if ((status & 0x3F) != 0) [[unlikely]] {
        asm volatile("fnclex");
    }
#else
    if (std::fetestexcept(FE_ALL_EXCEPT) != 0)
        std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

}  // namespace flags
