/*
 * Gives each framed Qt control its flat frame by calling PaintFlatFrame once the base class has
 * painted. For the mask edit, the picker and the combo box this happens in paintEvent; for the
 * memo, the list boxes and the rich edit it happens after the base event() has handled a Paint
 * event. PaintFlatFrameRings draws an outer ring in the theme colour for the state, plus an
 * optional inner ring. The rest maps each control's rules onto Qt: the date or time format,
 * focus-driven memo colours, combo styles with a flat arrow, the hot row of the list box, and
 * three-state check items.
 */
#include "ui/controls/qt/kvFramedControls.h"

#include <QMouseEvent>
#include <QStyleOptionComboBox>

#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {

// The outer ring lies on the widget's outermost pixels. The inner ring, one pixel in, is drawn
// only when `inner` is valid, so callers pass a default QColor to get no inner ring.
void PaintFlatFrameRings(QWidget& widget, const TFlatFrameState& state, const QColor& inner) {
    QPainter painter(&widget);
    painter.setBrush(Qt::NoBrush);
    const QRect whole = widget.rect();
    painter.setPen(ToQColor(FlatFrameColor(CurrentTheme(), state), QColor()));
    painter.drawRect(whole.adjusted(0, 0, -1, -1));
    if (inner.isValid()) {
        painter.setPen(inner);
        painter.drawRect(whole.adjusted(1, 1, -2, -2));
    }
}

// --- TkvMaskEdit

TkvMaskEdit::TkvMaskEdit(QWidget* parent) : TFlatFramed<QLineEdit>(parent) {}

void TkvMaskEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    PaintFlatFrame();
}

// --- TkvDateTimePicker

TkvDateTimePicker::TkvDateTimePicker(QWidget* parent) : TFlatFramed<QDateTimeEdit>(parent) {
    // A new picker starts as the date kind: day-month-year with a four-digit year and the calendar
    // popup.
    SetKind(TDateTimeKind::dtkDate);
}

void TkvDateTimePicker::SetKind(TDateTimeKind kind) {
    kind_ = kind;
    if (kind == TDateTimeKind::dtkDate) {
        setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        setCalendarPopup(true);
    } else {
        // The time kind shows 24-hour hours, minutes and seconds and has no calendar popup.
        setCalendarPopup(false);
        setDisplayFormat(QStringLiteral("HH:mm:ss"));
    }
}

void TkvDateTimePicker::paintEvent(QPaintEvent* event) {
    QDateTimeEdit::paintEvent(event);
    PaintFlatFrame();
}

// --- TkvMemo

TkvMemo::TkvMemo(QWidget* parent) : TFlatFramed<QPlainTextEdit>(parent) { ApplyColors(false); }

void TkvMemo::ApplyColors(bool focused) {
    const TMemoColors colors = MemoColors(CurrentTheme(), focused);
    QPalette pal = palette();
    // Both the Active and Inactive groups get the colours, so the memo looks the same when its
    // window is not active. The Disabled group keeps the palette's own colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, ToQColor(colors.Background, QColor()));
        pal.setColor(group, QPalette::Text, ToQColor(colors.Font, QColor()));
    }
    setPalette(pal);
}

void TkvMemo::focusInEvent(QFocusEvent* event) {
    // The colours are applied before the base handler runs, so the base handler already sees the
    // focused palette.
    ApplyColors(true);
    TFlatFramed<QPlainTextEdit>::focusInEvent(event);
}

void TkvMemo::focusOutEvent(QFocusEvent* event) {
    ApplyColors(false);
    TFlatFramed<QPlainTextEdit>::focusOutEvent(event);
}

bool TkvMemo::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    // The frame is painted after the base has handled the Paint, so it lies over whatever the base
    // drew.
    if (event->type() == QEvent::Paint) PaintFlatFrame();
    return handled;
}

// --- TkvXComboBox

bool TkvXComboBox::DefaultWin10Look = true;

// win10Look_ copies DefaultWin10Look only at construction, so a later change to the static affects
// only combo boxes made after it.
TkvXComboBox::TkvXComboBox(QWidget* parent) : TFlatFramed<QComboBox>(parent), win10Look_(DefaultWin10Look) {
    SetStyle(TComboBoxStyle::csDropDown);
}

void TkvXComboBox::SetStyle(TComboBoxStyle style) {
    // While LockStyle is set the call does nothing, and neither the style nor the editability
    // changes.
    if (LockStyle) return;
    style_ = style;
    // Only csDropDownList is non-editable; every other style makes the combo box editable.
    setEditable(style != TComboBoxStyle::csDropDownList);
    update();
}

void TkvXComboBox::SetWin10Look(bool on) {
    win10Look_ = on;
    update();
}

