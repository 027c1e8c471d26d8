#include "ui/menupanel/qt/kvMenuPanelSettingsDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogue/OrvanaString.h"
#include "ui/menupanel/qt/MenuPanelPopup.h"
#include "ui/menupanel/qt/WindowDrawLocks.h"

namespace kv {
namespace {

constexpr int kCustomActionsHeight = 220;
constexpr int kButtonPanelHeight = 39;

QString Q(const std::string& text) { return QString::fromStdString(text); }

void Fill(QWidget& widget, const QColor& color) {
    widget.setAutoFillBackground(true);
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, color);
    widget.setPalette(p);
}

// A caption with a line after it, across the width.
QWidget* Separator(const QString& caption, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 10, 2);
    auto* label = new QLabel(caption, row);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* line = new QFrame(row);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #C8C8C8"));
    layout->addWidget(label);
    layout->addWidget(line, 1);
    return row;
}

QPushButton* PictureButton(const std::string& key, const std::string& picture, QWidget* parent) {
    auto* button = new QPushButton(Q(GetOrvanaString(key)), parent);
    const QPixmap pixmap = MenuPanelPixmap(picture, 24);
    if (!pixmap.isNull()) button->setIcon(QIcon(pixmap));
    button->setIconSize(QSize(16, 16));
    button->setFixedHeight(25);
    return button;
}

}  // namespace

// --- TMPS_CheckBox

TMPS_CheckBoxWidget::TMPS_CheckBoxWidget(const TMPS_CheckBox& box, QWidget* parent)
    : QCheckBox(Q(box.Caption), parent), button_(box.Button) {
    setObjectName(Q("mps_" + box.Button->Name()));
    setChecked(box.Checked);
    setEnabled(box.Enabled);
    const QPixmap picture = MenuPanelPixmap(box.RepoName, 24);
    if (!picture.isNull()) {
        setIcon(QIcon(picture));
        setIconSize(QSize(24, 24));
    }
}

// --- TMPS_Panel

TMPS_PanelWidget::TMPS_PanelWidget(TkvMenuPanelSettings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    for (const TMPS_CheckBox& box : settings_.CheckBoxes()) boxes_.push_back(new TMPS_CheckBoxWidget(box, this));
    options_ = new QWidget(this);
    options_->setObjectName(QStringLiteral("kv_OptionsPanel"));
    uncheckAll_ = new QPushButton(Q(GetOrvanaString("resODZNACZWSZYSTKO")), options_);
    uncheckAll_->setObjectName(QStringLiteral("kv_UncheckAll"));
    const int width = uncheckAll_->sizeHint().width() * 3 / 2;
    uncheckAll_->setGeometry(20, 9, width, 25);
    options_->resize(20 + width + 9, kOptionsHeight);
    connect(uncheckAll_, &QPushButton::clicked, this, [this] {
        for (TMPS_CheckBoxWidget* box : boxes_)
            if (box->isEnabled()) box->setChecked(false);
    });
}

void TMPS_PanelWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

void TMPS_PanelWidget::Place() {
    const TWindowDrawLock lock(*this);
    const TkvMenuPanelSettings::TColumns columns = settings_.Columns(width(), height(), kOptionsHeight);
    columns_ = columns.Count;
    const std::vector<TRect> bounds = settings_.Flow(width(), columns.CheckBoxWidth);
    for (std::size_t i = 0; i < boxes_.size() && i < bounds.size(); ++i)
        boxes_[i]->setGeometry(bounds[i].Left, bounds[i].Top, bounds[i].Width(), bounds[i].Height());
    options_->move(0, columns.OptionsTop);
}

// --- the dialog

