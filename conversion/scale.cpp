#include "scale.h"

Extended ScaleByPowerOfTen(Extended x, int n) {
    unsigned conditions = 0;  // masked: an overflow gives an infinity
    return ext::ToExtended(scale::ByPowerOfTen(ext::FromExtended(x), n, conditions));
}
