#pragma once
// TComponentCreator: the standard panels, pairs, edit-button rows and the chooser, made as
// widgets with the theme's panel colour (the rules in ui/controls/ComponentCreator.h).

#include <string>
#include <vector>

#include "ui/controls/ComponentCreator.h"

class QDialog;
class QWidget;
class QLabel;

namespace kv {

class TkvEdit;
class TChooseMultiplyInOrderPanel;

// A caption-value pair: the row and its two labels.
struct TCaptionValuePair {
    QWidget* Panel = nullptr;
    QLabel* Caption = nullptr;
    QLabel* Value = nullptr;
};

class TComponentCreator {
public:
    TComponentCreator() = delete;

    [[nodiscard]] static QWidget* CreatePanel(QWidget* parent);
    // Selectable text that looks like a label: no frame, read-only, out of the tab order.
    [[nodiscard]] static TkvEdit* CreateLabellikeEdit(QWidget* parent);
    // Top-aligned in the parent's box layout (when it has one): height 23, caption 100 wide.
    static TCaptionValuePair CreateCaptionValuePairPanel(QWidget* parent, const std::string& caption,
                                                         const std::string& value);
    // One pair each, in order, the values lined up after the widest caption.
    static std::vector<TCaptionValuePair> CreateCaptionValuePairPanels(QWidget* parent,
                                                                       const std::vector<std::string>& captions,
                                                                       const std::vector<std::string>& values);
    // The row at the bottom of a dialog: "Zapisz" runs the validation (an answer is shown, no
    // answer accepts the dialog) and "Anuluj" rejects it; read-only: "OK", which rejects it.
    static QWidget* CreateEditButtons(QDialog* dialog, bool readOnly, TSaveValidation validation);
    [[nodiscard]] static TChooseMultiplyInOrderPanel* CreateChooseMultiplyInOrder(QWidget* parent);
};

}  // namespace kv
