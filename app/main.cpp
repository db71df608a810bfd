// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry. It takes no command-line arguments: its name is all it passes on.
#include "startup.h"

int main(int, char* argv[]) {
    return StartProgram(argv[0]);  // null when it was started with no name at all
}
