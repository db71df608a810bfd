#include "TForm.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>

// The pictures live in the library's resources (ui.qrc). A static library's resources are only
// linked in when something refers to them, so the window that uses them registers them.
static void RegisterResources() { Q_INIT_RESOURCE(ui); }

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

}  // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    RegisterResources();
    UseHintTimings();
}

void TForm::ApplyStoredSettings(QWidget* client) {
    scale_ = ApplyStoredLayout(*this, {client});
    outerSize_ = Scaled(property(kOuterSizeProperty).toSize(), scale_);

    QRect extent;
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->toolTip().isEmpty())
            control->setToolTipDuration(kHintHidePause);
        extent |= control->geometry();
    }
    client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

void TForm::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            PlaceCentred(*this, screen->geometry(), outerSize_);
        // Shown means active, with or without a window manager to decide it.
        activateWindow();
    }
    QWidget::showEvent(event);
}
