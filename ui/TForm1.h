// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: an input field for a mass, the unit selector, six result fields with their
// unit labels, the note on the decimal separator and the About button. Its layout is
// TForm1.ui; its code is its three handlers. The controls the layout generates are the window's
// own: from outside, the handlers are its interface.
#pragma once

#include "TForm.h"
#include "ui_TForm1.h"

class TForm1 : public TForm, private Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Recomputes the six results from Edit1's text and EdIzm's selected unit; serves the
    // change events of both.
    void Edit1Change(QObject* sender);
    // Sets the conversion constants and selects "килограмм" without a change event.
    void FormCreate(QObject* sender);
    // Opens the About box.
    void BitBtn1Click(QObject* sender);
};

// The program's one main window.
extern TForm1* Form1;
