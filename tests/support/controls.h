// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the tests and benchmarks reach a window's controls: by the names the stored layout (.ui)
// gives them, as Qt's own tools find widgets. The members that the layout generates belong to
// the window's code alone.
#pragma once

#include <QString>
#include <QWidget>

namespace testsupport {

// The control of class T named `name` in `window`. Without one (renamed in the layout, or of
// another class) nothing a test checks would mean anything: the run ends here, naming it.
//   Control<TEdit>(*Form1, "Edit1")
template <typename T>
T* Control(const QWidget& window, const char* name) {
    T* const control = window.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(), name);
    return control;
}

}  // namespace testsupport
