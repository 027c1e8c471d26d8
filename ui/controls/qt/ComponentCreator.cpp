/*
 * Makes themed widgets for the rest of the interface: plain panels, label-like edits,
 * caption-value rows, a dialog's row of edit buttons and the ordered chooser. Each factory parents
 * its widgets to the parent it is given and, where stated, appends them to that parent's box
 * layout. Sizes, margins and the button entries come from CaptionValueLeftMargins and
 * EditButtonEntries.
 */
#include "ui/controls/qt/ComponentCreator.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

#include "catalogue/OrvanaString.h"
#include "ui/controls/qt/ChooseInOrderPanel.h"
#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvEdit.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/InterfaceProperties.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"
#include "ui/look/qt/LookQt.h"

namespace kv {
namespace {

void Fill(QWidget& widget, platform::TColor color) {
    // The palette's window colour is painted only when auto-fill is on.
    widget.setAutoFillBackground(true);
    QPalette pal = widget.palette();
    pal.setColor(QPalette::Window, ToQColor(color, QColor()));
    widget.setPalette(pal);
}

// Into the parent's box layout at the end; a parent without one keeps the widget where it is.
void AddToLayout(QWidget* parent, QWidget* widget) {
    // A parent whose layout is not a box layout, or a null parent, gets nothing added.
    if (auto* box = qobject_cast<QBoxLayout*>(parent ? parent->layout() : nullptr)) box->addWidget(widget);
}

QFont GridFontOr(bool title) {
    // Without interface properties, the default QFont is used.
    if (const ITInterfaceProperties* properties = InterfaceProperties())
        return ToQFont(title ? properties->GridTitleFont() : properties->GridFont());
    return QFont();
}

}  // namespace

QWidget* TComponentCreator::CreatePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    Fill(*panel, CurrentTheme().GetDefaultPanelColor());
    return panel;
}

TkvEdit* TComponentCreator::CreateLabellikeEdit(QWidget* parent) {
    auto* edit = new TkvEdit(parent);
    edit->SetFlatFrame(false);
    edit->setFrame(false);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette pal = edit->palette();
    // Base is the edit's text background, so the read-only edit blends into the panel around it.
    pal.setColor(QPalette::Base, ToQColor(CurrentTheme().GetDefaultPanelColor(), QColor()));
    edit->setPalette(pal);
    return edit;
}

TCaptionValuePair TComponentCreator::CreateCaptionValuePairPanel(QWidget* parent, const std::string& caption,
                                                                 const std::string& value) {
    TCaptionValuePair pair;
    pair.Panel = CreatePanel(parent);
    pair.Panel->setFixedHeight(23);
    auto* layout = new QHBoxLayout(pair.Panel);
    layout->setContentsMargins(20, 0, 0, 0);
    layout->setSpacing(0);
    pair.Caption = new QLabel(QString::fromStdString(caption), pair.Panel);
    pair.Caption->setFont(GridFontOr(true));
    pair.Caption->setFixedWidth(100);
    pair.Caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pair.Value = new QLabel(QString::fromStdString(value), pair.Panel);
    pair.Value->setFont(GridFontOr(false));
    pair.Value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(pair.Caption);
    layout->addWidget(pair.Value, 1);
    AddToLayout(parent, pair.Panel);
    return pair;
}

std::vector<TCaptionValuePair> TComponentCreator::CreateCaptionValuePairPanels(
    QWidget* parent, const std::vector<std::string>& captions, const std::vector<std::string>& values) {
    std::vector<TCaptionValuePair> pairs;
    std::vector<int> widths;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // A missing value becomes an empty string; values beyond the number of captions are
        // ignored.
        pairs.push_back(CreateCaptionValuePairPanel(parent, captions[i], i < values.size() ? values[i] : std::string()));
        // A caption label as wide as its text.
        pairs.back().Caption->setFixedWidth(pairs.back().Caption->sizeHint().width());
        // width() here reads the fixed width just set from the size hint.
        widths.push_back(pairs.back().Caption->width());
    }
    // margins[i] is read for every pair, so CaptionValueLeftMargins must return one margin for
    // each width.
    const std::vector<int> margins = CaptionValueLeftMargins(widths);
    for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i].Value->setContentsMargins(margins[i], 0, 0, 0);
    return pairs;
}

QWidget* TComponentCreator::CreateEditButtons(QDialog* dialog, bool readOnly, TSaveValidation validation) {
    auto* row = new QWidget(dialog);
    Fill(*row, CurrentTheme().GetButtonPanelColor());
    row->setFixedHeight(kEditButtonsHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    // The entries run from the right edge; the layout from the left.
    const std::vector<TEditButtonEntry> entries = EditButtonEntries(readOnly);
    // With entries A then B, the layout receives B then A, so A ends up at the right edge.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Only the save entry gets the OK widget that carries the validation, which the
        // static_cast below depends on.
        TkvBitBtnWidget* button = entry->Save ? new TkvOkButtonWidget(row) : new TkvBitBtnWidget(row);
        button->SetCaption(GetOrvanaString(entry->CaptionKey));
        button->Model().RepoName = entry->Picture;
        button->Model().RepoSize = 24;
        button->setFixedHeight(entry->Height);
        auto* cell = new QWidget(row);
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(entry->Margins.Left, entry->Margins.Top, entry->Margins.Right,
                                       entry->Margins.Bottom);
        cellLayout->addWidget(button);
        button->setParent(cell);
        layout->addWidget(cell);
        if (entry->Save) {
            static_cast<TkvOkButtonWidget*>(button)->OkModel().Validation = validation;
            // The save entry accepts the dialog and every other entry rejects it.
            button->Model().OnClick = [dialog] { dialog->accept(); };
        } else {
            button->Model().OnClick = [dialog] { dialog->reject(); };
        }
    }
    // Bottom-aligned: the end of the dialog's box layout, else its bottom edge kept by width.
    if (qobject_cast<QBoxLayout*>(dialog->layout()))
        AddToLayout(dialog, row);
    else
        row->setGeometry(0, dialog->height() - kEditButtonsHeight, dialog->width(), kEditButtonsHeight);
    // Without a box layout, the geometry is set once from the dialog's current size, so a later
    // resize does not move the row.
    return row;
}

TChooseMultiplyInOrderPanel* TComponentCreator::CreateChooseMultiplyInOrder(QWidget* parent) {
    auto* panel = new TChooseMultiplyInOrderPanel(parent);
    // The chooser is added to the parent's box layout when it has one.
    AddToLayout(parent, panel);
    return panel;
}

}  // namespace kv
