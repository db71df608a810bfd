// The end of the desktop session: the session ends a program by a hangup or a terminate signal.
#pragma once

class QCoreApplication;

// From here on SIGTERM and SIGHUP end the run as closing the main window does: every event loop
// is left, a box still open included, and start-up destroys the windows and returns 0. The signal
// only wakes the event loop (a byte through a pipe); all the work is done there.
void EndRunOnSessionSignals(QCoreApplication& application);
