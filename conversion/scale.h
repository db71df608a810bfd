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
    for (std::size_t i = 0; i < N; ++i) values[i] = ext::Compose(parts[i]);
    return values;
}

inline constexpr auto kSmall = Table(constants::kPowersOfTen);
inline constexpr auto kBy32 = Table(constants::kPowersOfTen32);
inline constexpr auto kBy512 = Table(constants::kPowersOfTen512);

// x * 10^n: see ScaleByPowerOfTen in conversion.h. The conditions of the steps are OR-ed into
// `conditions`.
inline SoftExtended ByPowerOfTen(SoftExtended x, int n, unsigned& conditions) {
    if (n == 0)
        return x;
    if (n >= 5120)
        return ext::Compose({false, 0x7FFF, ext::kIntegerBit});  // +infinity
    if (n <= -5120)
        return ext::Compose({false, 0, 0});  // +0
    const bool divide = n < 0;
    const int m = divide ? -n : n;
    auto apply = [divide, &conditions](SoftExtended value, SoftExtended power) {
        return divide ? ext::Div(value, power, conditions) : ext::Mul(value, power, conditions);
    };
    // Three steps at most, each rounded: the last five bits of the exponent, the next four,
    // and what is left in units of 512.
    x = apply(x, kSmall[m % 32]);
    if ((m / 32) % 16 != 0)
        x = apply(x, kBy32[(m / 32) % 16]);
    if (m / 512 != 0)
        x = apply(x, kBy512[m / 512]);
    return x;
}

}  // namespace scale
