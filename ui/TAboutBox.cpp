// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TAboutBox.h"

#include <QKeyEvent>
#include <QScreen>

#include <QFontMetrics>

#include <algorithm>
#include <iterator>

#include "ShowModal.h"
#include "StoredLayout.h"
#include "guard.h"

TAboutBox* AboutBox = nullptr;

bool MakeAboutBox() {
    return AboutBox != nullptr || MadeOrRunEnds([] { AboutBox = new TAboutBox(); });
}

// A static library's resources are linked in only when something refers to them.
static void RegisterResources() { Q_INIT_RESOURCE(about); }

// A dialog frame with the close button only. On Windows a fixed size alone would still get the
// sizeable border (which only refuses to move); MSWindowsFixedSizeDialogHint gives the thin dialog
// frame, and the other systems ignore it.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    RegisterResources();
    setupUi(this);
    // The version is the project's, given at build time; the rest of the box is stored layout.
    Label2->setText(QStringLiteral(VESORAN_VERSION));

    // Each heading is followed on its line by its value. Scaled to another density, a heading's
    // text can grow by more than the density does (font sizes are whole pixels, and glyphs are
    // hinted) and reach into its value; the value then moves right as far as it takes to keep
    // the gap that the heading's text leaves it at 96 DPI, scaled, and at least one pixel.
    const QLabel* const headings[] = {ProductName, Version, Copyright, Comments};
    QLabel* const values[] = {Label1, Label2, Label3, Label4};
    int storedGaps[std::size(values)];  // from the heading's start to its value's
    for (std::size_t i = 0; i < std::size(values); ++i)
        storedGaps[i] = values[i]->x() - headings[i]->x();

    const double scale = stored_.ApplyLayout({this, Panel1});
    // A dialog frame that cannot be resized: the client size is fixed.
    setFixedSize(size());

    QFont designFont = font();
    designFont.setPixelSize(-property(kFontHeightProperty).toInt());
    const QFontMetrics design(designFont);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const int gap = storedGaps[i] - design.horizontalAdvance(headings[i]->text());
        const int textEnd = headings[i]->x() + headings[i]->fontMetrics().horizontalAdvance(headings[i]->text());
        const int earliest = textEnd + std::max(1, Scaled(gap, scale));
        if (values[i]->x() < earliest)
            values[i]->move(earliest, values[i]->y());
    }

    connect(OKButton, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
}

void TAboutBox::OKButtonClick() { close(); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Escape does nothing; Qt's dialog would close.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::PlaceOnFirstShow() {
    // Qt's dialog centres itself on every showing that the program has not placed, and guesses
    // at the frame while doing it. The box's frame is centred once, on the screen of the window
    // that opens it; having been placed, it afterwards opens where the user last left it.
    if (const QScreen* screen = BoxScreen())
        PlaceCentred(*this, screen->geometry());
}
