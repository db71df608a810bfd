// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The constants of the conversion, each the 80-bit value nearest to the exact number (ties
// to even), written as exact bits: sign, biased exponent, significand with its integer bit.
// tests/conversion/exact_test.cpp checks every one against exact arithmetic.
#pragma once

#include "extended.h"

namespace constants {

// 10^k for k = 0..31; exact up to 10^27.
inline constexpr ext::Parts kPowersOfTen[32] = {
    {false, 0x3FFF, 0x8000000000000000ull},  // 10^0
    {false, 0x4002, 0xA000000000000000ull},  // 10^1
    {false, 0x4005, 0xC800000000000000ull},  // 10^2
    {false, 0x4008, 0xFA00000000000000ull},  // 10^3
    {false, 0x400C, 0x9C40000000000000ull},  // 10^4
    {false, 0x400F, 0xC350000000000000ull},  // 10^5
    {false, 0x4012, 0xF424000000000000ull},  // 10^6
    {false, 0x4016, 0x9896800000000000ull},  // 10^7
    {false, 0x4019, 0xBEBC200000000000ull},  // 10^8
    {false, 0x401C, 0xEE6B280000000000ull},  // 10^9
    {false, 0x4020, 0x9502F90000000000ull},  // 10^10
    {false, 0x4023, 0xBA43B74000000000ull},  // 10^11
    {false, 0x4026, 0xE8D4A51000000000ull},  // 10^12
    {false, 0x402A, 0x9184E72A00000000ull},  // 10^13
    {false, 0x402D, 0xB5E620F480000000ull},  // 10^14
    {false, 0x4030, 0xE35FA931A0000000ull},  // 10^15
    {false, 0x4034, 0x8E1BC9BF04000000ull},  // 10^16
    {false, 0x4037, 0xB1A2BC2EC5000000ull},  // 10^17
    {false, 0x403A, 0xDE0B6B3A76400000ull},  // 10^18
    {false, 0x403E, 0x8AC7230489E80000ull},  // 10^19
    {false, 0x4041, 0xAD78EBC5AC620000ull},  // 10^20
    {false, 0x4044, 0xD8D726B7177A8000ull},  // 10^21
    {false, 0x4048, 0x878678326EAC9000ull},  // 10^22
    {false, 0x404B, 0xA968163F0A57B400ull},  // 10^23
    {false, 0x404E, 0xD3C21BCECCEDA100ull},  // 10^24
    {false, 0x4052, 0x84595161401484A0ull},  // 10^25
    {false, 0x4055, 0xA56FA5B99019A5C8ull},  // 10^26
    {false, 0x4058, 0xCECB8F27F4200F3Aull},  // 10^27
    {false, 0x405C, 0x813F3978F8940984ull},  // 10^28
    {false, 0x405F, 0xA18F07D736B90BE5ull},  // 10^29
    {false, 0x4062, 0xC9F2C9CD04674EDFull},  // 10^30
    {false, 0x4065, 0xFC6F7C4045812296ull},  // 10^31
};

// 10^(32 j) for j = 0..15 (entry 0, 10^0, is never used by the scaling).
inline constexpr ext::Parts kPowersOfTen32[16] = {
    {false, 0x3FFF, 0x8000000000000000ull},  // 10^0
    {false, 0x4069, 0x9DC5ADA82B70B59Eull},  // 10^32
    {false, 0x40D3, 0xC2781F49FFCFA6D5ull},  // 10^64
    {false, 0x413D, 0xEFB3AB16C59B14A3ull},  // 10^96
    {false, 0x41A8, 0x93BA47C980E98CE0ull},  // 10^128
    {false, 0x4212, 0xB616A12B7FE617AAull},  // 10^160
    {false, 0x427C, 0xE070F78D3927556Bull},  // 10^192
    {false, 0x42E7, 0x8A5296FFE33CC930ull},  // 10^224
    {false, 0x4351, 0xAA7EEBFB9DF9DE8Eull},  // 10^256
    {false, 0x43BB, 0xD226FC195C6A2F8Cull},  // 10^288
    {false, 0x4426, 0x81842F29F2CCE376ull},  // 10^320
    {false, 0x4490, 0x9FA42700DB900AD2ull},  // 10^352
    {false, 0x44FA, 0xC4C5E310AEF8AA17ull},  // 10^384
    {false, 0x4564, 0xF28A9C07E9B09C59ull},  // 10^416
    {false, 0x45CF, 0x957A4AE1EBF7F3D4ull},  // 10^448
    {false, 0x4639, 0xB83ED8DC0795A262ull},  // 10^480
};

// 10^(512 i) for i = 0..9 (entry 0 unused).
inline constexpr ext::Parts kPowersOfTen512[10] = {
    {false, 0x3FFF, 0x8000000000000000ull},  // 10^0
    {false, 0x46A3, 0xE319A0AEA60E91C7ull},  // 10^512
    {false, 0x4D48, 0xC976758681750C17ull},  // 10^1024
    {false, 0x53ED, 0xB2B8353B3993A7E4ull},  // 10^1536
    {false, 0x5A92, 0x9E8B3B5DC53D5DE5ull},  // 10^2048
    {false, 0x6137, 0x8CA554C020A1F0A6ull},  // 10^2560
    {false, 0x67DB, 0xF9895D25D88B5A8Bull},  // 10^3072
    {false, 0x6E80, 0xDD5DC8A2BF27F3F8ull},  // 10^3584
    {false, 0x7525, 0xC46052028A20979Bull},  // 10^4096
    {false, 0x7BCA, 0xAE3511626ED559F0ull},  // 10^4608
};

// The Russian funt: 0.40951241 kg, and 409.51241 g held as its own nearest value, not derived
// from the kilogram figure.
inline constexpr ext::Parts kFuntInKilograms = {false, 0x3FFD, 0xD1AB9C50832538F5ull};  // F
inline constexpr ext::Parts kFuntInGrams = {false, 0x4007, 0xCCC196A6A012599Full};      // G

}  // namespace constants
