// SPDX-FileCopyrightText: 2026 The Vesoran developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TForm1.h"

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

#include <string_view>

#include "ShowModal.h"
#include "TAboutBox.h"
#include "conversion.h"
#include "guard.h"

TForm1* Form1 = nullptr;

namespace {

// The window's two pictures, compiled into the program as XPM, which Qt reads without a decoder
// of its own: a picture file would have Qt look through all of its image format plugins first,
// before the window's first frame.
#include "images/glyph.xpm"
#include "images/icon.xpm"

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setupUi(this);
    setWindowIcon(QIcon(QPixmap(icon_xpm)));
    BitBtn1->SetGlyph(QPixmap(glyph_xpm));
    ApplyStoredSettings(clientArea);

    connect(Edit1, &QLineEdit::textChanged, this, Guarded([this] { Edit1Change(this); }));
    connect(EdIzm, &TComboBox::changed, this, Guarded([this] { Edit1Change(this); }));
    connect(BitBtn1, &QAbstractButton::clicked, this, Guarded([this] { BitBtn1Click(this); }));

    FormCreate(this);
}

void TForm1::FormCreate(QObject*) {
    SetFactors();
    EdIzm->SetItemIndex(0);
}

void TForm1::Edit1Change(QObject*) {
    QLineEdit* const results[] = {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7};
    const QByteArray input = Edit1->text().toUtf8();
    Recompute(std::string_view(input.constData(), static_cast<size_t>(input.size())), EdIzm->ItemIndex(),
              [&results](int slot, std::string_view text) {
                  results[slot]->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
                  results[slot]->setCursorPosition(0);  // a long result shows its beginning
              });
}

void TForm1::BitBtn1Click(QObject*) {
    // Start-up makes the box right after the window's first frame; only a program driving the
    // window can press the button sooner, and the box is then made here, the same way.
    if (MakeAboutBox())
        ShowModal(*AboutBox);
}
