#pragma once
// The suite's bit button, save button and plain button on the control tree: the shared colour,
// frame and font set, pictures by name or by kind, and the logged click. The speed buttons live
// in kvControls.h; the widgets in qt/kvButtonWidgets.h.

#include <functional>
#include <string>

#include "ui/controls/Action.h"
#include "ui/controls/ButtonPainter.h"
#include "ui/controls/kvControls.h"

namespace kv {

// What the window's modal loop gets when a button closes it.
enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo, mrAbort, mrRetry, mrIgnore, mrClose, mrHelp };

class TkvBitBtn : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvBitBtn, TControl)
    using TControl::TControl;

    TButtonLook Look = NewButtonLook();
    std::string RepoName;
    int RepoSize = 0;
    std::string PngImage;  // the button's own picture (PNG bytes)
    TBitBtnKind Kind = bkCustom;
    bool Flat = false;
    bool Transparent = false;
    TModalResult ModalResult = TModalResult::mrNone;
    TAction* Action = nullptr;
    std::function<void()> OnClick;

    // Runs the action, else the click handler, between the two log lines.
    void Click();
    // The kind's standard modal result comes with it.
    void SetKind(TBitBtnKind kind);

    [[nodiscard]] TButtonPictureRequest PictureRequest() const;
};

// The save button of an edit-button row: its click asks its validation first. The validation
// lives with the button, so it goes when the button is destroyed.
class TkvOkButton : public TkvBitBtn {
public:
    PLATFORM_COMPONENT_CLASS(TkvOkButton, TkvBitBtn)
    using TkvBitBtn::TkvBitBtn;

    // Empty answer: valid.
    std::function<std::string()> Validation;
};

// The plain button: the same colours, frames and fonts, without pictures.
class TkvButton : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvButton, TControl)
    using TControl::TControl;

    TButtonLook Look = NewButtonLook();
    bool IsFocused = false;
    TModalResult ModalResult = TModalResult::mrNone;
    TAction* Action = nullptr;
    std::function<void()> OnClick;

    void Click();
};

}  // namespace kv
