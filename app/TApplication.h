// The application object: one per run, created by main before any window.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Takes Qt's own options (-platform and the like) from the command line and nothing else;
    // sets the title, and the program icon as soon as the event loop runs. (Tooltips are on in
    // Qt; the windows set their timings.)
    TApplication(int& argc, char** argv);

    // The backstop: an error that escapes the handling of any event is shown by ReportError
    // and the event counts as handled, so the event loop goes on. The program's handlers are
    // each connected through Guarded(), so nothing of ours should ever reach this.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Reads the decimal separator again on Qt's locale-change notice.
    bool event(QEvent* event) override;
};
