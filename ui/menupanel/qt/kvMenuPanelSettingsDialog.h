#pragma once
// The menu panel's settings dialog on Qt: a check box with its picture for each button the user
// may show or hide, flowed into as many columns as the window needs, "Odznacz wszystko" under
// them, a row per custom action slot with its picture, a list of actions and a clear button,
// and "Zapisz" / "Anuluj". The rules are TkvMenuPanelSettings'; the widgets only show them.

#include <vector>

#include <QCheckBox>
#include <QPointer>

#include "ui/forms/qt/XPForm.h"
#include "ui/menupanel/kvMenuPanelSettings.h"

class QComboBox;
class QPushButton;

namespace kv {

// TMPS_CheckBox: the check box of one button.
class TMPS_CheckBoxWidget : public QCheckBox {
    Q_OBJECT
    Q_CLASSINFO("kvClass", "TMPS_CheckBox")
public:
    TMPS_CheckBoxWidget(const TMPS_CheckBox& box, QWidget* parent);
    TkvMenuFlatButton* Button() const { return button_; }

private:
    TkvMenuFlatButton* button_;
};

// TMPS_Panel: the check boxes in columns and the options panel placed under them.
class TMPS_PanelWidget : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("kvClass", "TMPS_Panel")
public:
    static constexpr int kOptionsHeight = 42;
    TMPS_PanelWidget(TkvMenuPanelSettings& settings, QWidget* parent);
    const std::vector<TMPS_CheckBoxWidget*>& CheckBoxes() const { return boxes_; }
    QWidget* OptionsPanel() const { return options_; }
    QPushButton* UncheckAllButton() const { return uncheckAll_; }
    int ColumnCount() const { return columns_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();

    TkvMenuPanelSettings& settings_;
    std::vector<TMPS_CheckBoxWidget*> boxes_;
    QWidget* options_ = nullptr;
    QPushButton* uncheckAll_ = nullptr;
    int columns_ = 0;
};

class TkvMenuPanelSettingsDialog : public TXPForm {
    Q_OBJECT
public:
    // Prepares the settings' rows and builds the window (not shown).
    TkvMenuPanelSettingsDialog(TkvMenuPanelSettings& settings, QWidget* parent = nullptr);

    // The dialog for a panel, modal: 1 saved, 2 cancelled.
    static int Show(TkvMenuPanel& panel, QWidget* parent = nullptr);

    TMPS_PanelWidget& CheckBoxArea() const { return *area_; }
    const std::vector<QComboBox*>& CustomActionBoxes() const { return combos_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QWidget* BuildCustomActions(QWidget* parent);
    void Save();

    TkvMenuPanelSettings& settings_;
    TMPS_PanelWidget* area_ = nullptr;
    std::vector<QComboBox*> combos_;  // in CustomActionImageNames order
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kv
