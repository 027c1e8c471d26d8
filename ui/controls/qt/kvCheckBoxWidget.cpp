/*
 * Qt check boxes that each own a TkvCheckBox model, whose State follows the widget's check state
 * through stateChanged. With the model's Win10Look off, QCheckBox paints itself. With it on, the
 * box, mark, picture and caption are laid out by PlanCheckBoxPaint against the current theme and
 * drawn here. The image variant fills the two virtual hooks, Picture and CompleteInput, which
 * sizeHint and paintEvent both call, so size and drawing use the same picture and margins.
 */
#include "ui/controls/qt/kvCheckBoxWidget.h"

#include <QEnterEvent>
#include <QPainter>

#include "ui/controls/qt/ButtonPaint.h"
#include "ui/controls/qt/kvProgressBar.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/KvStyle.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

// Any state other than checked or partially checked maps to unchecked.
TCheckBoxState StateOf(Qt::CheckState state) {
    switch (state) {
        case Qt::Checked: return TCheckBoxState::cbChecked;
        case Qt::PartiallyChecked: return TCheckBoxState::cbGrayed;
        default: return TCheckBoxState::cbUnchecked;
    }
}

// Builds the QRect from the left and top edges plus the width and height.
QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

}  // namespace

TkvCheckBoxWidget::TkvCheckBoxWidget(QWidget* parent)
    : TkvCheckBoxWidget(std::make_unique<TkvCheckBox>(), parent) {}

TkvCheckBoxWidget::TkvCheckBoxWidget(std::unique_ptr<TkvCheckBox> model, QWidget* parent)
    : QCheckBox(parent), model_(std::move(model)) {
    setAttribute(Qt::WA_Hover);
    // This copies the state from the widget to the model only.
    connect(this, &QCheckBox::stateChanged, this, [this](int state) {
        model_->State = StateOf(static_cast<Qt::CheckState>(state));
    });
}

QSize TkvCheckBoxWidget::sizeHint() const {
    const QImage picture = Picture();
    TCheckPaintInput input;
    CompleteInput(input);
    // A 16 px picture with margins of 4 and 4 adds 16+4+4−4 = 20; no picture adds nothing.
    const int pictureWidth = picture.isNull() ? 0 : picture.width() + input.ImageMargin + input.TextMargin - 4;
    // Width is the box, 4 px, the picture part, the text and 2 px; height is at least 17.
    return {TCheckPaintPlan::kBoxSize + 4 + pictureWidth + fontMetrics().horizontalAdvance(text()) + 2,
            std::max({17, fontMetrics().height() + 2, picture.height()})};
}

void TkvCheckBoxWidget::paintEvent(QPaintEvent* event) {
    if (!model_->Win10Look) {
        QCheckBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QImage picture = Picture();
    TCheckPaintInput input;
    input.State = StateOf(checkState());
    input.Enabled = isEnabled();
    input.MouseInside = hot_;
    input.Focused = hasFocus();
    input.Height = height();
    input.PictureWidth = picture.width();
    input.PictureHeight = picture.height();
    input.TextWidth = fontMetrics().horizontalAdvance(text());
    input.TextHeight = fontMetrics().height();
    CompleteInput(input);
    const TCheckPaintPlan plan = PlanCheckBoxPaint(CurrentTheme(), input);

    const QRect box = ToQRect(plan.Box);
    painter.fillRect(box, ToQColor(plan.BoxFill));
    painter.setPen(ToQColor(plan.BoxFrame));
    // Shrinking by one pixel keeps the 1 px outline inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // The plan picks a 2 px tick through the three points from TickInBox, or a square filling the
    // box inset by 3 px.
    if (plan.Tick) {
        const TTickPoints tick = TickInBox(plan.Box);
        QPen pen(ToQColor(plan.MarkColor));
        pen.setWidth(2);
        painter.setPen(pen);
        const QPoint points[] = {{tick.A.X, tick.A.Y}, {tick.B.X, tick.B.Y}, {tick.C.X, tick.C.Y}};
        painter.drawPolyline(points, 3);
    } else if (plan.Square) {
        painter.fillRect(box.adjusted(3, 3, -3, -3), ToQColor(plan.MarkColor));
    }
    if (!picture.isNull()) {
        // The button painter's picture effects are reused; only the grayed and tint fields are
        // set.
        TButtonPaintPlan effects;
        effects.PictureGrayed = plan.PictureGrayed;
        effects.PictureTint = plan.PictureTint;
        painter.drawImage(plan.Picture.Left, plan.Picture.Top, ApplyPictureEffects(picture, effects));
    }
    painter.setPen(ToQColor(plan.TextColor));
    painter.setFont(font());
    // One line of text, left-aligned and vertically centred within the planned text rectangle.
    painter.drawText(ToQRect(plan.Text), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void TkvCheckBoxWidget::enterEvent(QEnterEvent* event) {
    // The hot flag feeds MouseInside on the next paint.
    hot_ = true;
    update();
    QCheckBox::enterEvent(event);
}

void TkvCheckBoxWidget::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QCheckBox::leaveEvent(event);
}

TkvImageCheckBoxWidget::TkvImageCheckBoxWidget(QWidget* parent)
    : TkvCheckBoxWidget(std::make_unique<TkvImageCheckBox>(), parent) {}

QImage TkvImageCheckBoxWidget::Picture() const {
    const TkvImageCheckBox& model = ImageModel();
    // An empty repository name gives no picture, so sizeHint adds no picture width.
    if (model.RepoName.empty()) return {};
    return TMasterRepos::GetMasterRepos().GetPngImage(model.RepoName, TMasterRepos::SizeFromInteger(model.RepoSize));
}

// Copies the model's margins and colourising settings into the paint input that sizeHint and
// paintEvent use.
void TkvImageCheckBoxWidget::CompleteInput(TCheckPaintInput& input) const {
    const TkvImageCheckBox& model = ImageModel();
    input.ImageMargin = model.ImageMargin;
    input.TextMargin = model.TextMargin;
    input.ColorizeImage = model.ColorizeImage;
    input.ColorImage = model.ColorImage;
}

}  // namespace kv
