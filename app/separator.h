// The decimal separator of the user's regional settings.
#pragma once

#include <QString>

// The separator for a locale's decimal symbol: the symbol itself when it is exactly one
// single-byte (ASCII) character, '.' otherwise, an empty symbol included.
char SeparatorFromSymbol(const QString& symbol);

// Reads the decimal symbol of the locale the program runs in (QLocale, which follows LC_ALL,
// LC_NUMERIC and LANG, or the default a test has set) and makes it the program's separator.
void ReadDecimalSeparator();
