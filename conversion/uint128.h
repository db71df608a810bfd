// The unsigned 128-bit integer of GCC and Clang, for the exact products and quotients of the
// 80-bit arithmetic; __extension__ marks it as the compilers' own type, not standard C++.
#pragma once

__extension__ typedef unsigned __int128 u128;
