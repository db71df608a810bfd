// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "separator.h"

#include "conversion.h"
#include "platform.h"

// Narrows the system's decimal symbol to one char and stores it as the separator.
char SeparatorFromSymbol(const QString& symbol) {
    // The size test comes first because at(0) needs a non-empty string; U+066B fails the range
    // test and gives '.'.
    if (symbol.size() == 1 && symbol.at(0).unicode() < 0x80)
        return static_cast<char>(symbol.at(0).unicode());
    return '.';
}

void ReadDecimalSeparator() { SetDecimalSeparator(SeparatorFromSymbol(RegionalDecimalSymbol())); }
