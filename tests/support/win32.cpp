// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32.h"

#include <array>
#include <string>

namespace testsupport {

QString WindowText(HWND window) {
    // Asked of the window itself: GetWindowText does not read a control of another process.
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()))));
    return QString::fromStdWString(text);
}

QString ClassName(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return QString::fromWCharArray(name.data(), length);
}

bool IsMessageBox(HWND window) { return ClassName(window) == QLatin1String("#32770"); }

QString MessageOf(HWND box) { return WindowText(GetDlgItem(box, 0xFFFF)); }

}  // namespace testsupport
