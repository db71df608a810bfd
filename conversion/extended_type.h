// The type of a mass value: the 80-bit extended format with a 64-bit significand and an
// explicit integer bit, rounded to nearest with ties to even.
#pragma once

#include <limits>

#if defined(__x86_64__) || defined(__i386__)
// The x87 long double is exactly that format.
using Extended = long double;
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is not the x87 80-bit extended format");
#else
#error "This processor's long double is not the x87 80-bit extended format; the conversion \
library needs a software implementation of that format here."
#endif
