// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Converting to and from long double: compiled, never run, by the test
// conversion.long_double_call, which expects it to compile where long double holds every 80-bit
// value and to fail, saying why, where it does not.
#include "soft_extended.h"

long double RoundTrip(long double x) { return static_cast<long double>(SoftExtended(x)); }
