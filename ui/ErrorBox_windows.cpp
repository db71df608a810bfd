// The error box on Windows: the system's own message box (ErrorBox.h), owned by the window that
// was active, with the stop icon and one OK button.
#include "ErrorBox.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "ReportError.h"

void ShowErrorBox(const std::string& message) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();

    // The system's box wraps a long text at blanks but grows without limit, and a word longer
    // than a line runs off its edge: the text is laid out in lines that fit and no more of them
    // than the screen's height holds, as the Linux box does.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int lineWidth = std::max(100, std::min(area.width() / 2, 500) - 120);
    const int maxLines = (area.height() - 160) / std::max(1, metrics.lineSpacing());
    const std::wstring text = LayOutMessage(QString::fromUtf8(message), metrics, lineWidth, maxLines).toStdWString();
    const std::wstring caption = QCoreApplication::applicationName().toStdWString();

    // The box disables its owner only: every other window of the program that takes input is
    // disabled for as long as it is open (the About box, when it is the owner, leaves the main
    // window to this), and enabled again afterwards.
    const HWND owner = active ? reinterpret_cast<HWND>(active->winId()) : nullptr;
    std::vector<HWND> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->internalWinId())
            continue;
        const auto handle = reinterpret_cast<HWND>(window->internalWinId());
        if (handle != owner && IsWindowEnabled(handle)) {
            EnableWindow(handle, FALSE);
            disabled.push_back(handle);
        }
    }
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
    for (const HWND handle : disabled) {
        if (IsWindow(handle))
            EnableWindow(handle, TRUE);
    }
    if (active && active->isVisible())
        active->activateWindow();
}
