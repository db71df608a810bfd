// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The error boxes on Linux: QMessageBoxes, the run's placed and laid out by the program
// (ErrorBox.h).
#include "ErrorBox.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include "ReportError.h"
#include "ShowModal.h"
#include "StoredLayout.h"

namespace {

// The message box with its frame centred on a screen. QMessageBox gives itself its final size
// only as it is shown, and Qt's dialog centres the client area and guesses at the frame; this
// box places itself once its size is final, before it is mapped.
class ErrorBox : public QMessageBox {
public:
    explicit ErrorBox(const QScreen* screen)
        : QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), QString(), QMessageBox::Ok),
          screen_(screen) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (screen_ != nullptr)
            PlaceCentred(*this, screen_->geometry());
    }

private:
    const QScreen* screen_;
};

}  // namespace

void ShowErrorBox(const std::string& message) {
    const QScreen* screen = BoxScreen();
    ErrorBox box(screen);
    box.setTextFormat(Qt::PlainText);
    // A plain OK, without the check-mark picture some desktop themes put on dialog buttons.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setIcon(QIcon());

    // QMessageBox clips a word wider than the screen allows and grows without limit for a long
    // text, so a message that needs more than one line is broken here into lines that it shows
    // as they are, and no more of them than the screen's height holds (MessageAreaOn).
    const MessageArea area = MessageAreaOn(screen);
    box.ensurePolished();
    const QFontMetrics metrics(box.font());
    const int maxLines = area.height / std::max(1, metrics.lineSpacing());
    box.setText(LayOutMessage(QString::fromUtf8(message), metrics, area.lineWidth, maxLines));

    ShowModal(box);
}

void ShowStartupFailureBox(const std::string& text) {
    // Until Qt has opened its window system there is no screen, and a QMessageBox nowhere to go.
    if (QGuiApplication::primaryScreen() == nullptr)
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void OpenWindowSystem(const std::function<void()>& open) { open(); }
