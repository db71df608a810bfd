// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's system layer on Windows (console.h): the arguments come from the UTF-16
// command line, a console is read and written in UTF-16, and everything else is read and written as bytes
// through the handles themselves, with no translation of line ends by the C run-time.
#include "console.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <climits>

namespace {

std::string Utf8(const wchar_t* wide) {
    const int length = static_cast<int>(wcslen(wide));
    if (length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), size, nullptr, nullptr);
    return text;
}

bool WriteBytes(HANDLE handle, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const auto part = static_cast<DWORD>(std::min<std::size_t>(text.size(), INT_MAX));
        if (WriteFile(handle, text.data(), part, &written, nullptr) == 0 || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

bool WriteToConsole(HANDLE console, std::string_view text) {
    // The callers write whole lines, so no character is split between two calls.
    const auto length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX / 2));
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    if (size <= 0)
        return length == 0;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    const wchar_t* rest = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (WriteConsoleW(console, rest, left, &written, nullptr) == 0 || written == 0)
            return false;
        rest += written;
        left -= written;
    }
    return true;
}

// Typed into a console, the text is read as UTF-16 (ReadConsoleW), so that Cyrillic arrives
// whatever the console's code page, and handed on as UTF-8. One UTF-16 unit takes at most three
// bytes, so a third of the buffer is read at a time; a surrogate pair cut at the end of a read is
// completed by the next. Ctrl+Z at the start of a read ends the input, as it does for the
// console's own programs.
std::size_t ReadFromConsole(HANDLE console, char* buffer, std::size_t size) {
    static wchar_t pending = 0;  // the first half of a pair whose second half is still unread
    std::wstring wide(std::min<std::size_t>(size / 3, 1 << 14), L'\0');
    if (wide.empty())
        return 0;
    std::size_t start = 0;
    if (pending != 0) {
        wide[0] = pending;
        pending = 0;
        start = 1;
    }
    DWORD got = 0;
    if (ReadConsoleW(console, wide.data() + start, static_cast<DWORD>(wide.size() - start), &got, nullptr) == 0)
        return 0;
    wide.resize(start + got);
    if (got == 0 || wide[start] == L'\x1a')
        return 0;
    if (const wchar_t last = wide.back(); last >= 0xD800 && last <= 0xDBFF && wide.size() > 1) {
        pending = last;
        wide.pop_back();
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), buffer,
                                           static_cast<int>(std::min<std::size_t>(size, INT_MAX)), nullptr, nullptr);
    return static_cast<std::size_t>(std::max(length, 0));
}

}  // namespace

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
}

std::size_t ReadInput(char* buffer, std::size_t size) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(input, &mode) != 0)
        return ReadFromConsole(input, buffer, size);
    DWORD got = 0;
    const auto part = static_cast<DWORD>(std::min<std::size_t>(size, INT_MAX));
    // At the end of a pipe ReadFile fails with ERROR_BROKEN_PIPE: the end of the input all the same.
    if (ReadFile(input, buffer, part, &got, nullptr) == 0)
        return 0;
    return got;
}

bool WriteOutput(Output output, std::string_view text) {
    const HANDLE handle = GetStdHandle(output == Output::Standard ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode) != 0)
        return WriteToConsole(handle, text);
    return WriteBytes(handle, text);
}
