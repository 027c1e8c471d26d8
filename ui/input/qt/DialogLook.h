#pragma once
// What the input dialog's windows share: the designed rectangles as Qt's and fonts sized in
// pixels, as the form was designed.

#include <QFont>
#include <QRect>
#include <QString>

#include "ui/input/CzytajCos.h"

namespace kv {

inline QRect ToQt(const TCzytajCosRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

inline QFont PixelFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace kv
