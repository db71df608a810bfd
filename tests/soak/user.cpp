#include "user.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace user {

void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

void Type(QWidget* window, QChar character) {
    // The key code of a letter is the code of its capital, as the xcb platform reports it.
    const auto code = static_cast<Qt::Key>(character.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), code, QString(character), Qt::NoModifier);
}

void Click(QWidget* widget, QPoint pos) {
    // QTEST_QPA_MOUSE_HANDLING (set for these tests) sends the click through the window system.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

void RequestClose(QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace user

long long ResidentBytes() {
    long long size = 0;
    long long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

BoxCloser::BoxCloser(std::function<Way()> chooseWay, std::function<void(QMessageBox&)> whileOpen)
    : chooseWay_(std::move(chooseWay)), whileOpen_(std::move(whileOpen)) {
    connect(&timer_, &QTimer::timeout, this, &BoxCloser::Tick);
    timer_.start(1);
}

std::vector<BoxCloser::Seen> BoxCloser::Take() {
    return std::exchange(seen_, {});
}

const char* BoxCloser::Name(Way way) {
    switch (way) {
    case Enter:
        return "Enter";
    case Space:
        return "Space";
    case Escape:
        return "Escape";
    case ClickOk:
        return "a click on OK";
    case CloseButton:
        return "the close button";
    case kWays:
        break;
    }
    return "?";
}

void BoxCloser::Tick() {
    if (answering_)
        return;
    QPointer<QMessageBox> box;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QMessageBox*>(window); found != nullptr && found->isVisible())
            box = found;
    }
    if (box == nullptr)
        return;
    answering_ = true;
    Seen seen;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    // A user answers a box once it is in front with the keyboard focus.
    seen.wasActive = QTest::qWaitFor([&] { return box == nullptr || box->isActiveWindow(); }, 5000) && box != nullptr;
    if (whileOpen_ && box != nullptr)
        whileOpen_(*box);
    seen.way = chooseWay_();
    if (box != nullptr) {
        switch (seen.way) {
        case Enter:
            user::Key(box, Qt::Key_Return);
            break;
        case Space:
            user::Key(box, Qt::Key_Space);
            break;
        case Escape:
            user::Key(box, Qt::Key_Escape);
            break;
        case ClickOk:
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                user::Click(ok);
            break;
        case CloseButton:
        case kWays:
            user::RequestClose(box);
            break;
        }
    }
    seen.closed = QTest::qWaitFor([&] { return box == nullptr || !box->isVisible(); }, 5000);
    if (!seen.closed && box != nullptr)
        box->done(QMessageBox::Ok);  // so that the run goes on and the failure is reported
    seen_.push_back(seen);
    answering_ = false;
}
