#include "TApplication.h"

#include <QIcon>

#include "guard.h"
#include "separator.h"
#include "title.h"

namespace {

QIcon MainIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Q_INIT_RESOURCE(app);
    // The application name, not the display name: Qt's xcb platform appends a display name to
    // every window caption, and the captions must stay exactly as the windows set them.
    setApplicationName(TitleFromPath(applicationFilePath()));
    setWindowIcon(MainIcon());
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

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        Guarded(ReadDecimalSeparator)();
    return QApplication::event(event);
}
