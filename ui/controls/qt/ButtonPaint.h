#pragma once
// The shared button painter on Qt: carries out a paint plan (ui/controls/ButtonPainter.h) and
// finds a button's picture among its candidate sources.

#include <vector>

#include <QImage>
#include <QPainter>
#include <QString>

#include "ui/controls/ButtonPainter.h"

class QObject;

namespace kv {

// The first candidate that gives a picture: the repository by name (scaled when asked), the
// button's own picture, the picture of the control's identity (the first square of a strip),
// the default picture of its kind. Null when none gives one.
[[nodiscard]] QImage ResolveButtonPicture(const std::vector<TButtonPictureSource>& sources, const QImage& own,
                                          const QObject* control);

// The picture with the plan's effects: greyed, tinted (alpha kept) and turned.
[[nodiscard]] QImage ApplyPictureEffects(QImage picture, const TButtonPaintPlan& plan);

// Background, frame rings, picture and caption, placed by the look's layout and alignment.
void PaintButton(QPainter& painter, const TButtonLook& look, const TButtonPaintPlan& plan, const QSize& size,
                 const QImage& picture, const QString& caption);

// Every opaque pixel of the picture in one colour.
void TintImage(QImage& picture, const QColor& color);

}  // namespace kv
