// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box: the program's name, version, credit and what it converts. Made hidden once the
// main window is on the screen (startup.h), or by the About button when that is pressed first,
// and shown modally again and again (BitBtn1Click); its stored layout is TAboutBox.ui, whose
// generated controls are the box's own.
#pragma once

#include <QDialog>

#include "StoredWindow.h"
#include "ui_TAboutBox.h"

class TAboutBox : public QDialog, private Ui::TAboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void OKButtonClick();

protected:
    // Where Qt's dialog and this box part ways; it says why.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceOnFirstShow();

    StoredWindow stored_{*this, [this] { PlaceOnFirstShow(); }};
};

extern TAboutBox* AboutBox;

// Makes AboutBox, hidden, unless it is made already; the one way it is made, whoever asks first.
// An error that escapes its making is shown and ends the run with exit status 1 (MadeOrRunEnds,
// guard.h), whether start-up made it or the About button did. Returns whether AboutBox is made.
bool MakeAboutBox();
