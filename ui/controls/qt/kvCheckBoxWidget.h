#pragma once
// The suite's check box and image check box as Qt widgets: a QCheckBox whose box, picture and
// caption are drawn by the check painter (ui/controls/kvCheckBox.h) when the Win10 look is on.

#include <memory>

#include <QCheckBox>

#include "ui/controls/kvCheckBox.h"

namespace kv {

class TkvCheckBoxWidget : public QCheckBox {
    Q_OBJECT
public:
    explicit TkvCheckBoxWidget(QWidget* parent = nullptr);
    TkvCheckBox& Model() const { return *model_; }
    bool Hot() const { return hot_; }
    QSize sizeHint() const override;

protected:
    explicit TkvCheckBoxWidget(std::unique_ptr<TkvCheckBox> model, QWidget* parent);
    // The picture after the box (none for a plain check box) and its input fields.
    virtual QImage Picture() const { return {}; }
    virtual void CompleteInput(TCheckPaintInput&) const {}

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<TkvCheckBox> model_;
    bool hot_ = false;
};

class TkvImageCheckBoxWidget : public TkvCheckBoxWidget {
    Q_OBJECT
public:
    explicit TkvImageCheckBoxWidget(QWidget* parent = nullptr);
    TkvImageCheckBox& ImageModel() const { return static_cast<TkvImageCheckBox&>(Model()); }

protected:
    QImage Picture() const override;
    void CompleteInput(TCheckPaintInput& input) const override;
};

}  // namespace kv
