#include "TAboutBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "guard.h"

TAboutBox* AboutBox = nullptr;

// A static library's resources are linked in only when something refers to them.
static void RegisterResources() {
    Q_INIT_RESOURCE(about);
}

namespace {

// The design font's character height in pixels, at 96 dots per inch.
constexpr int kDesignFontHeight = 11;

int Scaled(int value, double scale) {
    return static_cast<int>(std::lround(value * scale));
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    RegisterResources();
    setupUi(this);

    // The layout is stored at 96 dots per inch; on another density it is scaled in proportion.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = screen != nullptr ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    QFont designFont = font();
    designFont.setStyleHint(QFont::SansSerif);
    designFont.setPixelSize(std::max(1, Scaled(kDesignFontHeight, scale)));
    setFont(designFont);
    if (scale != 1.0) {
        for (QWidget* control : findChildren<QWidget*>()) {
            const QRect r = control->geometry();
            control->setGeometry(Scaled(r.x(), scale), Scaled(r.y(), scale), Scaled(r.width(), scale),
                                 Scaled(r.height(), scale));
        }
    }
    // A dialog frame that cannot be resized: the client size is fixed.
    setFixedSize(Scaled(298, scale), Scaled(213, scale));

    // Labels size themselves to their text; a wrapping one keeps its width as the limit of its
    // lines (widened only for a word that is longer) and grows downward as far as they need.
    for (QLabel* label : Panel1->findChildren<QLabel*>()) {
        if (label == ProgramIcon)
            continue;
        if (label->wordWrap()) {
            const int width = std::max(label->width(), label->minimumSizeHint().width());
            label->resize(width, label->heightForWidth(width));
        } else {
            label->resize(label->sizeHint());
        }
    }

    connect(OKButton, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
}

void TAboutBox::OKButtonClick() {
    close();
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Escape does nothing; Qt's dialog would close.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // Qt's dialog centres itself on every showing that the program has not placed, and guesses
    // at the frame while doing it. The box is centred once, on the screen of the window that
    // opens it; having been placed, it afterwards opens where the user last left it.
    if (!placed_) {
        placed_ = true;
        const QWidget* opener = QApplication::activeWindow();
        if (const QScreen* screen = opener != nullptr ? opener->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + std::max(0, (area.width() - width()) / 2),
                 area.y() + std::max(0, (area.height() - height()) / 2));
        }
    }
    QDialog::showEvent(event);
}
