#include <QApplication>

#include "TForm1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Form1 = new TForm1();
    Form1->show();
    const int status = application.exec();
    delete Form1;
    return status;
}
