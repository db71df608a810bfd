// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's frame on Windows: what the system computes from the window's styles
// (FrameExtents.h).
#include "FrameExtents.h"

#include <windows.h>

#include <QWidget>

// Windows draws a window's frame from the window's styles, and tells its extents for them, at
// the density of the screen the window is on, before the window is shown. The frame does not
// grow in proportion to the density (its borders stay thin), so it is asked for at the window's
// own density and not scaled from another.
std::optional<QMargins> FrameExtents(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());  // creates the window, hidden
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    const UINT dpi = GetDpiForWindow(handle);
    RECT frame = {0, 0, 0, 0};
    if (dpi == 0 || AdjustWindowRectExForDpi(&frame, style, FALSE, extendedStyle, dpi) == 0)
        return std::nullopt;
    return QMargins(-frame.left, -frame.top, frame.right, frame.bottom);
}
