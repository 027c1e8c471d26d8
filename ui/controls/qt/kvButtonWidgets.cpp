/*
 * Bridges the suite's button models to Qt widgets. TkvPaintedButton keeps the behaviour common to
 * every button: hover state, pushing bounds, enabling and caption into the model, sizing, and the
 * choice between the shared painter and the platform style. Subclasses supply the model, look,
 * class, picture and extra paint fields through virtual hooks. Each subclass constructor calls
 * Attach only after model_ is set, because Attach reaches the model through the virtual
 * ModelControl. A widget either owns its model in owned_ or points at one supplied by the caller.
 */
#include "ui/controls/qt/kvButtonWidgets.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>

#include "ui/controls/qt/ButtonPaint.h"
#include "ui/look/KvStyle.h"
#include "ui/look/qt/LookQt.h"
#include "ui/messages/Komunikaty.h"

namespace kv {
namespace {

// Empty bytes, or bytes that fail to decode as PNG, yield a null image, which callers treat as no
// picture of their own.
QImage FromPngBytes(const std::string& bytes) {
    QImage image;
    if (!bytes.empty())
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
    return image;
}

}  // namespace

TkvPaintedButton::TkvPaintedButton(QWidget* parent) : QAbstractButton(parent) {
    // Hover and mouse tracking let enter and leave repaint the hot state.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void TkvPaintedButton::Attach() {
    // The click goes through the virtual RunClick, so subclass overrides such as the save button's
    // apply. Calling Attach twice would connect the click twice.
    connect(this, &QAbstractButton::clicked, this, [this] { RunClick(); });
    const TControl& model = ModelControl();
    // The model's size is applied only when both sides are positive; otherwise the widget keeps
    // its Qt size.
    if (model.Width() > 0 && model.Height() > 0) resize(model.Width(), model.Height());
    setText(QString::fromStdString(model.Caption));
}

void TkvPaintedButton::SetCaption(const std::string& caption) {
    // updateGeometry is needed because sizeHint depends on the text.
    ModelControl().Caption = caption;
    setText(QString::fromStdString(caption));
    updateGeometry();
}

TButtonPaintInput TkvPaintedButton::PaintInput() const {
    TButtonPaintInput input;
    input.Class = ButtonClass();
    // Down covers a pressed or checked widget and a model held down, as a speed button's Down is.
    input.State.Down = isDown() || isChecked() || ModelDown();
    input.State.MouseInside = hot_;
    input.State.Enabled = isEnabled();
    input.State.HasFocus = hasFocus();
    input.Width = width();
    input.Height = height();
    input.SuiteWin10Look = TkvStyle::Instance().Win10Look();
    // The subclass hook runs last, so it can set or override fields such as Flat.
    CompleteInput(input);
    return input;
}

QSize TkvPaintedButton::sizeHint() const {
    const TButtonLook& look = Look();
    const QFontMetrics metrics(ToQFont(look.Font));
    const QImage picture = Picture();
    const int textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    // The 4 px gap appears only when there are both a picture and text. With IntersectMargin 3, a
    // 16 px picture and 40 px of text the width is 2·3+16+4+40 = 66. Both sides are at least 25.
    const int gap = picture.isNull() || textWidth == 0 ? 0 : 4;
    return {std::max(25, 2 * look.IntersectMargin + picture.width() + gap + textWidth),
            std::max({25, picture.height() + 6, metrics.height() + 8})};
}

void TkvPaintedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // When the shared painter is not used, a platform push button is drawn with the same Down rule
    // as PaintInput.
    if (!PaintedBySharedPainter(ModelControl(), HasRepoName(), Look().Win10Look)) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = text();
        const QImage picture = Picture();
        if (!picture.isNull()) {
            option.icon = QIcon(QPixmap::fromImage(picture));
            // The device-independent size keeps a high-DPI picture from being drawn at double
            // size.
            option.iconSize = picture.deviceIndependentSize().toSize();
        }
        if (isDown() || isChecked() || ModelDown()) option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return;
    }
    // The plan is built from the look and the current state, then painted with the resolved
    // picture and caption.
    const TButtonPaintPlan plan = PlanButtonPaint(Look(), PaintInput());
    PaintButton(painter, Look(), plan, size(), Picture(), text());
}

void TkvPaintedButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TkvPaintedButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TkvPaintedButton::resizeEvent(QResizeEvent* event) {
    // Bounds are pushed to the model on every resize.
    ModelControl().SetBounds(x(), y(), width(), height());
    QAbstractButton::resizeEvent(event);
}

void TkvPaintedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) ModelControl().SetEnabled(isEnabled());
    QAbstractButton::changeEvent(event);
}

// --- speed button

TkvSpeedButtonWidget::TkvSpeedButtonWidget(QWidget* parent)
    : TkvPaintedButton(parent), owned_(std::make_unique<TkvSpeedButton>()), model_(owned_.get()) {
    Attach();
}

TkvSpeedButtonWidget::TkvSpeedButtonWidget(TkvSpeedButton& model, QWidget* parent)
    : TkvPaintedButton(parent), model_(&model) {
    Attach();
}

QImage TkvSpeedButtonWidget::Picture() const {
    TButtonPictureRequest request;
    request.Class = TButtonClass::bcSpeedButton;
    request.RepoName = model_->RepoName;
    request.RepoSize = model_->RepoSize;
    request.HasOwnPicture = !model_->PngImage.empty();
    // The candidates come from the repository name and size and from whether the model holds its
    // own PNG; the decoded PNG goes along for resolving.
    return ResolveButtonPicture(ButtonPictureCandidates(request), FromPngBytes(model_->PngImage), this);
}

// --- bit button

TkvBitBtnWidget::TkvBitBtnWidget(QWidget* parent) : TkvBitBtnWidget(std::make_unique<TkvBitBtn>(), parent) {}

TkvBitBtnWidget::TkvBitBtnWidget(std::unique_ptr<TkvBitBtn> model, QWidget* parent)
    : TkvPaintedButton(parent), owned_(std::move(model)), model_(owned_.get()) {
    setFocusPolicy(Qt::StrongFocus);
    Attach();
}

TkvBitBtnWidget::TkvBitBtnWidget(TkvBitBtn& model, QWidget* parent) : TkvPaintedButton(parent), model_(&model) {
    setFocusPolicy(Qt::StrongFocus);
    Attach();
}

void TkvBitBtnWidget::CompleteInput(TButtonPaintInput& input) const {
    input.Flat = model_->Flat;
    input.Transparent = model_->Transparent;
    // panelColor_ stays empty until SetPanelColor gives one.
    input.PanelColor = panelColor_;
}

QImage TkvBitBtnWidget::Picture() const {
    return ResolveButtonPicture(ButtonPictureCandidates(model_->PictureRequest()), FromPngBytes(model_->PngImage),
                                this);
}

TkvOkButtonWidget::TkvOkButtonWidget(QWidget* parent) : TkvBitBtnWidget(std::make_unique<TkvOkButton>(), parent) {}

void TkvOkButtonWidget::RunClick() {
    TkvOkButton& model = OkModel();
    // An empty validation function means there is nothing to check. A non-empty answer is shown
    // through KomInf and stops the click.
    if (model.Validation) {
        const std::string answer = model.Validation();
        if (!answer.empty()) {
            KomInf(answer, 100);
            return;
        }
    }
    model.Click();
}

// --- plain button

TkvButtonWidget::TkvButtonWidget(QWidget* parent) : TkvPaintedButton(parent), model_(std::make_unique<TkvButton>()) {
    setFocusPolicy(Qt::StrongFocus);
    Attach();
}

void TkvButtonWidget::focusInEvent(QFocusEvent* event) {
    // The model's IsFocused follows Qt focus in both directions.
    model_->IsFocused = true;
    TkvPaintedButton::focusInEvent(event);
}

void TkvButtonWidget::focusOutEvent(QFocusEvent* event) {
    model_->IsFocused = false;
    TkvPaintedButton::focusOutEvent(event);
}

}  // namespace kv
