// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one form in which the tests report an 80-bit value: "+3FFF:8000000000000000" for 1, the
// sign, the biased exponent and the significand with its integer bit, so that two values that
// differ in one bit show where.
#pragma once

#include <cstdio>
#include <string>

#include "soft_extended.h"

namespace testsupport {

// Takes a long double too (exactly, by its bits, on x86).
inline std::string Hex(SoftExtended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%04X:%016llX", x.negative() ? '-' : '+', static_cast<unsigned>(x.exponent()),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

}  // namespace testsupport
