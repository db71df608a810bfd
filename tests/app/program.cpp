#include "program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

BoxAnswer::BoxAnswer(std::function<void(QMessageBox&)> whileOpen) : whileOpen_(std::move(whileOpen)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(10);
}

void BoxAnswer::Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    timer_.stop();
    seen = true;
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        okText = ok->text();
    frame = box->frameGeometry();
    if (whileOpen_)
        whileOpen_(*box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
}

void Soon(std::function<void()> action) {
    QTimer::singleShot(0, qApp, std::move(action));
}

void Type(const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
}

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
