// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The error boxes on Windows: the system's own message box (ErrorBox.h), the run's owned by the
// window that was active, with the stop icon and one OK button.
#include "ErrorBox.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <type_traits>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "ReportError.h"
#include "ShowModal.h"

namespace {

// The system's box draws its text with GDI in the message font of the system's settings: the
// text is measured the same way, so that the lines laid out here are the lines it shows.
class MessageFont {
public:
    MessageFont() : screen_(GetDC(nullptr)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
        previous_ = SelectObject(screen_, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
    }
    ~MessageFont() {
        SelectObject(screen_, previous_);
        ReleaseDC(nullptr, screen_);
    }
    MessageFont(const MessageFont&) = delete;
    MessageFont& operator=(const MessageFont&) = delete;

    int Advance(QStringView character) const {
        SIZE size{};
        GetTextExtentPoint32W(screen_, reinterpret_cast<LPCWSTR>(character.utf16()), static_cast<int>(character.size()),
                              &size);
        return static_cast<int>(size.cx);
    }
    int LineHeight() const {
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen_, &metrics);
        return std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    }
    // The height the box gives `text` in lines of at most `width` pixels, as it lays it out.
    int Height(const std::wstring& text, int width) const {
        RECT area = {0, 0, width, 0};
        DrawTextW(screen_, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT);
        return static_cast<int>(area.bottom - area.top);
    }

private:
    struct DeleteFont {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    HDC screen_;
    std::unique_ptr<std::remove_pointer_t<HFONT>, DeleteFont> font_;
    HGDIOBJ previous_ = nullptr;
};

// The hook that keeps this thread from opening message boxes while it is set.
HHOOK boxRefusal = nullptr;

// A message box is a window of the dialog class ("#32770", the atom WC_DIALOG): its creation is
// refused, and the box returns at once without being shown.
LRESULT CALLBACK RefuseMessageBoxes(int code, WPARAM window, LPARAM creation) {
    if (code == HCBT_CREATEWND) {
        const LPCWSTR windowClass = reinterpret_cast<const CBT_CREATEWNDW*>(creation)->lpcs->lpszClass;
        const bool dialog =
            IS_INTRESOURCE(windowClass) ? windowClass == WC_DIALOG : std::wcscmp(windowClass, L"#32770") == 0;
        if (dialog)
            return 1;
    }
    return CallNextHookEx(nullptr, code, window, creation);
}

void AllowMessageBoxes() {
    if (boxRefusal != nullptr)
        UnhookWindowsHookEx(boxRefusal);
    boxRefusal = nullptr;
}

}  // namespace

void ShowErrorBox(const std::string& message) {
    const QPointer<QWidget> active = QApplication::activeWindow();

    // The system's box wraps a long text at blanks but grows without limit, and a word longer
    // than a line runs off its edge: the text is laid out in lines that fit and no more of them
    // than the screen's height holds, as the Linux box does. The box ends its text at a NUL
    // character, so the symbol for NUL (U+2400) shows in its place.
    const auto [lineWidth, room] = MessageAreaOn(BoxScreen());
    const QString whole = QString::fromUtf8(message).replace(QChar(u'\0'), QChar(u'\u2400'));
    std::wstring text;
    {
        // As many lines as the height holds: fewer where the box, laying the lines out as it
        // draws them, needs more height than the font's line height promised.
        const MessageFont font;
        int maxLines = room / font.LineHeight();
        for (int attempt = 0; attempt < 4; ++attempt) {
            text = LayOutMessage(
                       whole, [&font](QStringView character) { return font.Advance(character); }, lineWidth, maxLines)
                       .toStdWString();
            const int height = font.Height(text, lineWidth);
            if (height <= room || maxLines <= 3)
                break;
            maxLines = std::max(3, maxLines * room / height - 1);
        }
    }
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
    ActivateAgain(active);
}

void ShowStartupFailureBox(const std::string& text) {
    // Shown also while Qt's own box is held back: this box takes its place.
    AllowMessageBoxes();
    const std::wstring wide = QString::fromStdString(text).toStdWString();
    MessageBoxW(nullptr, wide.c_str(), L"Application Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

void OpenWindowSystem(const std::function<void()>& open) {
    // Qt shows its box, before its fatal message, on this thread: no message box opens here
    // until Qt has opened the window system, or has failed and the program's report is shown.
    boxRefusal = SetWindowsHookExW(WH_CBT, RefuseMessageBoxes, nullptr, GetCurrentThreadId());
    struct Allow {
        ~Allow() { AllowMessageBoxes(); }
    } const allow;
    open();
}
