#include "ui/forms/qt/GraphicalPreview.h"

#include <QBuffer>
#include <QPainter>
#include <QWidget>

#include "platform/core/AtomicFile.h"

namespace kv {

QSize TGraphicalPreview::SmallSize(QSize size) { return QSize(size.width() * 15 / 100, size.height() * 15 / 100); }

TGraphicalPreview::TGraphicalPreview() {
    Scale = [](const QImage& image) {
        return image.scaled(SmallSize(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
}

TGraphicalPreview::~TGraphicalPreview() { worker_.Terminate(); }

void TGraphicalPreview::Update(QWidget& control) {
    QImage image(control.size(), QImage::Format_ARGB32);
    image.fill(QColor(0xFF, 0x00, 0xFF));
    // A window (or a control that fills its background) is drawn with its background; elsewhere
    // what the control leaves undrawn stays magenta.
    QWidget::RenderFlags flags = QWidget::DrawChildren;
    if (control.isWindow() || control.autoFillBackground()) flags |= QWidget::DrawWindowBackground;
    if (control.window() != nullptr) control.render(&image, QPoint(), QRegion(), flags);
    snapshot_ = image;
    // The small picture of an earlier snapshot is dropped; a reader waits for this run's (Run
    // first waits for an earlier run to end).
    {
        const std::lock_guard lock(mutex_);
        small_ = QImage();
    }
    const QImage copy = image.copy();
    const auto scale = Scale;
    worker_.OnWork = [this, copy, scale](TBackgroundWorker& self) {
        QImage result = scale(copy);
        if (self.Terminated()) return;
        const std::lock_guard lock(mutex_);
        small_ = std::move(result);
    };
    worker_.Run();
}

QImage TGraphicalPreview::SmallPicture() {
    if (!worker_.Wait(static_cast<std::uint64_t>(TimeOutMs))) return QImage();
    const std::lock_guard lock(mutex_);
    return small_;
}

bool SavePngAtomically(const QImage& image, const QString& file) {
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return false;
    return platform::ReplaceFileContents(file.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

bool TGraphicalPreview::SaveSnapshot(const QString& file) const { return SavePngAtomically(snapshot_, file); }

bool TGraphicalPreview::SaveSmallPicture(const QString& file) { return SavePngAtomically(SmallPicture(), file); }

}  // namespace kv
