#include "ui/menupanel/qt/kvMenuPanelWidget.h"

#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>
#include <QToolButton>

#include "ui/menupanel/qt/MenuPanelPopup.h"
#include "ui/menupanel/qt/WindowDrawLocks.h"
#include "ui/menupanel/qt/kvMenuPanelSettingsDialog.h"

namespace kv {
namespace {

const std::string& PictureOf(const TkvSpeedButton& button) {
    return !button.RepoName.empty() || !button.Action ? button.RepoName : button.Action->RepoName;
}

}  // namespace

TkvMenuPanelWidget::TkvMenuPanelWidget(TkvMenuPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
    panel_.OnPopup = [this](const std::vector<TPopupItem>& items, TControl& anchor) { ShowPopup(items, anchor); };
    if (!panel_.ShowSettings)
        panel_.ShowSettings = [this](TkvMenuPanel& owner) { return TkvMenuPanelSettingsDialog::Show(owner, window()); };
    Sync();
}

TkvMenuPanelWidget::~TkvMenuPanelWidget() {
    panel_.OnPopup = nullptr;
    panel_.ShowSettings = nullptr;
}

QWidget* TkvMenuPanelWidget::WidgetFor(const TControl& control) const {
    const auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void TkvMenuPanelWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (syncing_) return;
    TControl& host = panel_.Parent() ? *panel_.Parent() : static_cast<TControl&>(panel_);
    host.SetWidth(event->size().width());
    Sync();
}

void TkvMenuPanelWidget::RefreshAll() {
    panel_.RefreshAll();
    Sync();
}

void TkvMenuPanelWidget::Sync() {
    const TWindowDrawLock lock(*this);
    syncing_ = true;
    if (panel_.Height() != height()) setFixedHeight(panel_.Height());
    SyncChildren(panel_, *this);
    syncing_ = false;
}

void TkvMenuPanelWidget::SyncChildren(TControl& container, QWidget& parent) {
    for (TControl* c : container.Children()) {
        QWidget* w = WidgetFor(*c);
        if (!w) w = Make(*c, parent);
        w->setGeometry(c->Left(), c->Top(), c->Width(), c->Height());
        w->setVisible(c->Visible());
        w->setEnabled(c->Enabled());
        if (auto* button = qobject_cast<QToolButton*>(w)) {
            const auto& model = static_cast<const TkvSpeedButton&>(*c);
            const std::string& name = PictureOf(model);
            if (pictures_[c] != name || button->icon().isNull()) {
                pictures_[c] = name;
                const QPixmap picture = MenuPanelPixmap(name, 24);
                button->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
                button->setIconSize(QSize(16, 16));
                button->setText(picture.isNull() ? QString::fromStdString(c->Caption.empty() ? c->Hint.substr(0, 2) : c->Caption)
                                                 : QString());
            }
            button->setToolTip(QString::fromStdString(c->Hint));
        }
        if (c->Is<TkvMenuPanel>()) SyncChildren(*c, *w);
    }
}

QWidget* TkvMenuPanelWidget::Make(TControl& control, QWidget& parent) {
    QWidget* w = nullptr;
    if (control.Is<TkvSpeedButton>()) {
        auto& model = static_cast<TkvSpeedButton&>(control);
        auto* button = new QToolButton(&parent);
        button->setAutoRaise(true);
        // Clicks may change the tree (the settings dialog, a pop-up): the widgets follow it.
        connect(button, &QToolButton::clicked, this, [this, &model] {
            model.Click();
            Sync();
        });
        w = button;
    } else if (control.Is<TkvSpaceBar>()) {
        auto* line = new QFrame(&parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        w = line;
    } else {
        w = new QWidget(&parent);
    }
    w->setObjectName(QString::fromStdString(control.Name()));
    widgets_[&control] = w;
    return w;
}

void TkvMenuPanelWidget::ShowPopup(const std::vector<TPopupItem>& items, TControl& anchor) {
    QWidget* at = WidgetFor(anchor);
    if (!at) return;  // no anchor: nothing is shown
    popup_ = BuildMenuPanelPopup(items, at);
    connect(popup_.get(), &QMenu::triggered, this, [this] { Sync(); });
    popup_->popup(at->mapToGlobal(QPoint(0, at->height())));
}

}  // namespace kv
