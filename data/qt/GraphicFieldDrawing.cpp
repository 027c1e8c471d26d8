/*
 * Turns a graphic field's bytes into a QImage. The picture kind is recognized from the bytes by
 * RozpoznajObraz and mapped to Qt's format name, optionally required to be one given kind. The
 * result is then fitted to a bounding size by RozmiarDopasowany and either scaled into an image or
 * drawn centred on a painter. SizeJPEGToImage answers from the field's own kind and SizeToImage
 * without decoding.
 */
#include "data/qt/GraphicFieldDrawing.h"

#include <QByteArray>

namespace kv::qt {
namespace {

// Any other recognized kind gives nullptr, which Decode treats as not decodable.
const char* QtFormat(TRodzajObrazu kind) {
    switch (kind) {
        case TRodzajObrazu::BMP: return "BMP";
        case TRodzajObrazu::JPEG: return "JPG";
        case TRodzajObrazu::PNG: return "PNG";
        default: return nullptr;
    }
}

QImage Decode(const TmyGF& field, TRodzajObrazu wanted) {
    const std::string bytes = field.AsBytes();
    const TRodzajObrazu kind = RozpoznajObraz(bytes);
    const char* format = QtFormat(kind);
    // Brak accepts any of the three formats; a PNG requested as JPEG gives a null image. A null
    // image also results when QImage::fromData fails.
    if (format == nullptr || (wanted != TRodzajObrazu::Brak && kind != wanted)) return {};
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), format);
}

QSize Fitted(const QImage& picture, int maxWidth, int maxHeight) {
    const TRozmiarObrazu size = RozmiarDopasowany({picture.width(), picture.height()}, maxWidth, maxHeight);
    return {size.Width, size.Height};
}

bool DrawToImage(const TmyGF& field, TRodzajObrazu kind, QImage& image, int maxWidth, int maxHeight) {
    const QImage picture = Decode(field, kind);
    if (picture.isNull()) return false;
    const QSize size = Fitted(picture, maxWidth, maxHeight);
    // A fitted size with zero width or height fails and leaves the output image untouched.
    if (size.isEmpty()) return false;
    // The picture is copied as it is when it already has the fitted size; otherwise it is scaled
    // to exactly the computed size.
    image = size == picture.size() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

}  // namespace

// Any recognized kind is accepted.
QImage ObrazPola(const TmyGF& field) { return Decode(field, TRodzajObrazu::Brak); }

bool DrawJPEGToImage(const TmyGF& field, QImage& image, int maxWidth, int maxHeight) {
    return DrawToImage(field, TRodzajObrazu::JPEG, image, maxWidth, maxHeight);
}

bool DrawBMPToImage(const TmyGF& field, QImage& image, int maxWidth, int maxHeight) {
    return DrawToImage(field, TRodzajObrazu::BMP, image, maxWidth, maxHeight);
}

bool DrawBMPToCanvas(const TmyGF& field, QPainter& canvas, const QRect& rect) {
    const QImage picture = Decode(field, TRodzajObrazu::BMP);
    if (picture.isNull()) return false;
    const TRozmiarObrazu size = RozmiarDopasowany({picture.width(), picture.height()}, rect.width(), rect.height());
    // Only the width is tested for a zero fit.
    if (size.Width == 0) return false;
    // The fitted picture is centred in the rectangle: a rect 100 wide at x 10 with a fitted width
    // of 60 gives a left edge of 10 + 20 = 30.
    const QRect target(rect.x() + (rect.width() - size.Width) / 2, rect.y() + (rect.height() - size.Height) / 2,
                       size.Width, size.Height);
    canvas.drawImage(target, picture);
    return true;
}

QSize SizeJPEGToImage(const TmyGF& field, int maxWidth, int maxHeight) {
    TRozmiarObrazu size;
    // The kind comes from the field's RodzajObrazu, not from recognizing the bytes. Any other
    // kind, or a failed SizeToImage, gives an empty QSize.
    if (field.RodzajObrazu() != TRodzajObrazu::JPEG || !field.SizeToImage(maxWidth, maxHeight, size)) return {};
    return {size.Width, size.Height};
}

}  // namespace kv::qt
