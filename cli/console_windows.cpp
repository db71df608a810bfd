// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's system layer on Windows (console.h): the arguments come from the UTF-16
// command line, a console is written in UTF-16, and everything else is read and written as bytes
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
    DWORD got = 0;
    const auto part = static_cast<DWORD>(std::min<std::size_t>(size, INT_MAX));
    // At the end of a pipe ReadFile fails with ERROR_BROKEN_PIPE: the end of the input all the same.
    if (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, part, &got, nullptr) == 0)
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
