// Placeholder until the error box is built: shows the message in a plain critical box.
#include <QCoreApplication>
#include <QMessageBox>

#include "guard.h"

void ReportError(const std::exception& error) {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), QString::fromUtf8(error.what()));
}

void ReportUnknownError() {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), QString());
}
