// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second client of the tests' X server, doing to the program's windows what a window manager
// or the user's desktop would: finding them, reading their names, moving them, asking them to
// close.
#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

struct xcb_connection_t;

class XClient {
public:
    XClient();  // connects to $DISPLAY
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return connection_ != nullptr; }

    // The mapped top-level windows whose _NET_WM_PID is `pid`.
    std::vector<std::uint32_t> WindowsOf(qint64 pid);
    // The same, once there are at least `count` of them, or what there is after `timeoutMs`.
    std::vector<std::uint32_t> WaitForWindows(qint64 pid, std::size_t count = 1, int timeoutMs = 10000);

    // WM_CLASS: instance name and class name.
    QStringList WmClass(std::uint32_t window);
    // _NET_WM_NAME, the caption a window manager shows.
    QString Caption(std::uint32_t window);

    // The window manager's "close" (title-bar button, Alt+F4): WM_DELETE_WINDOW.
    void RequestClose(std::uint32_t window);
    // The window manager's "move", as when the user drags the title bar.
    void Move(std::uint32_t window, int x, int y);

    // What the screen shows inside `window` (its client area), as the user sees it.
    QImage Picture(std::uint32_t window);
    // Moves the mouse pointer to (x, y) on the screen, as the user's hand would.
    void MovePointer(int x, int y);

private:
    void Sync();
    std::uint32_t Atom(const char* name);
    QByteArray Property(std::uint32_t window, const char* name, std::uint32_t type);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};
