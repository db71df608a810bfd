// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact 80-bit values for expectations: written as sign, biased exponent and significand, and
// compared bit for bit, so that "one unit in the last place above" is a readable row, or as a
// decimal literal, X80(0.1) (literal.h). Uses the public headers alone: a value crosses between
// SoftExtended and Extended by its bits.
#pragma once

#include <cstdint>
#include <string>

#include "conversion.h"
#include "hex.h"
#include "literal.h"

using testsupport::Hex;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

inline Extended Bits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return static_cast<Extended>(SoftExtended::FromBits(negative, exponent, significand));
}

// The neighbour one unit in the last place further from zero (for positive normal x).
inline Extended NextUp(Extended x) {
    const SoftExtended s = x;
    std::uint64_t significand = s.significand() + 1;
    std::uint16_t exponent = s.exponent();
    if (significand == 0) {
        significand = kIntegerBit;
        ++exponent;
    }
    return Bits(s.negative(), exponent, significand);
}

#define EXPECT_BITS(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))
