/*
 * Wraps the suite's control models in Qt widgets. Each widget owns its model, pushes Qt's size or
 * geometry into it, and then paints or places itself from what the model returns. The splitter
 * resizes a neighbouring target by the mouse's global movement. The image widget passes repository
 * pictures through the model as PNG bytes, and the attached label lets its model position it
 * beside another widget.
 */
#include "ui/controls/qt/kvPaintedControls.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QBuffer>

#include "ui/controls/kvCheckBox.h"
#include "ui/controls/qt/kvProgressBar.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/KvStyle.h"
#include "ui/look/qt/LookQt.h"

namespace kv {
namespace {

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

}  // namespace

// --- separator

TkvSeparatorWidget::TkvSeparatorWidget(QWidget* parent) : QWidget(parent), model_(std::make_unique<TkvSeparator>()) {
    // The height is fixed from the model, so the model's style decides how tall the separator is;
    // SetStyle repeats this after each change.
    setFixedHeight(model_->Height());
}

void TkvSeparatorWidget::SetStyle(TkvSeparatorStyle style) {
    model_->SetStyle(style);
    setFixedHeight(model_->Height());
    update();
}

void TkvSeparatorWidget::SetCaption(const std::string& caption) {
    model_->Caption = caption;
    update();
}

void TkvSeparatorWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = ToQFont(model_->CaptionFont(TkvStyle::DefaultFontName()));
    const QString caption = QString::fromStdString(model_->Caption);
    const int captionWidth = caption.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(caption);
    const TSeparatorPlan plan = PlanSeparatorPaint(model_->Style(), width(), height(), captionWidth,
                                                   model_->FontColor, model_->LineColor);
    for (const TSeparatorLine& line : plan.Lines) {
        painter.setPen(ToQColor(line.Color));
        // Lines end one pixel short of X2, which counts as the first pixel past the line: a line
        // from 0 to 100 covers pixels 0 to 99.
        painter.drawLine(line.X1, line.Y, line.X2 - 1, line.Y);
    }
    if (plan.Fill) painter.fillRect(ToQRect(*plan.Fill), ToQColor(plan.FillColor));
    if (plan.Caption) {
        painter.setFont(font);
        painter.setPen(ToQColor(model_->CaptionFont(TkvStyle::DefaultFontName()).Color));
        const QFontMetrics metrics(font);
        // The plan gives the top of the caption, but drawText takes a baseline, so the font's
        // ascent moves the text down into its box.
        painter.drawText(plan.CaptionAt.X, plan.CaptionAt.Y + metrics.ascent(), caption);
    }
}

// --- splitter

TkvSplitterWidget::TkvSplitterWidget(TAlign align, int thickness, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<TkvSplitter>()) {
    model_->SetAlign(align);
    const bool horizontal = align == TAlign::alTop || align == TAlign::alBottom;
    // Before Loaded, the model gets bounds with the thickness across the splitter and 100 along
    // it. The fixed size below then comes from the model's Thickness, not from the argument.
    model_->SetBounds(0, 0, horizontal ? 100 : thickness, horizontal ? thickness : 100);
    model_->Loaded();
    if (horizontal) {
        setFixedHeight(model_->Thickness());
        setCursor(Qt::SizeVerCursor);
    } else {
        setFixedWidth(model_->Thickness());
        setCursor(Qt::SizeHorCursor);
    }
    setMouseTracking(true);
}

void TkvSplitterWidget::paintEvent(QPaintEvent*) {
    // Bounds are refreshed on each paint so the bands fit whatever size a layout has given the
    // widget since the last paint.
    model_->SetBounds(0, 0, width(), height());
    const TkvSplitter::TBands bands = model_->PaintBands();
    QPainter painter(this);
    painter.fillRect(ToQRect(bands.Whole), ToQColor(bands.PanelColor));
    painter.fillRect(ToQRect(bands.Band), ToQColor(bands.BandColor));
}

void TkvSplitterWidget::enterEvent(QEnterEvent* event) {
    model_->MouseEnter();
    update();
    QWidget::enterEvent(event);
}

void TkvSplitterWidget::leaveEvent(QEvent* event) {
    model_->MouseLeave();
    update();
    QWidget::leaveEvent(event);
}

void TkvSplitterWidget::mousePressEvent(QMouseEvent* event) {
    // Global positions keep the delta right even when the splitter itself moves with the edge it
    // drags.
    dragFrom_ = event->globalPosition().toPoint();
    Q_EMIT MousePressed(event->position().toPoint());
}

