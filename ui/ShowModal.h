// Modal display, as both the About box and the error box need it.
#pragma once

class QDialog;

// Shows `dialog` modal to the whole program: while it is open no other window of the program
// gets keyboard or mouse input (Qt's application modality withholds them at the window
// system's door). Returns when it has closed, after making the window that was active before
// active again, with its own focused control; returns the dialog's result.
int ShowModal(QDialog& dialog);
