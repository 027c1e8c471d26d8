/*
 * Finds a button's picture, applies the plan's greying, tint and turn to it, and paints the whole
 * button with Qt. ResolveButtonPicture tries the candidate sources in order. PaintButton fills the
 * background and draws the frame rings, then passes the picture through ApplyPictureEffects. It
 * measures the picture and the caption and lets PlaceButtonContent place both inside the button.
 */
#include "ui/controls/qt/ButtonPaint.h"

#include <QFontMetrics>
#include <QTransform>

#include "ui/controls/qt/kvProgressBar.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/qt/LookQt.h"

namespace kv {

QImage ResolveButtonPicture(const std::vector<TButtonPictureSource>& sources, const QImage& own,
                            const QObject* control) {
    for (const TButtonPictureSource& source : sources) {
        QImage picture;
        switch (source.Kind) {
            case TButtonPictureKind::pkRepository:
            // Both of these kinds look the picture up in the repository by name and size.
            case TButtonPictureKind::pkDefaultByKind:
                picture = TMasterRepos::GetMasterRepos().GetPngImage(source.Name, source.Size);
                break;
            case TButtonPictureKind::pkOwn:
                picture = own;
                break;
            case TButtonPictureKind::pkIdentity:
                picture = TMasterRepos::GetMasterRepos().GetPngImage(control);
                break;
        }
        // A source that yields nothing falls through to the next one; if every source fails, the
        // result is a null image.
        if (picture.isNull()) continue;
        // Only a picture wider than it is tall is cut, to its leftmost square whose side equals
        // the height.
        if (source.FirstSquareOnly && picture.width() > picture.height())
            picture = picture.copy(0, 0, picture.height(), picture.height());
        if (source.ScaleTo > 0)
            picture = picture.scaled(source.ScaleTo, source.ScaleTo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }
    return {};
}

void TintImage(QImage& picture, const QColor& color) {
    // Converting to 32-bit ARGB lets each pixel be rewritten as a QRgb: its colour channels take
    // the tint and its own alpha is kept.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) line[x] = qRgba(color.red(), color.green(), color.blue(), qAlpha(line[x]));
    }
}

QImage ApplyPictureEffects(QImage picture, const TButtonPaintPlan& plan) {
    if (picture.isNull()) return picture;
    // Greying takes precedence, so a plan that asks for both greying and a tint is only greyed.
    if (plan.PictureGrayed)
        TMasterRepos::ToGrayscale(picture);
    else if (plan.PictureTint)
        TintImage(picture, ToQColor(*plan.PictureTint));
    // The turn is QuarterTurns times 90 degrees, so 3 quarter turns rotate by 270.
    if (plan.QuarterTurns != 0) picture = picture.transformed(QTransform().rotate(90.0 * plan.QuarterTurns));
    return picture;
}

void PaintButton(QPainter& painter, const TButtonLook& look, const TButtonPaintPlan& plan, const QSize& size,
                 const QImage& picture, const QString& caption) {
    const QRect area(QPoint(0, 0), size);
    // The area is filled unless the brush is clear; a clear brush is still filled when a
    // background other than clNone is set.
    if (!plan.ClearBrush || plan.Background != platform::clNone) painter.fillRect(area, ToQColor(plan.Background));

    painter.setBrush(Qt::NoBrush);
    for (const TFrameRing& ring : plan.Frame) {
        QPen pen(ToQColor(ring.Color));
        // Width 0 makes a cosmetic one-pixel line.
        pen.setWidth(0);
        pen.setStyle(ring.Dotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        // Drawing with width and height one less keeps the outline inside the ring's rectangle,
        // because drawRect covers one pixel more than the size it is given.
        painter.drawRect(QRect(ring.Rect.Left, ring.Rect.Top, ring.Rect.Width() - 1, ring.Rect.Height() - 1));
    }

    const QImage shown = ApplyPictureEffects(picture, plan);
    const QFont font = ToQFont(plan.Font);
    const QFontMetrics metrics(font);
    // "&" marks the accelerator: its letter is underlined, the "&" itself not shown.
    constexpr int kCaptionFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    // The caption is measured with the same flags it is drawn with, so the mnemonic ampersand adds
    // no width.
    const QSize text = caption.isEmpty() ? QSize() : metrics.size(kCaptionFlags, caption);
    // A picture for a dense screen covers fewer logical pixels than it has.
    const QSize pictureSize = shown.isNull() ? QSize() : shown.deviceIndependentSize().toSize();
    const TButtonContent content =
        PlaceButtonContent(size.width(), size.height(), pictureSize.width(), pictureSize.height(), text.width(),
                           text.height(), look.Layout, look.TextAlignment, look.IntersectMargin);
    if (!shown.isNull()) painter.drawImage(QPoint(content.Picture.Left, content.Picture.Top), shown);
    if (!caption.isEmpty()) {
        painter.setFont(font);
        painter.setPen(ToQColor(plan.Font.Color));
        painter.drawText(QRect(content.Text.Left, content.Text.Top, content.Text.Width(), content.Text.Height()),
                         Qt::AlignCenter | kCaptionFlags, caption);
    }
}

}  // namespace kv
