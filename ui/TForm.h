// What a window of this program gets from its stored settings beyond what Qt's .ui loader does.
//
// A window's .ui holds its layout at 96 pixels per inch. Qt loads positions, sizes and texts;
// this class does the rest once the layout is loaded:
//  - fonts: a widget's stored "fontHeight" (-n meaning a character height of n pixels) becomes
//    its font's pixel size; the .ui format itself only knows point sizes. "MS Sans Serif", the
//    design font, falls back by name to a metric-compatible sans-serif with Cyrillic;
//  - scaling: positions, sizes and font heights are scaled by the screen's logical DPI over 96
//    when the window is created;
//  - labels size themselves to their text;
//  - AutoScroll: the client widget inside the window's scroll area gets the extent of its
//    controls as its minimum size, so scroll bars appear only when the window is made smaller
//    than that, and resizing never moves a control;
//  - placement: centred on the primary screen when first shown, a negative coordinate
//    becoming 0, and activated then;
//  - title-bar buttons: system menu, minimise and close, no maximise; the frame stays sizeable;
//  - tooltips: shown after 500 ms of rest, hidden after 2500 ms, and at once when the pointer
//    moves from one control with a hint straight onto another.
#pragma once

#include <QSize>
#include <QWidget>

class TForm : public QWidget {
    Q_OBJECT

public:
    // outerSize is the stored Width x Height, frame and title bar included, at 96 DPI; the
    // window centres itself with it.
    TForm(QSize outerSize, QWidget* parent = nullptr);

    // The factor the window scaled its layout by when it was created (logical DPI / 96).
    double LayoutScale() const { return scale_; }

protected:
    // Call once, right after setupUi(): applies the stored settings above to the window and to
    // the controls of client, the widget that the window's scroll area shows.
    void ApplyStoredSettings(QWidget* client);

    void showEvent(QShowEvent* event) override;

private:
    QSize outerSize_;
    double scale_ = 1.0;
    bool shown_ = false;
};

// The delays of the application's tooltips, in milliseconds.
inline constexpr int kHintPause = 500;      // rest before a tooltip shows
inline constexpr int kHintHidePause = 2500; // how long it stays

// The font heights stored in .ui files use this dynamic property name.
inline constexpr char kFontHeightProperty[] = "fontHeight";
