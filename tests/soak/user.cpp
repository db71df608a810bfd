// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "user.h"

#include <cstdio>

#include <unistd.h>

#include <QWidget>
#include <QWindow>

#include "typing.h"
#include "x11.h"

namespace user {

// Acts as the user on a test's windows and measures the process's memory. Keys and characters go
// to the widget's native window handle, so the window must already have one, while a close request
// goes out through an X client made for that single call.
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

void Type(QWidget* window, QChar character) { testsupport::Type(window->windowHandle(), QString(character)); }

void Click(QWidget* widget, QPoint pos) {
    // QTEST_QPA_MOUSE_HANDLING (set for these tests) sends the click through the window system.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

void RequestClose(QWidget* window) { XClient().RequestClose(static_cast<std::uint32_t>(window->winId())); }

}  // namespace user

long long ResidentBytes() {
    long long size = 0;
    long long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second number is the resident count, in pages; a failed open or a short read leaves
        // 0 to be multiplied by the page size.
        if (std::fscanf(statm, "%lld %lld", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}
