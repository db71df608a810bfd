// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The error boxes on Windows: the system's own message box (ErrorBox.h), the run's owned by the
// window that was active, with the stop icon and one OK button.
#include "ErrorBox.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "ReportError.h"
#include "ShowModal.h"

namespace {

int Width(const RECT& r) { return static_cast<int>(r.right - r.left); }
int Height(const RECT& r) { return static_cast<int>(r.bottom - r.top); }

// Text measured with GDI, as the system's box draws it, in a font on a device context: the
// message font of the system's settings on the screen, or the box's own font in its text
// control.
class TextMeasure {
public:
    // The system's message font at `dpi` pixels per inch.
    explicit TextMeasure(UINT dpi) : dc_(GetDC(nullptr)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi))
            font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
        Select(font_ ? font_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    }
    // The font `control` draws its text in.
    explicit TextMeasure(HWND control) : window_(control), dc_(GetDC(control)) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        Select(font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    }
    ~TextMeasure() {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // A tab counts as the widest a tab stop of the box can make it: eight average characters.
    int Advance(QStringView character) const {
        if (character == u"\t")
            return 8 * static_cast<int>(metrics_.tmAveCharWidth);
        SIZE size{};
        GetTextExtentPoint32W(dc_, reinterpret_cast<LPCWSTR>(character.utf16()), static_cast<int>(character.size()),
                              &size);
        return static_cast<int>(size.cx);
    }
    int LineHeight() const { return std::max(1, static_cast<int>(metrics_.tmHeight)); }
    // The size the box's text control gives `text` in lines of at most `width` pixels, as it
    // lays it out: broken at its line breaks and, where a line is longer, after a blank.
    SIZE Size(const std::wstring& text, int width) const {
        RECT area = {0, 0, width, 0};
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT);
        return {Width(area), Height(area)};
    }

private:
    void Select(HFONT font) {
        previous_ = SelectObject(dc_, font);
        GetTextMetricsW(dc_, &metrics_);
    }
    struct DeleteFont {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    HWND window_ = nullptr;
    HDC dc_;
    std::unique_ptr<std::remove_pointer_t<HFONT>, DeleteFont> font_;
    HGDIOBJ previous_ = nullptr;
    TEXTMETRICW metrics_{};
};

// `whole` laid out in lines of at most `width` pixels (a blank at a line's end beyond that) and as
// many of them as `height` holds, as the box lays them out: fewer where the box needs more height
// than the font's line height promised.
std::wstring FitText(const QString& whole, const TextMeasure& measure, int width, int height) {
    int maxLines = height / measure.LineHeight();
    std::wstring text;
    for (int attempt = 0; attempt < 4; ++attempt) {
        text = LayOutMessage(
                   whole, [&measure](QStringView character) { return measure.Advance(character); }, width, maxLines)
                   .toStdWString();
        const int needed = static_cast<int>(measure.Size(text, width + measure.Advance(u" ")).cy);
        if (needed <= height || maxLines <= 3)
            break;
        maxLines = std::max(3, maxLines * height / needed - 1);
    }
    return text;
}

bool IsClass(HWND window, const wchar_t* name) {
    std::array<wchar_t, 16> found{};
    return GetClassNameW(window, found.data(), static_cast<int>(found.size())) > 0 && _wcsicmp(found.data(), name) == 0;
}

// The message of the box being opened, until its box is fitted to the screen.
struct Fitting {
    const QString& whole;       // the message in full, as the box shows it
    const std::wstring& shown;  // as it was laid out for the box
    int lineWidth;              // the width up to which its lines go, in the screen's pixels
    bool done = false;
};
Fitting* fitting = nullptr;

// Fits the system's box, made and about to be shown, to the work area of its screen. The box
// lays its text out in its own font and at its own width, and grows as tall as the text needs:
// the text is laid out again here against the box as it stands, in the font its text control
// draws with, in lines that the control shows as they are and no more of them than the work
// area holds beside the rest of the box (frame, title, icon, margins, button). The control, the
// button below it and the box then take the text's size, and the box is centred on the work area.
void FitToWorkArea(HWND box, const Fitting& message) {
    const HWND text = GetDlgItem(box, 0xFFFF);  // the static control of a message box's text
    RECT boxRect;
    RECT textRect;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (text == nullptr || !GetWindowRect(box, &boxRect) || !GetWindowRect(text, &textRect) ||
        !GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    const int aroundWidth = Width(boxRect) - Width(textRect);
    const int aroundHeight = Height(boxRect) - Height(textRect);
    const int roomWidth = std::max(1, Width(work) - aroundWidth);
    const int roomHeight = std::max(1, Height(work) - aroundHeight);

    // Lines go up to the width the screen leaves, less the blank that may hang at their end.
    const TextMeasure measure(text);
    const int blank = measure.Advance(u" ");
    const int lineWidth = std::max(1, std::min(message.lineWidth, roomWidth - blank));
    const std::wstring laid = FitText(message.whole, measure, lineWidth, roomHeight);
    const SIZE needed = measure.Size(laid, lineWidth + blank);
    const bool inside = boxRect.left >= work.left && boxRect.top >= work.top && boxRect.right <= work.right &&
                        boxRect.bottom <= work.bottom;
    if (inside && laid == message.shown && measure.Size(laid, Width(textRect)).cy == needed.cy &&
        Height(textRect) >= needed.cy)
        return;  // the box shows the text in the lines laid out, and fits

    // As wide as the box made it, where that fits, or as the lines need; as tall as they need.
    const int width = std::min(std::max(static_cast<int>(needed.cx) + blank, Width(textRect)), roomWidth);
    const int height = static_cast<int>(needed.cy);
    const int dx = width - Width(textRect);
    const int dy = height - Height(textRect);
    const int boxWidth = Width(boxRect) + dx;
    const int boxHeight = Height(boxRect) + dy;
    SetWindowTextW(text, laid.c_str());
    SetWindowPos(text, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    POINT textTop = {textRect.left, textRect.top};
    ScreenToClient(box, &textTop);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        if (child == text || !GetWindowRect(child, &r))
            continue;
        POINT at = {r.left, r.top};
        ScreenToClient(box, &at);
        if (IsClass(child, L"Static")) {
            // The icon beside the text: no lower than the middle of the text's new height.
            at.y = std::min(at.y, textTop.y + std::max(0, (height - Height(r)) / 2));
        } else if (at.y >= textTop.y + Height(textRect)) {
            // A button below the text: below it still, and as centred as before.
            at.x += dx / 2;
            at.y += dy;
        }
        SetWindowPos(child, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(box, nullptr, work.left + std::max(0, (Width(work) - boxWidth) / 2),
                 work.top + std::max(0, (Height(work) - boxHeight) / 2), boxWidth, boxHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box is fitted once it has laid itself out, when it has handled WM_INITDIALOG, and before it
// is shown.
LRESULT CALLBACK FitOnceLaidOut(int code, WPARAM sent, LPARAM call) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(call);
    if (code == HC_ACTION && message->message == WM_INITDIALOG && fitting != nullptr && !fitting->done &&
        IsClass(message->hwnd, L"#32770")) {
        fitting->done = true;
        FitToWorkArea(message->hwnd, *fitting);
    }
    return CallNextHookEx(nullptr, code, sent, call);
}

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
    // than the screen's height holds, as the Linux box does; first in the system's message font
    // on the area a box takes on the screen, then, once the box is made, again against the box
    // itself (FitToWorkArea). The box ends its text at a NUL character, so the symbol for NUL
    // (U+2400) shows in its place.
    const QScreen* screen = BoxScreen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const auto [lineWidth, room] = MessageAreaOn(screen);
    const auto inPixels = [ratio](int length) { return static_cast<int>(length * ratio); };
    const QString whole = QString::fromUtf8(message).replace(QChar(u'\0'), QChar(u'\u2400'));
    const HWND owner = active ? reinterpret_cast<HWND>(active->winId()) : nullptr;
    const std::wstring text = FitText(whole, TextMeasure(owner != nullptr ? GetDpiForWindow(owner) : GetDpiForSystem()),
                                      inPixels(lineWidth), inPixels(room));
    const std::wstring caption = QCoreApplication::applicationName().toStdWString();

    // The box disables its owner only: every other window of the program that takes input is
    // disabled for as long as it is open (the About box, when it is the owner, leaves the main
    // window to this), and enabled again afterwards.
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
    Fitting fit{whole, text, inPixels(lineWidth)};
    Fitting* const outer = std::exchange(fitting, &fit);  // a box opened from within another's loop
    const HHOOK fitter = SetWindowsHookExW(WH_CALLWNDPROCRET, FitOnceLaidOut, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
    if (fitter != nullptr)
        UnhookWindowsHookEx(fitter);
    fitting = outer;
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
