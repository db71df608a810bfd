// Scaling by a power of ten, inline for reading and writing, which call it on their hot paths.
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

// x * 10^n: see ScaleByPowerOfTen in conversion.h. The conditions of the steps are OR-ed into
// `conditions`.
inline SoftExtended ByPowerOfTen(SoftExtended x, int n, unsigned& conditions) {
    if (n == 0)
        return x;
    if (n >= 5120)
        return ext::Compose({false, soft::kTopExponent, soft::kIntegerBit});  // +infinity
    if (n <= -5120)
        return ext::Compose({false, 0, 0});  // +0
    // Three steps at most, each rounded: the last five bits of the exponent, the next four,
    // and what is left in units of 512.
    const int m = n < 0 ? -n : n;
    const int small = m % 32, by32 = (m / 32) % 16, by512 = m / 512;
    if (n > 0) {
        x = ext::Mul(x, kSmall[small], conditions);
        if (by32 != 0)
            x = ext::Mul(x, kBy32[by32], conditions);
        if (by512 != 0)
            x = ext::Mul(x, kBy512[by512], conditions);
    } else {
        x = ext::DivBy(x, kSmallDivisors[small], conditions);
        if (by32 != 0)
            x = ext::DivBy(x, kBy32Divisors[by32], conditions);
        if (by512 != 0)
            x = ext::DivBy(x, kBy512Divisors[by512], conditions);
    }
    return x;
}

}  // namespace scale
