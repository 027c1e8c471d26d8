#pragma once
// The menu panel as a Qt widget: a thin mirror of the control tree. Each control below the
// panel gets a child widget (flat buttons a QToolButton with the repository picture, spacers a
// line, nested panels a container) whose geometry and visibility are copied from the tree; no
// QLayout is involved. A resize of the widget is a width change of the panel's host, which lays
// the panel out and fits it.

#include <unordered_map>

#include <QPointer>
#include <QWidget>

#include "ui/menupanel/kvMenuPanel.h"

namespace kv {

class TkvMenuPanelWidget : public QWidget {
    Q_OBJECT
public:
    // `panel` is not owned and outlives the widget.
    explicit TkvMenuPanelWidget(TkvMenuPanel& panel, QWidget* parent = nullptr);

    // Copies the tree's geometry and visibility onto the widgets, making missing ones.
    void Sync();
    QWidget* WidgetFor(const TControl& control) const;
    TkvMenuPanel& Panel() const { return panel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncChildren(TControl& container, QWidget& parent);
    QWidget* Make(TControl& control, QWidget& parent);

    TkvMenuPanel& panel_;
    std::unordered_map<const TControl*, QPointer<QWidget>> widgets_;
    bool syncing_ = false;
};

}  // namespace kv
