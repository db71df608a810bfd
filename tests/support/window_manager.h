// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a test runs under a window manager. The test command runs the placement tests twice:
// on a bare X server, where windows have no frame, and under openbox (scripts/with-x.sh --wm),
// with VESORAN_TEST_WM set, where they have one; each run expects what its desktop does.
#pragma once

#include <QtGlobal>

namespace testsupport {

inline bool UnderWindowManager() { return qEnvironmentVariableIsSet("VESORAN_TEST_WM"); }

}  // namespace testsupport
