#include "ui/menupanel/qt/kvMenuPanelWidget.h"

#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>
#include <QToolButton>

#include "ui/images/qt/MasterRepos.h"

namespace kv {

TkvMenuPanelWidget::TkvMenuPanelWidget(TkvMenuPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
    Sync();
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

void TkvMenuPanelWidget::Sync() {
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
        if (c->Is<TkvMenuPanel>()) SyncChildren(*c, *w);
    }
}

QWidget* TkvMenuPanelWidget::Make(TControl& control, QWidget& parent) {
    QWidget* w = nullptr;
    if (control.Is<TkvSpeedButton>()) {
        auto& model = static_cast<TkvSpeedButton&>(control);
        auto* button = new QToolButton(&parent);
        button->setAutoRaise(true);
        const std::string& name = !model.RepoName.empty() ? model.RepoName
                                  : model.Action        ? model.Action->RepoName
                                                        : model.RepoName;
        const QImage picture = name.empty() ? QImage() : TMasterRepos::GetMasterRepos().GetPngImage(name, TRepoImageSize::is24pix);
        if (!picture.isNull()) {
            button->setIcon(QIcon(QPixmap::fromImage(picture)));
            button->setIconSize(QSize(16, 16));
        } else {
            button->setText(QString::fromStdString(control.Caption.empty() ? control.Hint.substr(0, 2) : control.Caption));
        }
        button->setToolTip(QString::fromStdString(control.Hint));
        connect(button, &QToolButton::clicked, this, [&model] { model.Click(); });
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

}  // namespace kv
