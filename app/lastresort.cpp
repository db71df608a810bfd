// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lastresort.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <QString>
#include <QStringList>

#include "ErrorBox.h"
#include "platform.h"

namespace {

QtMessageHandler previousHandler = nullptr;
// What Qt's platform plugins warned of before giving up ("could not connect to display :9"):
// the cause, which the fatal message itself does not name.
QStringList platformWarnings;

void ReportFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (context.category != nullptr && QByteArrayView(context.category).startsWith("qt.qpa"))
            platformWarnings += message.trimmed();
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    // Qt aborts when this returns, and nothing may unwind through the half-built application
    // object: report and end here, without running the destructors of Qt's statics.
    const QString cause = (platformWarnings + QStringList{message.trimmed()}).join(u'\n');
    const std::string text = StartupFailureText(KindOf(EPlatformError("")), ModuleName(), cause.toStdString());
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    ShowStartupFailureBox(text);
    std::_Exit(1);
}

}  // namespace

std::string StartupFailureText(std::string_view kind, std::string_view module, std::string_view message) {
    std::string text = "Exception ";
    text += kind;
    text += " in module ";
    text += module;
    text += ".\n";
    text += message;
    if (message.empty() || message.back() != '.')
        text += '.';
    return text;
}

std::string KindOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

int ReportStartupFailure(const std::exception& error) {
    const std::string text = StartupFailureText(KindOf(error), ModuleName(), error.what());
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    ShowStartupFailureBox(text);
    return 1;
}

PlatformFailureReport::PlatformFailureReport() { previousHandler = qInstallMessageHandler(ReportFatalMessage); }

PlatformFailureReport::~PlatformFailureReport() {
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    platformWarnings.clear();
}
