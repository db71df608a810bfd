// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>

#include "HintTimings.h"
#include "StoredLayout.h"

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {}

void TForm::ApplyStoredSettings(QWidget* client) {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    delete layout()->replaceWidget(client, scroll);
    scroll->setWidget(client);

    scale_ = stored_.ApplyLayout({client});
    // At the design's density the window has its stored outer size, frame and title bar
    // included, and the client area is what the frame leaves. On a screen of another density,
    // whether the window scales its layout or Qt scales the window (its device pixel ratio), the
    // client area is the design's scaled and the frame is what the system adds around it: a
    // frame does not grow in proportion, so a scaled outer size would leave the client area too
    // small or too large for the controls.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (scale_ * (screen != nullptr ? screen->devicePixelRatio() : 1.0) == 1.0)
        outerSize_ = property(kOuterSizeProperty).toSize();

    QRect extent;
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->toolTip().isEmpty())
            control->setToolTipDuration(kHintHidePause);
        extent |= control->geometry();
    }
    client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

void TForm::PlaceOnFirstShow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        PlaceCentred(*this, screen->geometry(), outerSize_);
    // Shown means active, with or without a window manager to decide it; shown minimised, the
    // window stays inactive until the user restores it.
    if (!isMinimized())
        activateWindow();
}
