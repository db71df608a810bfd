// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>

#include "HintTimings.h"

// The pictures live in the library's resources (ui.qrc). A static library's resources are only
// linked in when something refers to them, so the window that uses them registers them.
static void RegisterResources() { Q_INIT_RESOURCE(ui); }

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    RegisterResources();
}

void TForm::ApplyStoredSettings(QWidget* client) {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    delete layout()->replaceWidget(client, scroll);
    scroll->setWidget(client);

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

bool TForm::event(QEvent* event) {
    ApplyStoredWindowFont(*this, *event);
    return QWidget::event(event);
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
