// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box: the program's name, version, credit and what it converts. Created hidden at
// start-up, after the main window, and shown modally again and again (BitBtn1Click); its
// stored layout is TAboutBox.ui, whose generated controls are the box's own.
#pragma once

#include <QDialog>

#include "StoredLayout.h"
#include "ui_TAboutBox.h"

class TAboutBox : public QDialog, private Ui::TAboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void OKButtonClick();

protected:
    // Where Qt's dialog and this box part ways; each says why.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    BuildingFont buildingFont_;
    bool placed_ = false;
};

extern TAboutBox* AboutBox;

// Makes AboutBox, hidden, unless it is made already.
void MakeAboutBox();
