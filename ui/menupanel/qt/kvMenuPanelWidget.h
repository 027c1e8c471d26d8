#pragma once
// The menu panel as a Qt widget: a thin mirror of the control tree. Each control below the
// panel gets a child widget (flat buttons the suite's speed button, flat and painted by the
// shared button painter with the repository picture; spacers a line, nested panels a container) whose geometry and visibility are copied from the tree; no
// QLayout is involved. A resize of the widget is a width change of the panel's host, which lays
// the panel out and fits it. The hidden-buttons and "Menu" buttons open their pop-ups here, the
// settings button the settings dialog.

#include <memory>
#include <unordered_map>

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "ui/menupanel/kvMenuPanel.h"

namespace kv {

class TkvMenuPanelWidget : public QWidget {
    Q_OBJECT
    // The base window re-lays it out as the menu panel it stands for.
    Q_CLASSINFO("kvClass", "TkvMenuPanel")
public:
    // `panel` is not owned and outlives the widget.
    explicit TkvMenuPanelWidget(TkvMenuPanel& panel, QWidget* parent = nullptr);
    ~TkvMenuPanelWidget() override;

    // Copies the tree's geometry and visibility onto the widgets, making missing ones.
    void Sync();
    QWidget* WidgetFor(const TControl& control) const;
    TkvMenuPanel& Panel() const { return panel_; }
    // The pop-up opened last (hidden-buttons or "Menu"), while it exists.
    QMenu* CurrentPopup() const { return popup_.get(); }

    // Pictures, heights and layout again (a window moved to another screen).
    Q_INVOKABLE void RefreshAll();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncChildren(TControl& container, QWidget& parent);
    QWidget* Make(TControl& control, QWidget& parent);
    void ShowPopup(const std::vector<TControl*>& controls, TControl& anchor);

    TkvMenuPanel& panel_;
    std::unordered_map<const TControl*, QPointer<QWidget>> widgets_;
    std::unique_ptr<QMenu> popup_;
    bool syncing_ = false;
};

}  // namespace kv
