// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "guard.h"

#include <QCoreApplication>

bool MadeOrRunEnds(const std::function<void()>& make) {
    bool made = false;
    Guarded([&] {
        make();
        // Reached only if make() did not throw; Guarded swallows the exception, so this flag alone
        // shows success.
        made = true;
    })();
    // exit() only tells the event loop to stop, so control still returns false to the caller.
    if (!made)
        QCoreApplication::exit(1);
    return made;
}
