// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The decimal separator of the user's regional settings.
#pragma once

#include <QString>

// The separator for a locale's decimal symbol: the symbol itself when it is exactly one
// single-byte (ASCII) character, '.' otherwise, an empty symbol included.
char SeparatorFromSymbol(const QString& symbol);

// Reads the decimal symbol of the user's regional settings (RegionalDecimalSymbol, platform.h)
// and makes it the program's separator.
void ReadDecimalSeparator();
