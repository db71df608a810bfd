// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NextTurn.h"

#include <QTimer>

#include <utility>

// The analyzer does not see that the timer owns the slot object it makes for `work`. Defined
// here rather than in the header, so that the note stays here and off the callers' paths.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void OnNextTurn(const QObject* context, std::function<void()> work) { QTimer::singleShot(0, context, std::move(work)); }
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
