// The program's entry: start-up in a fixed order, the event loop, the end of the run.
#include <memory>

#include <QGuiApplication>

#include "TAboutBox.h"
#include "TApplication.h"
#include "TForm1.h"
#include "lastresort.h"
#include "separator.h"
#include "sessionend.h"

int main(int argc, char* argv[]) {
    ReadDecimalSeparator();

    std::unique_ptr<TApplication> application;
    {
        const PlatformFailureReport reportPlatformFailure;
        application = std::make_unique<TApplication>(argc, argv);
    }
#ifdef VESORAN_APP_ID
    QGuiApplication::setDesktopFileName(QStringLiteral(VESORAN_APP_ID));
#endif

    // The main window first, then the About box, hidden. No guard is around this yet: an
    // error here ends the program with the last-resort report.
    try {
        Form1 = new TForm1();
        AboutBox = new TAboutBox();
    } catch (const std::exception& error) {
        delete Form1;
        Form1 = nullptr;
        return ReportStartupFailure(error);
    } catch (...) {
        delete Form1;
        Form1 = nullptr;
        return ReportStartupFailure(Exception(""));
    }

    Form1->show();
    EndRunOnSessionSignals(*application);
    const int status = application->exec();

    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return status;
}
