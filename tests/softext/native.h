// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference: the x87 itself, each operation written as the native build of the conversion
// library writes it, so that gcc emits the same instructions. Every function lives in native.cpp
// and is called through an opaque call, so that the compiler cannot move an operation across the
// clearing or the reading of the status word.
#pragma once

#include <cstdint>

namespace native {

// Loads the program's arithmetic mode: every exception masked, 64-bit precision, to nearest.
void SetMaskedMode();
void ClearStatus();
// The exception bits of the x87 status word raised since ClearStatus.
unsigned Status();

long double Mul(long double a, long double b);
long double Div(long double a, long double b);
long double Add(long double a, long double b);
long double Neg(long double a);
long double Abs(long double a);
long double RoundToInteger(long double a);
long double FromUnsigned(std::uint64_t n);
long double FromDouble(double d);
std::uint64_t ToUnsigned(long double a);
bool IsNaN(long double a);
bool IsInf(long double a);
bool IsZero(long double a);
bool Less(long double a, long double b);
bool Equal(long double a, long double b);

}  // namespace native
