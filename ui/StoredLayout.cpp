// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredLayout.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

#include "FrameExtents.h"

namespace {

using ::Scaled;

const QString kDesignFamily = QStringLiteral("MS Sans Serif");

// The face the design font is drawn in, the same for every window and control, chosen once.
// "MS Sans Serif" is Windows' own face, a bitmap one: it is taken only where it draws every
// character the windows' texts need, Latin and Cyrillic, at the size they are drawn in. Qt draws
// each script of a text in the first face that has it, so a face with Latin alone (the bitmap
// face of a Western Windows, or of a Wine prefix that has it) would draw the headings and "OK"
// and leave every Cyrillic text to another face; and a bitmap face has its own sizes only (at 96
// pixels per inch Wine's has characters 11, 13 and 16 pixels high, Windows' a few larger ones
// too), where the windows' texts are 11, 12 and 15 pixels high at that density and scaled at any
// other: Qt would draw some of them in another size or face, so only a scalable face of that
// name is taken. Otherwise its stand-ins: the system's own substitutes for it
// where it names any; else Windows' TrueType twin, "Microsoft Sans Serif", which Windows itself
// maps it to, then Liberation Sans and its twins, with the widths of Arial, close enough to it
// that the labels still meet where they stand; DejaVu Sans, wider, is the last resort before the
// system's own choice.
// Of these the first that the font database holds is named alone, the one Qt's own matching
// would take from the list, so that Qt does not go down the list (and ask the system for
// fallbacks) again for every size and weight the controls use; where it holds none of them, the
// whole list is named and left to the system's fallback.
QStringList DesignFamilies() {
    static const QStringList families = [] {
        QStringList candidates{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(kDesignFamily);
        if (systems.contains(QFontDatabase::Latin) && systems.contains(QFontDatabase::Cyrillic) &&
            QFontDatabase::isSmoothlyScalable(kDesignFamily))
            candidates = QStringList{kDesignFamily};
        else if (const QStringList system = QFont::substitutes(kDesignFamily); !system.isEmpty())
            candidates = system;

        const QStringList available = QFontDatabase::families();
        for (const QString& candidate : candidates)
            if (available.contains(candidate, Qt::CaseInsensitive))
                return QStringList{candidate};
        return candidates;
    }();
    return families;
}

double LayoutScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

QRect Scaled(const QRect& r, double scale) {
    return {Scaled(r.x(), scale), Scaled(r.y(), scale), Scaled(r.width(), scale), Scaled(r.height(), scale)};
}

// A stored font height of -n is a character height of n pixels; scaled like every other length.
void ApplyFontHeight(QFont& font, const QWidget* widget, double scale) {
    const QVariant stored = widget->property(kFontHeightProperty);
    if (stored.isValid() && stored.toInt() < 0)
        font.setPixelSize(std::max(1, Scaled(-stored.toInt(), scale)));
}

void ApplyFontHeight(QWidget* widget, double scale) {
    if (!widget->property(kFontHeightProperty).isValid())
        return;
    QFont font = widget->font();
    ApplyFontHeight(font, widget, scale);
    widget->setFont(font);
}

// The window's font is the default of every control that does not set its own: the design font
// as this system has it, a sans-serif where it has none, at the stored height.
void ApplyWindowFont(QWidget& window, double scale) {
    QFont font = window.font();
    if (font.family() == kDesignFamily)
        font.setFamilies(DesignFamilies());
    font.setStyleHint(QFont::SansSerif);
    // Smoothed at every size and weight, hinted vertically only. Where Qt draws through Windows'
    // GDI (on Windows at 100 %), the smoothing follows each TrueType face's own table under the
    // system's standard smoothing, a Wine prefix's: Liberation Sans, for one, asks for none from
    // 9 to 17 pixels in its regular weight and for it in its bold one, so that a window's regular
    // texts came out jagged beside its bold ones. With this preference Qt draws through
    // DirectWrite there, which smooths every text alike, as Qt already does at every other
    // density; elsewhere it is the light hinting that fontconfig gives by default.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    ApplyFontHeight(font, &window, scale);
    window.setFont(font);
}

void SizeToText(QLabel* label) {
    if (!label->pixmap().isNull())
        return;  // a picture keeps its stored size
    if (label->wordWrap()) {
        const int width = std::max(label->width(), label->minimumSizeHint().width());
        label->resize(width, label->heightForWidth(width));
    } else {
        label->resize(label->sizeHint());
    }
}

}  // namespace

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

QSize Scaled(QSize size, double scale) { return {Scaled(size.width(), scale), Scaled(size.height(), scale)}; }

void ApplyStoredWindowFont(QWidget& window) { ApplyWindowFont(window, LayoutScale()); }

double ApplyStoredLayout(QWidget& window, std::initializer_list<QWidget*> containers) {
    const double scale = LayoutScale();

    for (QWidget* widget : window.findChildren<QWidget*>())
        ApplyFontHeight(widget, scale);

    if (scale != 1.0) {
        for (QWidget* container : containers)
            for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                control->setGeometry(Scaled(control->geometry(), scale));
        window.resize(Scaled(window.size(), scale));
    }
    for (QWidget* container : containers)
        for (QLabel* label : container->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            SizeToText(label);
    return scale;
}

void PlaceCentred(QWidget& window, const QRect& area, QSize outerSize) {
    // The system tells the frame in the screen's pixels; where Qt scales the window itself
    // (a device pixel ratio other than 1), the window's geometry is in Qt's pixels, and a
    // part of one counts as a whole, so that the frame is never taken as smaller than it is.
    const qreal ratio = window.devicePixelRatioF();
    const auto inQtsPixels = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    std::optional<QMargins> frame = FrameExtents(window);
    if (frame)
        frame = QMargins(inQtsPixels(frame->left()), inQtsPixels(frame->top()), inQtsPixels(frame->right()),
                         inQtsPixels(frame->bottom()));
    QSize client = window.size();
    if (frame && outerSize.isValid())
        client = outerSize.shrunkBy(*frame).expandedTo(QSize(1, 1));
    const QMargins extents = frame.value_or(QMargins());
    // A window larger than the area is made as large as the area, frame included: it stays on
    // the screen whole, and a window that scrolls shows the rest through its scroll bars.
    client = client.boundedTo(area.size().shrunkBy(extents).expandedTo(QSize(1, 1)));
    const QSize outer = frame || !outerSize.isValid() ? client.grownBy(extents) : outerSize.boundedTo(area.size());
    const QPoint frameTopLeft(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                              area.y() + std::max(0, (area.height() - outer.height()) / 2));
    window.setGeometry(QRect(frameTopLeft + QPoint(extents.left(), extents.top()), client));
}