QColor TkvXComboBox::FrameInnerColor() const {
    // The inner ring uses the Base colour when FlatFrameInnerRing allows it for the style.
    // Otherwise the colour is invalid, which means no ring.
    return FlatFrameInnerRing(style_) ? palette().color(QPalette::Base) : QColor();
}

void TkvXComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    if (win10Look_) {
        // The flat arrow: a chevron on the control's own colour over the platform's button.
        QStyleOptionComboBox option;
        initStyleOption(&option);
        QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        // Keeping the arrow rectangle 2 pixels in from every edge keeps the filled square off the
        // two frame rings, which sit in the outer two pixels and are painted afterwards.
        arrow = arrow.intersected(rect().adjusted(2, 2, -2, -2));
        QPainter painter(this);
        // The fill matches the field: Base for an editable combo box, Button for a drop-down list.
        painter.fillRect(arrow, palette().color(isEditable() ? QPalette::Base : QPalette::Button));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ToQColor(CurrentTheme().GetEdgeFocusedColor(), QColor()), 1.5));
        const QPointF c = QRectF(arrow).center();
        // The chevron is 8 wide and 4 high around the arrow's centre. For a centre at (50,10) it
        // runs (46,8) to (50,12) to (54,8).
        painter.drawPolyline(QPolygonF{{c.x() - 4, c.y() - 2}, {c.x(), c.y() + 2}, {c.x() + 4, c.y() - 2}});
    }
    PaintFlatFrame();
}

// --- TkvListBox

namespace {

// Copies the Active highlight colours into the Inactive group, so the selected row keeps its
// colour while the window is inactive.
void HighlightWhenInactive(QWidget& widget) {
    QPalette pal = widget.palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    widget.setPalette(pal);
}

}  // namespace

TkvListBox::TkvListBox(QWidget* parent) : TFlatFramed<QListWidget>(parent) {
    // Mouse tracking delivers moves without a pressed button, which the hot row needs.
    viewport()->setMouseTracking(true);
    HighlightWhenInactive(*this);
    hot_.OnChange = [this](int index) { emit ListBoxHotIndexChange(index); };
}

bool TkvListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const QModelIndex index = indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A point over no row makes the hot index -1.
        hot_.Set(index.isValid() ? index.row() : -1);
    } else if (event->type() == QEvent::Leave) {
        // Leaving the viewport is handed to the hot index as well, not only moves over empty
        // space.
        hot_.MouseLeft();
    }
    return QListWidget::viewportEvent(event);
}

bool TkvListBox::event(QEvent* event) {
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint) PaintFlatFrame();
    return handled;
}

// --- TkvCheckListBox

namespace {

Qt::CheckState ToQt(TCheckBoxState state) {
    switch (state) {
        case TCheckBoxState::cbChecked: return Qt::Checked;
        case TCheckBoxState::cbGrayed: return Qt::PartiallyChecked;
        case TCheckBoxState::cbUnchecked: break;
    }
    // cbUnchecked and any value not listed map to Qt::Unchecked; FromQt below does the same in
    // reverse.
    return Qt::Unchecked;
}

TCheckBoxState FromQt(Qt::CheckState state) {
    switch (state) {
        case Qt::Checked: return TCheckBoxState::cbChecked;
        case Qt::PartiallyChecked: return TCheckBoxState::cbGrayed;
        case Qt::Unchecked: break;
    }
    return TCheckBoxState::cbUnchecked;
}

}  // namespace

TkvCheckListBox::TkvCheckListBox(QWidget* parent) : TFlatFramed<QListWidget>(parent) { HighlightWhenInactive(*this); }

QListWidgetItem* TkvCheckListBox::AddItem(const QString& text, TCheckBoxState state) {
    // The item is created with the list as its parent, which takes ownership. It is made
    // user-checkable so a click can toggle it.
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ToQt(state));
    return item;
}

TCheckBoxState TkvCheckListBox::State(int index) const {
    const QListWidgetItem* it = item(index);
    // An index out of range reads as cbUnchecked, and SetState ignores it.
    return it ? FromQt(it->checkState()) : TCheckBoxState::cbUnchecked;
}

void TkvCheckListBox::SetState(int index, TCheckBoxState state) {
    if (QListWidgetItem* it = item(index)) it->setCheckState(ToQt(state));
}

bool TkvCheckListBox::event(QEvent* event) {
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint) PaintFlatFrame();
    return handled;
}

// --- TkvXRichEdit

TkvXRichEdit::TkvXRichEdit(QWidget* parent)
    : TFlatFramed<QTextEdit>(parent), richEdit_(std::make_unique<TkvQtRichEdit>(*this)) {}

TkvXRichEdit::~TkvXRichEdit() = default;

bool TkvXRichEdit::event(QEvent* event) {
    const bool handled = QTextEdit::event(event);
    if (event->type() == QEvent::Paint) PaintFlatFrame();
    return handled;
}

}  // namespace kv
