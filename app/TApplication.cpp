// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TApplication.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "ApplicationFont.h"
#include "HintTimings.h"
#include "guard.h"
#include "platform.h"
#include "separator.h"
#include "title.h"

namespace {

// The command line Qt is handed: the program's name alone (a name of its own when it was started
// with none). Qt keeps referring to both for as long as the application object lives.
int qtArgumentCount = 1;
char* qtArguments[] = {nullptr, nullptr};
char fallbackName[] = "vesoran";

int& NameAlone(char* programName) {
    qtArguments[0] = programName != nullptr ? programName : fallbackName;
    qtArgumentCount = 1;
    return qtArgumentCount;
}

// The texts Qt supplies itself (the input fields' context menus, the scroll bars' menus) in
// Russian, as the rest of the interface, whatever the locale: on the system the program was made
// for, they come from the system in its users' language. Without the file (Debian's
// qt6-translations-l10n; on Windows translations/ beside the program) they stay English: the
// program works all the same, so it says so in a warning (standard error on Linux, the debugger's
// output on Windows) rather than in a box that would stop every start.
void LoadQtsRussianTexts(QCoreApplication& application) {
    auto* const translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qtbase_ru"), folder))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("Qt's Russian texts (qtbase_ru.qm) are not in %s: Qt's own menus and buttons stay in English",
                 qPrintable(QDir::toNativeSeparators(folder)));
}

}  // namespace

TApplication::TApplication(char* programName) : QApplication(NameAlone(programName), qtArguments) {
    Q_INIT_RESOURCE(app);
    LoadQtsRussianTexts(*this);
    InstallHintTimings();
    FollowSystemFont();
    // The separator is read again whenever the system says the regional settings changed.
    FollowSettingsChanges(*this, Guarded(ReadDecimalSeparator));
    // The application name, not the display name: Qt's xcb platform appends a display name to
    // every window caption, and the captions must stay exactly as the windows set them.
    setApplicationName(TitleFromPath(applicationFilePath()));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportUnknownError();
    }
    return true;
}
