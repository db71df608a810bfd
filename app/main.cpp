// The program's entry: start-up in a fixed order, the event loop, the end of the run.
#include <memory>

#include <QGuiApplication>

#include "TAboutBox.h"
#include "TApplication.h"
#include "TForm1.h"
#include "fpu.h"
#include "lastresort.h"
#include "separator.h"
#include "sessionend.h"

int main(int argc, char* argv[]) {
    // The floating-point mode before anything computes: every exception masked, 64-bit
    // significands, rounding to nearest; the checked arithmetic raises the errors itself.
    fpu::Reset();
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

    // The session's signals are taken before the window shows: whoever sees the window may
    // end the session at once, and the run must then end as it does from a closed window.
    EndRunOnSessionSignals(*application);
    Form1->show();
    const int status = application->exec();

    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return status;
}
