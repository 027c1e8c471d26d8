#pragma once
// TmyGF's pictures drawn with Qt: decoding by the format the field recognises, the size from
// the field's stretch-to-fit rule, the drawing itself.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include "data/BlobFields.h"

namespace kv::qt {

// The field's picture decoded by its recognised format (BMP, JPEG, PNG); a null image for an
// empty field or data of another kind.
QImage ObrazPola(const TmyGF& field);

// The picture into `image`, scaled down (proportions kept) when larger than the maximum; false
// (and `image` untouched) when the field holds no picture of that format.
bool DrawJPEGToImage(const TmyGF& field, QImage& image, int maxWidth, int maxHeight);
bool DrawBMPToImage(const TmyGF& field, QImage& image, int maxWidth, int maxHeight);
// The BMP drawn centred into `rect` of a canvas, scaled down (proportions kept) when larger;
// false without a BMP.
bool DrawBMPToCanvas(const TmyGF& field, QPainter& canvas, const QRect& rect);
// The size the JPEG takes within the maximum; an empty size without one.
QSize SizeJPEGToImage(const TmyGF& field, int maxWidth, int maxHeight);

}  // namespace kv::qt
