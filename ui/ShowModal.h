// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Modal display and the screen a box opens on, as both the About box and the error boxes need
// them.
#pragma once

class QDialog;
class QScreen;
class QWidget;

// Shows `dialog` modal to the whole program: while it is open no other window of the program
// gets keyboard or mouse input (Qt's application modality withholds them at the window
// system's door). Returns when it has closed, after making the window that was active before
// active again, with its own focused control; returns the dialog's result.
int ShowModal(QDialog& dialog);

// The screen a box opens on: that of the window active now, which opens it, or the primary
// screen when no window of the program is active; null when there is no screen.
const QScreen* BoxScreen();

// Makes `window`, the one that was active before a box opened, active again, if it is still
// shown: without a window manager to hand the focus back, X gives it to nobody when the box
// goes; with one, this is what it does anyway.
void ActivateAgain(QWidget* window);
