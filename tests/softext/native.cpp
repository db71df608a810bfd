#include "native.h"

namespace native {

void SetMaskedMode() {
    const std::uint16_t word = 0x037F;
    asm volatile("fldcw %0" : : "m"(word));
}

void ClearStatus() { asm volatile("fnclex"); }

unsigned Status() {
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=m"(word));
    return word & 0x3F;
}

long double Mul(long double a, long double b) { return a * b; }
long double Div(long double a, long double b) { return a / b; }
long double Add(long double a, long double b) { return a + b; }
long double Neg(long double a) { return -a; }
long double Abs(long double a) { return __builtin_fabsl(a); }
long double RoundToInteger(long double a) { return __builtin_rintl(a); }
long double FromUnsigned(std::uint64_t n) { return static_cast<long double>(n); }
long double FromDouble(double d) { return static_cast<long double>(d); }
std::uint64_t ToUnsigned(long double a) { return static_cast<std::uint64_t>(a); }
bool IsNaN(long double a) { return a != a; }
bool IsInf(long double a) { return __builtin_isinf(a); }
bool IsZero(long double a) { return a == 0; }
bool Less(long double a, long double b) { return a < b; }
bool Equal(long double a, long double b) { return a == b; }

}  // namespace native
