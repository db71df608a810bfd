// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The conversion library: reads the number the user typed, converts the mass between the six
// units and writes each result as text. It links nothing but the standard library.
//
// All arithmetic on masses is 80-bit extended: 64-bit significands, rounded to nearest with ties
// to even after every operation, computed in software exactly as the x87 computes it. Every
// example in this header is checked by tests/conversion/contract_test.cpp.
#pragma once

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "extended_type.h"

// Extended is the 80-bit extended type (x87 long double on x86); extended_type.h checks it.
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must have a 64-bit significand");

// ---- Errors -------------------------------------------------------------------------------
// Failures are exceptions carrying the message shown to the user. Message() is the whole
// message, whatever characters it holds; what() gives the same text as a C string, so it ends
// at the first NUL character a text may hold.

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const char* what() const noexcept override;
    const std::string& Message() const;

private:
    std::string message_;
};

// A text that is not a number: "'%s' is not a valid floating point value", the whole text,
// blanks and any NUL characters included, between the apostrophes.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EOverflow : public EMathError {  // "Floating point overflow"
public:
    EOverflow();
};

class EZeroDivide : public EMathError {  // "Floating point division by zero"
public:
    EZeroDivide();
};

class EInvalidOp : public EMathError {  // "Invalid floating point operation"
public:
    EInvalidOp();
};

class EUnderflow : public EMathError {  // "Floating point underflow"
public:
    EUnderflow();
};

// The text an error is shown with: the message with one full stop added when it is not empty
// and the code of its last byte is above that of the full stop (46): after a letter, a digit, a
// colon or a multi-byte UTF-8 character, but not after a full stop, a blank, a comma, a hyphen,
// an apostrophe, a closing parenthesis or a control character. The window's error box and the
// command line's error lines both show it.
//   WithFullStop("Floating point overflow")  -> "Floating point overflow."
//   WithFullStop("(1)")                      -> "(1)"
//   WithFullStop("")                         -> ""
std::string WithFullStop(std::string message);

// ---- The decimal separator ----------------------------------------------------------------
// One character for the whole program, used by reading and writing alike. '.' until set; the
// application sets it from the regional settings at start-up and again when they change.

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// ---- Numbers ------------------------------------------------------------------------------

// x * 10^n in at most three rounded steps: by 10^(n mod 32), then by 10^(32 * ((n div 32) mod 16)),
// then by 10^(512 * (n div 512)); divisions for negative n. Each power is the 80-bit value
// nearest to it. n >= 5120 gives +infinity and n <= -5120 gives +0, whatever x is.
//   ScaleByPowerOfTen(25, -1)     -> 2.5
//   ScaleByPowerOfTen(1, 33)      -> one unit in the last place above the value nearest 10^33
//   ScaleByPowerOfTen(-7, -5120)  -> +0
Extended ScaleByPowerOfTen(Extended x, int n);

// Reads a number: blanks, one sign, digits, the separator and digits, an exponent, blanks.
// Throws EConvertError for anything else, and for a number beyond the 80-bit range. Computes
// in the library's own 80-bit arithmetic (64-bit significands, to nearest), so the caller's
// floating-point control mode has no effect and is left as it is; on return the processor's
// floating-point exception flags are clear.
//   TextToNumber("2,5", ',')       -> 2.5
//   TextToNumber(" 5 ", ',')       -> 5
//   TextToNumber(",", ',')         -> +0
//   TextToNumber("-0", ',')        -> -0
//   TextToNumber("1e", ',')        -> 1
//   TextToNumber("1e0500", ',')    -> the value nearest 10^500
//   TextToNumber("2.5", ',')       -> throws EConvertError "'2.5' is not a valid floating point value"
//   TextToNumber("1e5000", ',')    -> throws EConvertError (exponent reading stops at 500)
//   TextToNumber("1e4999", ',')    -> throws EConvertError (overflow), never EOverflow
Extended TextToNumber(std::string_view text, char separator = DecimalSeparator());

// Writes a value with 15 significant digits: plain notation from 10^-4 up to 10^15, scientific
// notation ("1E15", "1,5E-5") outside; zero and subnormals give "0"; "INF", "-INF", "NAN".
//   NumberToText(2.5, ',')                   -> "2,5"
//   NumberToText(-0.5, ',')                  -> "-0,5"
//   NumberToText(1e-4, ',')                  -> "0,0001"
//   NumberToText(1e-5, ',')                  -> "1E-5"
//   NumberToText(1e15 - 0.5, ',')            -> "1E15"
//   NumberToText(1 + 5e-15, ',')             -> "1,00000000000001"
//   NumberToText(1 / 0.40951241, ',')        -> "2,44192843874988"
std::string NumberToText(Extended value, char separator = DecimalSeparator());

// ---- Mass conversion ----------------------------------------------------------------------

// 0.001, 1.0 and 1000.0 as doubles, set by TForm1::FormCreate; zero before. Widened to
// Extended unchanged where used.
extern double FactorMilli, FactorOne, FactorKilo;

// Sets the three to 0.001, 1.0 and 1000.0: what the main window's creation does, and what any
// other front end of Recompute does before its first call.
void SetFactors();

// slot 0..5 in slot order: gram, kilogram, centner, tonne, pood, funt. Each slot is written
// before the next is computed. Reads DecimalSeparator() once per call.
using SlotWriter = std::function<void(int slot, std::string_view text)>;

// Converts the input in the unit of unitIndex (0 килограмм, 1 грамм, 2 центнер, 3 тонна, 4 пуд,
// 5 фунт) into all six slots. An empty input writes "" to every slot; a unit index outside 0..5
// writes nothing; a text that is not a number throws EConvertError, and a result beyond the
// 80-bit range EOverflow, before any slot is written.
//   Recompute("1", 0, w)  with ','  -> "1000", "1", "0,01", "0,001", "0,0625", "2,44192843874988"
//   Recompute("1", 4, w)            -> kilogram slot "16" (the pood is 16 kg exactly)
//   Recompute("1e4931", 0, w)       -> throws EOverflow, nothing written
void Recompute(std::string_view input, int unitIndex, const SlotWriter& writeSlot);
