// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scale.h"

namespace scale {

SoftExtended ByLargePowerOfTen(SoftExtended x, int n, unsigned& conditions) {
    if (n >= 5120)
        return ext::Compose({false, soft::kTopExponent, soft::kIntegerBit});  // +infinity
    if (n <= -5120)
        return ext::Compose({false, 0, 0});  // +0
    // Three steps at most, each rounded: the last five bits of the exponent, the next four, and
    // what is left in units of 512.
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

Extended ScaleByPowerOfTen(Extended x, int n) {
    unsigned conditions = 0;  // masked: an overflow gives an infinity
    return ext::ToExtended(scale::ByPowerOfTen(ext::FromExtended(x), n, conditions));
}
