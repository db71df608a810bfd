// Exact 80-bit values for expectations: written as sign, biased exponent and significand, and
// compared bit for bit, so that "one unit in the last place above" is a readable row.
#pragma once

#include <cstdio>
#include <string>

#include "extended.h"

inline Extended Bits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return ext::Compose({negative, exponent, significand});
}

// "+3FFF:8000000000000000" for 1: the form failures are reported in.
inline std::string Hex(Extended x) {
    const ext::Parts p = ext::Decompose(x);
    char text[32];
    std::snprintf(text, sizeof text, "%c%04X:%016llX", p.negative ? '-' : '+', p.exponent,
                  static_cast<unsigned long long>(p.significand));
    return text;
}

// The neighbour one unit in the last place further from zero (for positive normal x).
inline Extended NextUp(Extended x) {
    ext::Parts p = ext::Decompose(x);
    if (++p.significand == 0) {
        p.significand = ext::kIntegerBit;
        ++p.exponent;
    }
    return ext::Compose(p);
}

#define EXPECT_BITS(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))
