/*
 * Clears the floating-point exception flags, but only after finding one raised.
 */
#include "flags.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cstdint>
#else
#include <cfenv>
#endif

namespace flags {

void ClearExceptionFlags() {
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    // The low six status bits are the x87's exception flags.
    if ((status & 0x3F) != 0)
        asm volatile("fnclex");
#else
    if (std::fetestexcept(FE_ALL_EXCEPT) != 0)
        std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

}  // namespace flags
