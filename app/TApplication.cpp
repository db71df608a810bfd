// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TApplication.h"

#include <QDir>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "HintTimings.h"
#include "guard.h"
#include "platform.h"
#include "separator.h"
#include "title.h"

namespace {

// The program icon, read from its files the first time a window or box asks for it. Qt decodes
// a file as soon as it is added to an icon, and the main window, the one window shown at
// start-up, has an icon of its own.
class MainIconEngine : public QIconEngine {
public:
    MainIconEngine() = default;

    QIconEngine* clone() const override { return new MainIconEngine(*this); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }

private:
    MainIconEngine(const MainIconEngine&) = default;

    const QIcon& Icon() {
        if (icon_.isNull()) {
            for (const int size : {16, 32, 48, 64, 128, 256})
                icon_.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
        }
        return icon_;
    }

    QIcon icon_;
};

QIcon MainIcon() { return QIcon(new MainIconEngine); }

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

// Runs `create` on the event loop's next turn; an error that escapes it ends the run.
void CreateNextTurn(void (*create)()) {
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the timer owns the slot object it makes
    QTimer::singleShot(0, qApp, [create] {
        bool failed = true;
        Guarded([&] {
            create();
            failed = false;
        })();
        if (failed)
            QCoreApplication::exit(1);
    });
}

// Waits for a window's first paint, then has `create` run on the loop's next turn. The window
// and its controls are painted in one go, which ends with the frame sent to the screen; which of
// them Qt paints depends on what covers what, so the first paint of any of them counts.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, void (*create)()) : QObject(&window), window_(window), create_(create) {
        window.installEventFilter(this);
        for (QWidget* control : window.findChildren<QWidget*>())
            control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            window_.removeEventFilter(this);
            for (QWidget* control : window_.findChildren<QWidget*>())
                control->removeEventFilter(this);
            CreateNextTurn(create_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    void (*create_)();
    bool queued_ = false;
};

}  // namespace

TApplication::TApplication(char* programName) : QApplication(NameAlone(programName), qtArguments) {
    Q_INIT_RESOURCE(app);
    LoadQtsRussianTexts(*this);
    InstallHintTimings();
    // The separator is read again whenever the system says the regional settings changed.
    FollowSettingsChanges(*this, Guarded(ReadDecimalSeparator));
    // The application name, not the display name: Qt's xcb platform appends a display name to
    // every window caption, and the captions must stay exactly as the windows set them.
    setApplicationName(TitleFromPath(applicationFilePath()));
    // Set once the event loop runs. Qt gives a new top-level window the application's icon when
    // it creates its native window, before the window's own icon replaces it: set now, the
    // program icon would be read, decoded in all six sizes (up to 256 x 256) and sent to the X
    // server for the main window, only to be overwritten, a cost start-up cannot afford. Windows
    // and boxes shown later take it as usual.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the timer owns the slot object it makes
    QTimer::singleShot(0, this, [] { setWindowIcon(MainIcon()); });
}

void TApplication::CreateOnceShown(QWidget& window, void (*create)()) {
    if (window.isVisible() && !window.isMinimized())
        new AfterFirstPaint(window, create);
    else
        CreateNextTurn(create);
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
