// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame that the window manager puts around a top-level window, known before the window is
// first shown.
//
// Qt learns a window's frame only once the window manager has framed it, after it is shown, so
// Qt alone can place a window's client area but not its frame. Under X the window manager tells
// the frame's extents (_NET_FRAME_EXTENTS) on request, before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS): that is what FrameExtents_linux.cpp asks for. On Windows the
// system computes them from the window's styles (FrameExtents_windows.cpp).
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The extents of the frame that `window` (a top-level window not shown yet) will get, in the
// screen's pixels, as the system tells them; none where Qt does not talk to an X server (other
// platforms), where there is no window manager, or one that does not tell.
std::optional<QMargins> FrameExtents(QWidget& window);
