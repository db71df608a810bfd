// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The type in which mass values cross the library's interface: the 80-bit extended format with a
// 64-bit significand and an explicit integer bit.
//
// On x86 that is the x87's long double. Elsewhere (ARM64's long double is the 128-bit quadruple
// format) and whenever VESORAN_SOFT_EXTENDED is defined (the CMake option of that name, so that
// both interfaces can be built and compared on one x86 machine), it is SoftExtended.
//
// Either way the library computes every result in SoftExtended, the format in software, which
// rounds bit for bit as the x87 does; a long double crosses the interface by its bits, exactly.
// The x87 itself computes nothing of the library's: it is the reference the tests compare with.
#pragma once

#include <cfloat>
#include <limits>

#if defined(VESORAN_SOFT_EXTENDED) || !(defined(__x86_64__) || defined(__i386__))
#define VESORAN_EXTENDED_IN_SOFTWARE 1
#include "soft_extended.h"
using Extended = SoftExtended;
#else
#define VESORAN_EXTENDED_IN_SOFTWARE 0
// The x87 long double is exactly that format.
using Extended = long double;
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "long double is not the x87 80-bit extended format");
#endif
