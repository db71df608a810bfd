// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scaling by a power of ten: one step inline, which reading and writing take on their hot paths,
// and up to three steps out of line (scale.cpp).
#pragma once

#include <array>
#include <cstddef>

#include "constants.h"
#include "extended.h"

namespace scale {

template <std::size_t N>
constexpr auto Table(const ext::Parts (&parts)[N]) {
    std::array<SoftExtended, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = ext::Compose(parts[i]);
    return values;
}

inline constexpr auto kSmall = Table(constants::kPowersOfTen);
inline constexpr auto kBy32 = Table(constants::kPowersOfTen32);
inline constexpr auto kBy512 = Table(constants::kPowersOfTen512);

// The same powers as divisors, each with the inverse of its significand.
template <std::size_t N>
constexpr auto Divisors(const std::array<SoftExtended, N>& powers) {
    std::array<soft::finite::Divisor, N> divisors{};
    for (std::size_t i = 0; i < N; ++i)
        divisors[i] = soft::finite::MakeDivisor(powers[i]);
    return divisors;
}

inline constexpr auto kSmallDivisors = Divisors(kSmall);
inline constexpr auto kBy32Divisors = Divisors(kBy32);
inline constexpr auto kBy512Divisors = Divisors(kBy512);

// ByPowerOfTen for |n| >= 32, in up to three steps (scale.cpp).
SoftExtended ByLargePowerOfTen(SoftExtended x, int n, unsigned& conditions);

// x * 10^n: see ScaleByPowerOfTen in conversion.h. The conditions of the steps are OR-ed into
// `conditions`. Below 32 either way, which nearly every number read or written takes, the one
// step inline; the rest out of line.
[[gnu::always_inline]] inline SoftExtended ByPowerOfTen(SoftExtended x, int n, unsigned& conditions) {
    if (n == 0)
        return x;
    if (n > -32 && n < 32) [[likely]]
        return n > 0 ? ext::Mul(x, kSmall[n], conditions) : ext::DivBy(x, kSmallDivisors[-n], conditions);
    return ByLargePowerOfTen(x, n, conditions);
}

}  // namespace scale