TkvMenuPanelSettingsDialog::TkvMenuPanelSettingsDialog(TkvMenuPanelSettings& settings, QWidget* parent)
    : TXPForm(parent), settings_(settings) {
    settings_.Prepare();
    setWindowTitle(Q(GetOrvanaString("resCAPTION_WIDOCZNOSCIKON")));
    setMinimumSize(700, 600);
    setSizeGripEnabled(true);
    Fill(*this, Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Separator(QStringLiteral("Widoczność ikon"), this));
    area_ = new TMPS_PanelWidget(settings_, this);
    layout->addWidget(area_, 1);
    if (!TMenuPanelHooks::CustomActionImageNames.empty()) layout->addWidget(BuildCustomActions(this));

    auto* buttons = new QWidget(this);
    buttons->setFixedHeight(kButtonPanelHeight);
    Fill(*buttons, QColor(0xF0, 0xF0, 0xF0));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 7, 10, 7);
    row->setSpacing(9);
    row->addStretch(1);
    save_ = PictureButton("resZAPISZ", "Checkmark w10", buttons);
    save_->setObjectName(QStringLiteral("kv_Save"));
    cancel_ = PictureButton("resANULUJ", "Delete_2 w10", buttons);
    cancel_->setObjectName(QStringLiteral("kv_Cancel"));
    row->addWidget(save_);
    row->addWidget(cancel_);
    layout->addWidget(buttons);

    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(settings_.Cancel()); });
    resize(700, 600);
}

QWidget* TkvMenuPanelSettingsDialog::BuildCustomActions(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setFixedHeight(kCustomActionsHeight);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Separator(QStringLiteral("Opcje menu podręcznego na pasku"), panel));
    const std::vector<std::string>& names = TMenuPanelHooks::CustomActionImageNames;
    const std::vector<TAvailableAction>& actions = settings_.AvailableActions();
    combos_.assign(names.size(), nullptr);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* row = new QWidget(panel);
        row->setFixedHeight(40);
        row->setMinimumWidth(200);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(20, 4, 5, 4);
        auto* picture = new QLabel(row);
        picture->setFixedSize(32, 32);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(MenuPanelPixmap(names[i], 32));
        auto* combo = new QComboBox(row);
        combo->setObjectName(Q("CustomAction_" + names[i]));
        combo->addItem(QString::fromUtf8(TkvMenuPanelSettings::kNoAction));
        for (const TAvailableAction& a : actions) combo->addItem(Q(a.Caption));
        const int choice = i < settings_.CustomActionChoice.size() ? settings_.CustomActionChoice[i] : -1;
        combo->setCurrentIndex(choice + 1);
        combo->setMinimumWidth(300);
        auto* clear = new QToolButton(row);
        clear->setObjectName(Q("CustomActionClear_" + names[i]));
        clear->setText(QStringLiteral("×"));
        clear->setAutoRaise(true);
        connect(clear, &QToolButton::clicked, combo, [combo] { combo->setCurrentIndex(0); });
        line->addWidget(picture);
        line->addWidget(combo);
        line->addWidget(clear);
        line->addStretch(1);
        column->addWidget(row);
        combos_[i] = combo;
    }
    column->addStretch(1);
    return panel;
}

void TkvMenuPanelSettingsDialog::Save() {
    std::vector<TMPS_CheckBox>& boxes = settings_.CheckBoxes();
    const std::vector<TMPS_CheckBoxWidget*>& widgets = area_->CheckBoxes();
    for (std::size_t i = 0; i < boxes.size() && i < widgets.size(); ++i) boxes[i].Checked = widgets[i]->isChecked();
    settings_.CustomActionChoice.assign(combos_.size(), -1);
    for (std::size_t i = 0; i < combos_.size(); ++i) settings_.CustomActionChoice[i] = combos_[i]->currentIndex() - 1;
    done(settings_.Save());
}

int TkvMenuPanelSettingsDialog::Show(TkvMenuPanel& panel, QWidget* parent) {
    TkvMenuPanelSettingsDialog dialog(panel.Settings(), parent);
    return dialog.ShowModal();
}

}  // namespace kv
