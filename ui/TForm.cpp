#include "TForm.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>

#include <algorithm>
#include <cmath>

// The pictures live in the library's resources (ui.qrc). A static library's resources are only
// linked in when something refers to them, so the window that uses them registers them.
static void RegisterResources() {
    Q_INIT_RESOURCE(ui);
}

namespace {

// The application's tooltip timings. Qt takes both delays from the style of the widget under
// the pointer, with a fixed 700 ms pause and a 2000 ms "another tooltip shows at once" window;
// this proxy puts the program's timings in their place for every widget. How long one tooltip
// stays is each widget's toolTipDuration, set below.
class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
        case SH_ToolTip_WakeUpDelay:
            return kHintPause;
        case SH_ToolTip_FallAsleepDelay:
            return kHintHidePause;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// The analyzer does not see that QApplication takes the style it is given and owns it.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void UseHintTimings() {
    if (dynamic_cast<HintTimingStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new HintTimingStyle(QApplication::style()->name()));
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

// "MS Sans Serif" does not exist outside Windows. Liberation Sans and its twins have the
// widths of Arial, close enough to it that the note's two labels still meet where they stand;
// DejaVu Sans, wider, is the last resort before fontconfig's own choice.
void SubstituteDesignFont() {
    const QString design = QStringLiteral("MS Sans Serif");
    if (QFont::substitutes(design).isEmpty()) {
        QFont::insertSubstitutions(design, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                            QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    }
}

int Scaled(int value, double scale) {
    return static_cast<int>(std::lround(value * scale));
}

QRect Scaled(const QRect& r, double scale) {
    return {Scaled(r.x(), scale), Scaled(r.y(), scale), Scaled(r.width(), scale), Scaled(r.height(), scale)};
}

// A stored font height of -n is a character height of n pixels; scaled like every other length.
void ApplyFontHeight(QWidget* widget, double scale) {
    const QVariant stored = widget->property(kFontHeightProperty);
    if (!stored.isValid())
        return;
    const int height = stored.toInt();
    if (height >= 0)
        return;
    QFont font = widget->font();
    font.setPixelSize(std::max(1, Scaled(-height, scale)));
    widget->setFont(font);
}

}  // namespace

TForm::TForm(QSize outerSize, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      outerSize_(outerSize) {
    RegisterResources();
    UseHintTimings();
    SubstituteDesignFont();
}

void TForm::ApplyStoredSettings(QWidget* client) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    scale_ = screen != nullptr ? screen->logicalDotsPerInch() / 96.0 : 1.0;

    // The window's font is the default of every control that does not set its own.
    QFont windowFont = font();
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);
    ApplyFontHeight(this, scale_);
    for (QWidget* widget : findChildren<QWidget*>())
        ApplyFontHeight(widget, scale_);

    const QList<QWidget*> controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (scale_ != 1.0) {
        for (QWidget* control : controls)
            control->setGeometry(Scaled(control->geometry(), scale_));
        resize(Scaled(width(), scale_), Scaled(height(), scale_));
    }

    QRect extent;
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->resize(label->sizeHint());
        if (!control->toolTip().isEmpty())
            control->setToolTipDuration(kHintHidePause);
        extent |= control->geometry();
    }
    client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

void TForm::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize outer(Scaled(outerSize_.width(), scale_), Scaled(outerSize_.height(), scale_));
            const int left = std::max(0, (area.width() - outer.width()) / 2);
            const int top = std::max(0, (area.height() - outer.height()) / 2);
            move(area.x() + left, area.y() + top);
        }
        // Shown means active, with or without a window manager to decide it.
        activateWindow();
    }
    QWidget::showEvent(event);
}
