/*
 * Creates the two bit buttons of the input dialogs with the designed font, caption colour and
 * modal result, and maps an untaken Enter onto OK.
 */
#include "ui/input/qt/DialogButtons.h"

#include <QKeyEvent>

#include "platform/core/Color.h"
#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/look/qt/LookQt.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

TkvBitBtnWidget* MakeButton(QWidget& parent, const char* caption, TModalResult result, std::function<void()> click) {
    auto* button = new TkvBitBtnWidget(&parent);
    TkvBitBtn& model = button->Model();
    model.ModalResult = result;
    model.Look.Font.Def.Name = "Tahoma";
    model.Look.Font.Def.Size = 8;  // 11 pixels
    model.Look.Font.Color = platform::RGB(51, 51, 51);
    model.OnClick = std::move(click);
    // The Qt font is built from the model's font, so what the model holds and what Qt paints
    // agree.
    button->setFont(ToQFont(model.Look.Font));
    QPalette palette = button->palette();  // the caption's colour when the platform paints it
    palette.setColor(QPalette::ButtonText, ToQColor(model.Look.Font.Color, Qt::black));
    button->setPalette(palette);
    button->SetCaption(caption);
    // With no focus, a click leaves the focus in the entry.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TDialogButtons MakeDialogButtons(QWidget& parent, std::function<void()> ok, std::function<void()> cancel) {
    // The braces fill Ok, then Cancel, in the order of TDialogButtons' fields.
    return {MakeButton(parent, "OK", TModalResult::mrOk, std::move(ok)),
            MakeButton(parent, "&Anuluj", TModalResult::mrCancel, std::move(cancel))};
}

bool PressDefaultButton(const QKeyEvent& key, TkvBitBtnWidget& ok) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    // A hidden or disabled OK leaves the key for the caller, which then does not accept it.
    if (!ok.isVisible() || !ok.isEnabled()) return false;
    ok.click();
    return true;
}

}  // namespace kv
