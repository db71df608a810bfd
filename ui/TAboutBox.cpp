#include "TAboutBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

#include <array>
#include <utility>

#include "StoredLayout.h"
#include "guard.h"

TAboutBox* AboutBox = nullptr;

// A static library's resources are linked in only when something refers to them.
static void RegisterResources() {
    Q_INIT_RESOURCE(about);
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    RegisterResources();
    setupUi(this);

    // Each heading is followed on its line by its value, with the gap the stored layout leaves
    // between them. A heading sized to its text in a scaled font can grow past its scaled stored
    // width; its value then moves right to keep the gap, so that the two never touch.
    const std::array<std::pair<QLabel*, QLabel*>, 4> lines = {
        {{ProductName, Label1}, {Version, Label2}, {Copyright, Label3}, {Comments, Label4}}};
    std::array<int, lines.size()> gaps{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        gaps[i] = lines[i].second->x() - (lines[i].first->x() + lines[i].first->width());

    const double scale = ApplyStoredLayout(*this, {this, Panel1});
    // A dialog frame that cannot be resized: the client size is fixed.
    setFixedSize(size());

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto [heading, value] = lines[i];
        const int earliest = heading->x() + heading->width() + Scaled(gaps[i], scale);
        if (value->x() < earliest)
            value->move(earliest, value->y());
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
    // at the frame while doing it. The box's frame is centred once, on the screen of the window
    // that opens it; having been placed, it afterwards opens where the user last left it.
    if (!placed_) {
        placed_ = true;
        const QWidget* opener = QApplication::activeWindow();
        if (const QScreen* screen = opener != nullptr ? opener->screen() : QGuiApplication::primaryScreen())
            PlaceCentred(*this, screen->geometry());
    }
    QDialog::showEvent(event);
}
