// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
// The conversion to a 64-bit unsigned integer as gcc emits it, written out: in C++ the conversion
// of a value outside 0 to 2^64 - 1 is undefined, and the test compares those values too. Below
// 2^63 (or unordered) a truncating store as a signed integer; from 2^63 on, the same store of
// a - 2^63 with the top bit flipped back. The x87 stores its integer indefinite, 2^63, for what
// does not fit.
std::uint64_t ToUnsigned(long double a) {
    constexpr long double kTwo63 = 9223372036854775808.0L;
    const bool high = a >= kTwo63;
    if (high)
        a -= kTwo63;
    std::uint16_t mode;
    asm volatile("fnstcw %0" : "=m"(mode));
    const std::uint16_t truncating = mode | 0x0C00;
    std::int64_t n;
    asm volatile("fldcw %1\n\tfistpll %0\n\tfldcw %2" : "=m"(n) : "m"(truncating), "m"(mode), "t"(a) : "st");
    return static_cast<std::uint64_t>(n) ^ (high ? std::uint64_t{1} << 63 : 0);
}
bool IsNaN(long double a) { return a != a; }
bool IsInf(long double a) { return __builtin_isinf(a); }
bool IsZero(long double a) { return a == 0; }
bool Less(long double a, long double b) { return a < b; }
bool Equal(long double a, long double b) { return a == b; }

}  // namespace native
