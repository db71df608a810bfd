// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredLayout.h"

#include <QEvent>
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

const QString kDesignFont = QStringLiteral("MS Sans Serif");

// "MS Sans Serif", the design font, is Windows' own: where the system has it, it is taken as it
// is. Where it has not (Linux, a Windows without it), its stand-ins in turn: Windows' TrueType
// twin, "Microsoft Sans Serif", which Windows itself maps it to; then Liberation Sans and its
// twins, with the widths of Arial, close enough to it that the labels still meet where they
// stand; DejaVu Sans, wider, is the last resort before the system's own choice. A system that
// names substitutes of its own for it keeps them.
void SubstituteDesignFont() {
    const QString& design = kDesignFont;
    if (QFont::substitutes(design).isEmpty()) {
        QFont::insertSubstitutions(
            design, {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                     QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    }
}

// The family the design font comes to on this system, found once: the first of it and its
// substitutes that the font database holds, which is the one Qt's own matching takes; the design
// font itself when there is none of them, left to the system's fallback. A window gets this family
// in place of the design font's name, so that Qt does not go through the substitutes (and ask the
// system for fallbacks) again for every size and weight its controls use.
const QString& DesignFamily() {
    static const QString family = [] {
        SubstituteDesignFont();
        const QStringList available = QFontDatabase::families();
        QStringList candidates = QFont::substitutes(kDesignFont);
        candidates.prepend(kDesignFont);
        for (const QString& candidate : candidates)
            if (available.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        return kDesignFont;
    }();
    return family;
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
    if (font.family() == kDesignFont)
        font.setFamilies({DesignFamily()});
    font.setStyleHint(QFont::SansSerif);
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

void ApplyStoredWindowFont(QWidget& window, const QEvent& event) {
    if (event.type() == QEvent::DynamicPropertyChange &&
        static_cast<const QDynamicPropertyChangeEvent&>(event).propertyName() == kFontHeightProperty)
        ApplyWindowFont(window, LayoutScale());
}

double ApplyStoredLayout(QWidget& window, std::initializer_list<QWidget*> containers) {
    const double scale = LayoutScale();

    ApplyWindowFont(window, scale);  // most often in place already (ApplyStoredWindowFont)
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
    const std::optional<QMargins> frame = FrameExtents(window);
    QSize client = window.size();
    if (frame && outerSize.isValid())
        client = outerSize.shrunkBy(*frame).expandedTo(QSize(1, 1));
    const QMargins extents = frame.value_or(QMargins());
    const QSize outer = frame || !outerSize.isValid() ? client.grownBy(extents) : outerSize;
    const QPoint frameTopLeft(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                              area.y() + std::max(0, (area.height() - outer.height()) / 2));
    window.setGeometry(QRect(frameTopLeft + QPoint(extents.left(), extents.top()), client));
}
