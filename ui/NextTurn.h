// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Work left for the event loop's next turn: once what Qt is doing now (an event, a change, a
// paint) is over.
#pragma once

#include <functional>

class QObject;

// Runs `work` on the event loop's next turn, unless `context` is destroyed before.
void OnNextTurn(const QObject* context, std::function<void()> work);