void TkvSplitterWidget::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is on, so this emits on every move, dragging or not; resizing also needs a
    // press and a target that still exists.
    Q_EMIT MouseMoved(event->position().toPoint());
    if (!dragFrom_ || !target_) return;
    const QPoint now = event->globalPosition().toPoint();
    const QPoint delta = now - *dragFrom_;
    // The start point moves to the current point each time, so each event applies only the
    // movement since the previous one.
    dragFrom_ = now;
    switch (model_->Align()) {
        // For alLeft the splitter sits on the target's right edge, so a 200-wide target dragged 15
        // pixels right becomes 215. alRight and alBottom subtract instead, and no size goes below
        // 0.
        case TAlign::alLeft: target_->resize(std::max(0, target_->width() + delta.x()), target_->height()); break;
        case TAlign::alRight: target_->resize(std::max(0, target_->width() - delta.x()), target_->height()); break;
        case TAlign::alTop: target_->resize(target_->width(), std::max(0, target_->height() + delta.y())); break;
        case TAlign::alBottom: target_->resize(target_->width(), std::max(0, target_->height() - delta.y())); break;
        default: break;
    }
}

void TkvSplitterWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragFrom_.reset();
    Q_EMIT MouseReleased(event->position().toPoint());
}

// --- shape

void TkvShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    if (OwnerDraw && OnOwnerDraw) {
        OnOwnerDraw(painter, area);
        return;
    }
    painter.setPen(ToQColor(PenColor));
    painter.setBrush(ToQColor(BrushColor));
    switch (Shape) {
        case TShapeType::stRectangle: painter.drawRect(area); break;
        case TShapeType::stEllipse: painter.drawEllipse(area); break;
        case TShapeType::stRoundRect: painter.drawRoundedRect(area, 4, 4); break;
    }
}

// --- image

TkvImageWidget::TkvImageWidget(QWidget* parent) : QWidget(parent), model_(std::make_unique<TkvImage>()) {}

TkvImage::TLookup TkvImageWidget::RepositoryLookup() {
    // Encodes the repository picture as PNG bytes, because the model holds its picture as a byte
    // string; paintEvent decodes them again. A missing repository or picture gives nullopt.
    return [](const std::string& name, TRepoImageSize size) -> std::optional<std::string> {
        TMasterRepos& repos = TMasterRepos::GetMasterRepos();
        if (repos.NoRepoData()) return std::nullopt;
        const QImage picture = repos.GetPngImage(name, size);
        if (picture.isNull()) return std::nullopt;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes.toStdString();
    };
}

void TkvImageWidget::SetRepoName(const std::string& name) {
    model_->SetRepoName(name, RepositoryLookup());
    update();
}

void TkvImageWidget::LoadPicture() {
    model_->LoadPicture(RepositoryLookup());
    update();
}

void TkvImageWidget::resizeEvent(QResizeEvent* event) {
    model_->SetBounds(x(), y(), width(), height());
    QWidget::resizeEvent(event);
}

void TkvImageWidget::paintEvent(QPaintEvent*) {
    // An empty picture, or bytes that do not decode as PNG, paint nothing; a valid picture is
    // drawn at the top-left at its own size, unscaled.
    if (model_->PngImage.empty()) return;
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(model_->PngImage.data()),
                              static_cast<int>(model_->PngImage.size()), "PNG"))
        return;
    QPainter(this).drawImage(0, 0, picture);
}

// --- attached label

TkvLabelWidget::TkvLabelWidget(QWidget* parent) : QLabel(parent), model_(std::make_unique<TkvLabel>()) {}

void TkvLabelWidget::AttachTo(QWidget* featured, int position) {
    // The label lets go of the previous featured model before that goes.
    model_->SetAAFeaturedComponent(nullptr);
    // The featured control's kind and geometry as the model sees it.
    if (qobject_cast<QCheckBox*>(featured))
        featuredModel_ = std::make_unique<TkvCheckBox>();
    else if (qobject_cast<QLabel*>(featured))
        featuredModel_ = std::make_unique<TkvLabel>();
    else
        featuredModel_ = std::make_unique<TControl>();
    // featured is dereferenced here, so it must not be null; its geometry is in parent
    // coordinates, the same ones the label uses.
    const QRect g = featured->geometry();
    featuredModel_->SetBounds(g.x(), g.y(), g.width(), g.height());

    model_->Font = MakeFont("MS Sans Serif", 8, platform::clWindowText);
    setFont(ToQFont(model_->Font));
    // The label starts where it is, as wide as its text and 13 high; the model moves it by
    // position and the featured bounds, and setGeometry copies the result back.
    model_->SetBounds(x(), y(), fontMetrics().horizontalAdvance(text()), 13);
    model_->SetAAPositionByComponent(position);
    model_->SetAAFeaturedComponent(featuredModel_.get());
    setAlignment(model_->Alignment == TLabelAlignment::taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                                                                        : Qt::AlignLeft | Qt::AlignVCenter);
    setGeometry(model_->Left(), model_->Top(), model_->Width(), model_->Height());
}

}  // namespace kv
