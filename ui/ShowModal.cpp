#include "ShowModal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int ShowModal(QDialog& dialog) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();
    // Without a window manager to hand the focus back, X gives it to nobody when the dialog
    // goes; with one, this is what it does anyway.
    if (active && active->isVisible())
        active->activateWindow();
    return result;
}
