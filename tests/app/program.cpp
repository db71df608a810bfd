#include "program.h"

#include <QApplication>
#include <QTimer>

void Soon(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
}

void ClickAboutButton() {
    const QPoint button = Form1->BitBtn1->mapTo(Form1, Form1->BitBtn1->rect().center());
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, button);
}

bool FreshForm1() {
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        return false;
    Form1->Edit1->setFocus();
    Form1->Edit1->clear();
    Form1->EdIzm->SetItemIndex(0);
    return Form1->Edit1->hasFocus();
}
