#include "scale.h"

Extended ScaleByPowerOfTen(Extended x, int n) { return scale::ByPowerOfTen(x, n); }
