#include "box_answer.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "x11.h"

namespace {

// The answerers alive, the last made last: only that one answers.
std::vector<BoxAnswer*> live;

}  // namespace

BoxAnswer::BoxAnswer(std::function<void(QMessageBox&)> whileOpen, std::function<Way()> chooseWay)
    : whileOpen_(std::move(whileOpen)), chooseWay_(std::move(chooseWay)) {
    live.push_back(this);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(1);
}

BoxAnswer::~BoxAnswer() { std::erase(live, this); }

std::vector<AnsweredBox> BoxAnswer::Take() { return std::exchange(answered_, {}); }

const char* BoxAnswer::Name(Way way) {
    switch (way) {
        case ClickOk:
            return "a click on OK";
        case Enter:
            return "Enter";
        case Space:
            return "Space";
        case Escape:
            return "Escape";
        case CloseButton:
            return "the close button";
        case kWays:
            break;
    }
    return "?";
}

void BoxAnswer::Look() {
    if (answering_ || live.back() != this)
        return;
    QPointer<QMessageBox> box;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QMessageBox*>(window); found != nullptr && found->isVisible())
            box = found;
    }
    if (box == nullptr)
        return;
    answering_ = true;
    AnsweredBox answer;
    answer.caption = box->windowTitle();
    answer.text = box->text();
    answer.icon = box->icon();
    answer.buttons = static_cast<int>(box->buttons().size());
    if (const QAbstractButton* ok = box->button(QMessageBox::Ok))
        answer.okText = ok->text();
    // A user answers a box once it is in front with the keyboard focus.
    answer.wasActive = QTest::qWaitFor([&] { return box == nullptr || box->isActiveWindow(); }, 5000) && box != nullptr;
    if (box != nullptr)
        answer.frame = box->frameGeometry();
    if (whileOpen_ && box != nullptr)
        whileOpen_(*box);
    const Way way = chooseWay_ ? chooseWay_() : ClickOk;
    answer.way = way;
    if (box != nullptr) {
        QWindow* const window = box->windowHandle();
        switch (way) {
            case ClickOk:
                // QTEST_QPA_MOUSE_HANDLING, set for this file: the click goes through the window system.
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    QTest::mouseClick(ok, Qt::LeftButton);
                break;
            case Enter:
                QTest::keyClick(window, Qt::Key_Return);
                break;
            case Space:
                QTest::keyClick(window, Qt::Key_Space);
                break;
            case Escape:
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            case CloseButton:
            case kWays:
                XClient().RequestClose(static_cast<std::uint32_t>(box->winId()));
                break;
        }
    }
    answer.closed = QTest::qWaitFor([&] { return box == nullptr || !box->isVisible(); }, 5000);
    if (!answer.closed && box != nullptr)
        box->done(QMessageBox::Ok);  // so that the run goes on and the failure is reported
    static_cast<AnsweredBox&>(*this) = answer;
    seen = true;
    answered_.push_back(answer);
    answering_ = false;
}
