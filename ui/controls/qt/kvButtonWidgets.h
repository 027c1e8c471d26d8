#pragma once
// The suite's buttons as Qt widgets: a speed button, a bit button (with the save button) and a
// plain button over their control-tree models (ui/controls/kvButtons.h). Painted by the shared
// button painter when the model asks for it, else by the platform's style; a click runs the
// model's logged click.

#include <memory>
#include <string>

#include <QAbstractButton>

#include "ui/controls/kvButtons.h"

namespace kv {

class TkvPaintedButton : public QAbstractButton {
    Q_OBJECT
public:
    // Caption of the widget and its model.
    void SetCaption(const std::string& caption);
    bool Hot() const { return hot_; }
    // The state the painter sees now.
    [[nodiscard]] TButtonPaintInput PaintInput() const;
    QSize sizeHint() const override;

protected:
    explicit TkvPaintedButton(QWidget* parent);
    // Connects the click; called by each class once its model is known.
    void Attach();

    virtual TControl& ModelControl() const = 0;
    virtual const TButtonLook& Look() const = 0;
    virtual TButtonClass ButtonClass() const = 0;
    virtual bool HasRepoName() const { return false; }
    virtual bool ModelDown() const { return false; }
    virtual void CompleteInput(TButtonPaintInput&) const {}
    // The picture before its effects; none for a plain button.
    virtual QImage Picture() const { return {}; }
    virtual void RunClick() = 0;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool hot_ = false;
};

class TkvSpeedButtonWidget : public TkvPaintedButton {
    Q_OBJECT
public:
    explicit TkvSpeedButtonWidget(QWidget* parent = nullptr);
    // `model` is not owned and outlives the widget.
    explicit TkvSpeedButtonWidget(TkvSpeedButton& model, QWidget* parent = nullptr);
    TkvSpeedButton& Model() const { return *model_; }

protected:
    TControl& ModelControl() const override { return *model_; }
    const TButtonLook& Look() const override { return model_->Look; }
    TButtonClass ButtonClass() const override { return TButtonClass::bcSpeedButton; }
    bool HasRepoName() const override { return !model_->RepoName.empty(); }
    bool ModelDown() const override { return model_->Down; }
    void CompleteInput(TButtonPaintInput& input) const override { input.Flat = model_->Flat; }
    QImage Picture() const override;
    void RunClick() override { model_->Click(); }

private:
    std::unique_ptr<TkvSpeedButton> owned_;
    TkvSpeedButton* model_;
};

class TkvBitBtnWidget : public TkvPaintedButton {
    Q_OBJECT
public:
    explicit TkvBitBtnWidget(QWidget* parent = nullptr);
    // `model` is not owned and outlives the widget.
    explicit TkvBitBtnWidget(TkvBitBtn& model, QWidget* parent = nullptr);
    TkvBitBtn& Model() const { return *model_; }
    // The colour a transparent button shows: its panel's; none when it stands on no panel.
    void SetPanelColor(std::optional<platform::TColor> color) { panelColor_ = color; }

protected:
    explicit TkvBitBtnWidget(std::unique_ptr<TkvBitBtn> model, QWidget* parent);
    TControl& ModelControl() const override { return *model_; }
    const TButtonLook& Look() const override { return model_->Look; }
    TButtonClass ButtonClass() const override { return TButtonClass::bcBitBtn; }
    bool HasRepoName() const override { return !model_->RepoName.empty(); }
    void CompleteInput(TButtonPaintInput& input) const override;
    QImage Picture() const override;
    void RunClick() override { model_->Click(); }

private:
    std::unique_ptr<TkvBitBtn> owned_;
    TkvBitBtn* model_;
    std::optional<platform::TColor> panelColor_;
};

// The save button: its click asks the validation; a non-empty answer is shown in the
// information box and nothing else happens, an empty one runs the button's click.
class TkvOkButtonWidget : public TkvBitBtnWidget {
    Q_OBJECT
public:
    explicit TkvOkButtonWidget(QWidget* parent = nullptr);
    TkvOkButton& OkModel() const { return static_cast<TkvOkButton&>(Model()); }

protected:
    void RunClick() override;
};

class TkvButtonWidget : public TkvPaintedButton {
    Q_OBJECT
public:
    explicit TkvButtonWidget(QWidget* parent = nullptr);
    TkvButton& Model() const { return *model_; }

protected:
    TControl& ModelControl() const override { return *model_; }
    const TButtonLook& Look() const override { return model_->Look; }
    TButtonClass ButtonClass() const override { return TButtonClass::bcButton; }
    void RunClick() override { model_->Click(); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<TkvButton> model_;
};

}  // namespace kv
