// The error box itself, one file per system: a QMessageBox on Linux (ErrorBox_qt.cpp), the
// system's own message box on Windows (ErrorBox_windows.cpp).
#pragma once

#include <string>

// Shows `message` as it stands in a box captioned with the program's title, with one OK button
// and the stop icon, modal to the whole program, and returns when the user has closed it. While
// it is open no other window of the program takes keyboard or mouse input; afterwards the window
// that was active before is active again.
void ShowErrorBox(const std::string& message);
