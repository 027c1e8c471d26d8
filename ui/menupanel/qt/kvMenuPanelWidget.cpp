#include "ui/menupanel/qt/kvMenuPanelWidget.h"

#include <QFrame>
#include <QPixmap>
#include <QResizeEvent>

#include "ui/controls/qt/ControlPopupMenu.h"
#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/menupanel/qt/MenuPanelPopup.h"
#include "ui/menupanel/qt/WindowDrawLocks.h"
#include "ui/menupanel/qt/kvMenuPanelSettingsDialog.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

const std::string& PictureOf(const TkvSpeedButton& button) {
    return !button.RepoName.empty() || !button.Action ? button.RepoName : button.Action->RepoName;
}

// A flat button of the panel: the suite's speed button showing the panel through it while the
// mouse is away, with the picture of its repository name (else its action's) through the host's
// picture service.
class TMenuFlatButtonWidget : public TkvSpeedButtonWidget {
public:
    TMenuFlatButtonWidget(TkvSpeedButton& model, const QWidget& panel, QWidget* parent)
        : TkvSpeedButtonWidget(model, parent), panel_(panel) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool HasRepoName() const override { return !PictureOf(Model()).empty(); }
    QImage Picture() const override {
        const std::string& name = PictureOf(Model());
        const int size = Model().RepoSize > 0 ? Model().RepoSize : TMenuPanelHooks::kDefaultRepoSize;
        if (name != pictureName_ || size != pictureSize_) {
            pictureName_ = name;
            pictureSize_ = size;
            picture_ = MenuPanelPixmap(name, size).toImage();
        }
        return picture_;
    }
    void CompleteInput(TButtonPaintInput& input) const override {
        TkvSpeedButtonWidget::CompleteInput(input);
        const bool hot = input.State.MouseInside && input.State.Enabled;
        if (!input.State.Down && !hot) {
            input.Transparent = true;
            input.PanelColor = FromQColor(panel_.palette().color(QPalette::Window));
        }
    }

private:
    const QWidget& panel_;
    mutable std::string pictureName_;
    mutable int pictureSize_ = 0;
    mutable QImage picture_;
};

}  // namespace

TkvMenuPanelWidget::TkvMenuPanelWidget(TkvMenuPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
    panel_.OnPopup = [this](const std::vector<TControl*>& controls, TControl& anchor) { ShowPopup(controls, anchor); };
    if (!panel_.ShowSettings)
        panel_.ShowSettings = [this](TkvMenuPanel& owner) { return TkvMenuPanelSettingsDialog::Show(owner, window()); };
    // The buttons' widgets know their pictures; the panel then takes its height from them.
    Sync();
    RefreshAll();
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
        if (auto* button = qobject_cast<TkvSpeedButtonWidget*>(w)) {
            // The picture's height sets the panel's default height; a button without a picture
            // shows its caption, else the start of its hint.
            TkvSpeedButton& model = button->Model();
            const int size = model.RepoSize > 0 ? model.RepoSize : TMenuPanelHooks::kDefaultRepoSize;
            const QPixmap picture = MenuPanelPixmap(PictureOf(model), size);
            model.PictureHeight = picture.isNull() ? 0 : picture.height();
            const std::string text = !picture.isNull() || !c->Caption.empty() ? c->Caption : c->Hint.substr(0, 2);
            if (button->text().toStdString() != text) button->setText(QString::fromStdString(text));
            button->setToolTip(QString::fromStdString(c->Hint));
            button->update();
        }
        if (c->Is<TkvMenuPanel>()) SyncChildren(*c, *w);
    }
}

QWidget* TkvMenuPanelWidget::Make(TControl& control, QWidget& parent) {
    QWidget* w = nullptr;
    if (control.Is<TkvSpeedButton>()) {
        auto* button = new TMenuFlatButtonWidget(static_cast<TkvSpeedButton&>(control), *this, &parent);
        // Clicks may change the tree (the settings dialog, a pop-up): the widgets follow it.
        connect(button, &QAbstractButton::clicked, this, [this] { Sync(); });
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

void TkvMenuPanelWidget::ShowPopup(const std::vector<TControl*>& controls, TControl& anchor) {
    // The pop-up before may be the one whose line asked for this one: it goes once its signal is over.
    if (popup_) popup_.release()->deleteLater();
    popup_ = PopupControls(controls, &anchor, WidgetFor(anchor));
    if (popup_) connect(popup_.get(), &QMenu::triggered, this, [this] { Sync(); });
}

}  // namespace kv
