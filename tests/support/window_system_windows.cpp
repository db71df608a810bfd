// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window system on Windows (window_system.h). The program's error box is the system's own
// message box, a dialog of the class "#32770" that runs its own modal loop on the program's
// thread; Qt's timers still fire inside it, being window messages, so the answerer runs there.
#include "window_system.h"

#include <windows.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include "win32.h"

namespace testsupport {

namespace {

HWND Handle(const OpenBox& box) { return reinterpret_cast<HWND>(box.system); }

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && IsMessageBox(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

struct Children {
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM children) {
    reinterpret_cast<Children*>(children)->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    Children children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children.windows;
}

// Which of the system's icons `icon` is: the same shared icon, or one that looks the same.
QMessageBox::Icon KindOf(HICON icon) {
    const std::pair<LPCWSTR, QMessageBox::Icon> kinds[] = {{IDI_HAND, QMessageBox::Critical},
                                                           {IDI_EXCLAMATION, QMessageBox::Warning},
                                                           {IDI_ASTERISK, QMessageBox::Information},
                                                           {IDI_QUESTION, QMessageBox::Question}};
    const QImage picture = QImage::fromHICON(icon);
    for (const auto& [name, kind] : kinds) {
        const HICON system = LoadIconW(nullptr, name);
        if (system == icon || (!picture.isNull() && QImage::fromHICON(system) == picture))
            return kind;
    }
    return QMessageBox::NoIcon;
}

QRect Rect(const RECT& r) { return {QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)}; }

QRect WindowRect(HWND window) {
    RECT r;
    return window != nullptr && GetWindowRect(window, &r) ? Rect(r) : QRect();
}

// What of its text a static control cannot show, measured in the font it draws with: the lines
// wider than it, and the text's height where it is taller than the control.
QStringList TextCut(HWND control) {
    QStringList cut;
    RECT room;
    if (control == nullptr || !GetClientRect(control, &room))
        return {QStringLiteral("no text control")};
    const QString text = WindowText(control);
    const HDC dc = GetDC(control);
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const std::wstring wide = WithoutTrailingBlanks(line).toStdWString();
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        if (size.cx > room.right)
            cut += QStringLiteral("%1 px of %2: %3").arg(size.cx).arg(room.right).arg(line.left(40));
    }
    const std::wstring wide = text.toStdWString();
    RECT needed = {0, 0, room.right, 0};
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT);
    if (needed.bottom > room.bottom)
        cut += QStringLiteral("the text %1 px high in %2").arg(needed.bottom).arg(room.bottom);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return cut;
}

// Presses and releases a key as the keyboard does: through the system's input queue, to the
// window in front.
void PressKey(WORD key) {
    std::array<INPUT, 2> input{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// The box's own modal loop hands the keys to the dialog manager (IsDialogMessage), which turns
// Enter and Escape into the box's commands. The answerer runs inside that loop, and Qt's event
// processing, which waits for the box to close, would take the keys first and hand them to the
// focused button alone: the keys are taken off the queue here, the way the box's loop does.
void DeliverKeysToBox(HWND box) {
    for (int round = 0; round < 200 && IsWindow(box) && IsWindowVisible(box); ++round) {
        MSG message;
        bool keyUp = false;
        while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            keyUp = keyUp || message.message == WM_KEYUP;
            if (!IsDialogMessageW(box, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        if (keyUp)
            return;
        QThread::msleep(10);
    }
}

}  // namespace

bool SystemMessageBoxes() { return true; }

bool UnderWine() {
    const HMODULE system = GetModuleHandleW(L"ntdll.dll");
    return system != nullptr && GetProcAddress(system, "wine_get_version") != nullptr;
}

QString AsABoxShowsIt(QString text) { return text.replace(QChar(u'\0'), QChar(u'\u2400')); }

std::optional<OpenBox> FindOpenBox() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&found));
    if (found == nullptr)
        return std::nullopt;
    return OpenBox{nullptr, reinterpret_cast<quintptr>(found)};
}

void ReadBox(const OpenBox& open, AnsweredBox& answer) {
    const HWND box = Handle(open);
    if (!IsWindow(box))
        return;
    answer.caption = WindowText(box);
    answer.text = MessageOf(box);
    answer.icon = QMessageBox::NoIcon;
    answer.buttons = 0;
    answer.okText.clear();
    for (const HWND child : ChildrenOf(box)) {
        if (!IsWindowVisible(child))
            continue;
        const QString kind = ClassName(child);
        if (kind.compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0) {
            ++answer.buttons;
            if (GetDlgCtrlID(child) == IDOK)
                answer.okText = WindowText(child);
        } else if (kind.compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0 &&
                   (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            answer.icon = KindOf(reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)));
        }
    }
    answer.frame = WindowRect(box);
    answer.okFrame = WindowRect(GetDlgItem(box, IDOK));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor))
        answer.workArea = Rect(monitor.rcWork);
    answer.textCut = TextCut(GetDlgItem(box, 0xFFFF));
}

bool IsOpen(const OpenBox& box) { return IsWindow(Handle(box)) && IsWindowVisible(Handle(box)); }

bool IsActive(const OpenBox& box) { return GetForegroundWindow() == Handle(box) && GetActiveWindow() == Handle(box); }

void Answer(const OpenBox& open, AnsweredBox::Way way) {
    const HWND box = Handle(open);
    switch (way) {
        case AnsweredBox::ClickOk:
            // What a click does: the button takes the press and the release, and reports its click.
            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            break;
        case AnsweredBox::Enter:
            PressKey(VK_RETURN);
            DeliverKeysToBox(box);
            break;
        case AnsweredBox::Space:
            PressKey(VK_SPACE);
            DeliverKeysToBox(box);
            break;
        case AnsweredBox::Escape:
            PressKey(VK_ESCAPE);
            DeliverKeysToBox(box);
            break;
        case AnsweredBox::CloseButton:
        case AnsweredBox::kWays:
            PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
    }
}

void ForceClose(const OpenBox& box) { EndDialog(Handle(box), IDOK); }

bool TakesInput(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.internalWinId());
    return handle != nullptr && IsWindowEnabled(handle) && !BlockedByQt(window);
}

void RequestClose(QWidget& window) { PostMessageW(reinterpret_cast<HWND>(window.winId()), WM_SYSCOMMAND, SC_CLOSE, 0); }

void MoveAsTheUser(QWidget& window, QPoint topLeft) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT frame;
    POINT client = {0, 0};
    GetWindowRect(handle, &frame);
    ClientToScreen(handle, &client);
    SetWindowPos(handle, nullptr, topLeft.x() - (client.x - frame.left), topLeft.y() - (client.y - frame.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<SystemFrame> ReadSystemFrame(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT outer;
    RECT client;
    POINT origin = {0, 0};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) || !ClientToScreen(handle, &origin))
        return std::nullopt;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    SystemFrame frame;
    frame.outer = QRect(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
    frame.client = QRect(origin.x, origin.y, client.right, client.bottom);
    frame.systemMenu = (style & WS_SYSMENU) != 0;
    frame.minimiseButton = (style & WS_MINIMIZEBOX) != 0;
    frame.maximiseButton = (style & WS_MAXIMIZEBOX) != 0;
    frame.sizeable = (style & WS_THICKFRAME) != 0;
    return frame;
}

}  // namespace testsupport
