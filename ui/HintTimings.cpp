// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HintTimings.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

// Qt takes both delays from the style of the widget under the pointer, with a fixed 700 ms pause
// and a 2000 ms "another tooltip shows at once" window; this proxy over the application's style
// puts the program's timings in their place.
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

}  // namespace

// QApplication owns the style it is given, as a child of the application object: made that
// child here already, the style has an owner that the analyzer sees too.
void InstallHintTimings() {
    auto* const style = new HintTimingStyle(QApplication::style()->name());
    style->setParent(QCoreApplication::instance());
    QApplication::setStyle(style);
}
