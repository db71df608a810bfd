// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the start-up and memory figures: the least a Qt Widgets program with the main
// window's window does. Same outer size, the same controls in the same kinds and numbers (a
// scroll area holding 7 line edits, 8 labels, 1 editable combo box with its 6 entries and 1
// push button with a picture), centred on the screen and shown. No conversion, no stored layout,
// no fonts of its own, no About box, no icon: what the real program does beyond this is what the
// ratios measure.
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Весоран"));
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    frame->addWidget(scroll);
    auto* client = new QWidget;
    scroll->setWidget(client);

    const char* const labels[] = {"г", "кг", "ц", "т", "пуд", "фунт", "Внимание! Десятичный знак - ", "ЗАПЯТАЯ!"};
    const QRect labelAt[] = {{96, 64, 6, 16},   {96, 96, 13, 16},   {256, 64, 8, 16},   {256, 96, 7, 16},
                             {96, 128, 24, 16}, {256, 128, 34, 16}, {24, 160, 185, 13}, {208, 160, 64, 13}};
    for (int i = 0; i < 8; ++i)
        (new QLabel(QString::fromUtf8(labels[i]), client))->setGeometry(labelAt[i]);

    const QRect editAt[] = {{72, 16, 81, 21},  {8, 56, 81, 21},  {8, 88, 81, 21},   {168, 56, 81, 21},
                            {168, 88, 81, 21}, {8, 120, 81, 21}, {168, 120, 81, 21}};
    for (int i = 0; i < 7; ++i) {
        auto* edit = new QLineEdit(client);
        edit->setGeometry(editAt[i]);
        edit->setEnabled(i == 0);
    }

    auto* units = new QComboBox(client);
    units->setEditable(true);
    units->addItems({QStringLiteral("килограмм"), QStringLiteral("грамм"), QStringLiteral("центнер"),
                     QStringLiteral("тонна"), QStringLiteral("пуд"), QStringLiteral("фунт")});
    units->setGeometry(160, 16, 89, 21);

    auto* button = new QPushButton(client);
    button->setIcon(QIcon(QPixmap(QStringLiteral(":/floor/glyph.png"))));
    button->setIconSize(QSize(40, 40));
    button->setGeometry(8, 8, 32, 32);

    // The main window's client size; centred by its outer size, as the main window is.
    window.resize(296, 192);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.x() + (screen.width() - 304) / 2, screen.y() + (screen.height() - 219) / 2);
    window.show();
    return application.exec();
}
