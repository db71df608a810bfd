// The program, started inside a test as main starts it, and the means to answer its boxes.
#pragma once

#include <cstdio>
#include <functional>

#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

#include "TAboutBox.h"
#include "TApplication.h"
#include "TForm1.h"
#include "separator.h"

// Answers the next message box that opens modally while this object lives: records what it
// shows, runs whileOpen with it, then clicks its OK button.
class BoxAnswer {
public:
    explicit BoxAnswer(std::function<void(QMessageBox&)> whileOpen = {});
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    // What the box showed.
    bool seen = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString okText;
    QRect frame;

private:
    void Look();

    std::function<void(QMessageBox&)> whileOpen_;
    QTimer timer_;
};

// Runs `action` the next time the event loop turns (from inside a modal loop, for instance).
void Soon(std::function<void()> action);

// Keystrokes to the window that has the keyboard focus, through the window system's path,
// where a window blocked by a modal one gets none.
void Type(const QString& text);
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks the About button as the mouse would; returns when the About box has closed.
void ClickAboutButton();

// Makes Form1 the active window with the focus in Edit1, the input field empty and
// "килограмм" selected.
bool FreshForm1();

// Starts the program as main does: separator, application object, the
// main window and then the About box, hidden; the main window shown and active. Runs the test
// object's functions, then destroys the About box and the main window.
template <typename Test>
int RunWithProgram(int argc, char** argv) {
    ReadDecimalSeparator();
    TApplication application(argc, argv);
    Form1 = new TForm1();
    AboutBox = new TAboutBox();
    Form1->show();
    int status = 1;
    if (QTest::qWaitForWindowActive(Form1)) {
        Test test;
        status = QTest::qExec(&test, argc, argv);
    } else {
        std::fprintf(stderr, "the main window never became active\n");
    }
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return status;
}

#define PROGRAM_TEST_MAIN(Test) \
    int main(int argc, char** argv) { return RunWithProgram<Test>(argc, argv); }
