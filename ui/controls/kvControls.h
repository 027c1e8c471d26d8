#pragma once
// The suite's plain control types on the control tree: panels, the toolbar spacer, speed
// buttons and the label. Each is a distinct class for the look, the image repository's control
// identities and the menu panel's class tests.

#include <functional>
#include <string>

#include "ui/controls/Action.h"
#include "ui/controls/ButtonPainter.h"
#include "ui/controls/Control.h"
#include "ui/look/LookFont.h"

namespace kv {

class TkvPopupMenu;

class TkvPanel : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvPanel, TControl)
    using TControl::TControl;
    // A parent-backed panel shows its parent's colour.
    bool ParentBackground = true;
};

class TkvFlowPanel : public TkvPanel {
public:
    PLATFORM_COMPONENT_CLASS(TkvFlowPanel, TkvPanel)
    using TkvPanel::TkvPanel;
};

// The toolbar spacer: 8 pixels wide (minimum and maximum), 30 high, with its own MenuOrder.
class TkvSpaceBar : public TkvPanel {
public:
    PLATFORM_COMPONENT_CLASS(TkvSpaceBar, TkvPanel)
    explicit TkvSpaceBar(platform::TComponent* owner = nullptr);
    bool Win10Look = false;
    bool ToPopup = false;
};

// The look every new button starts with: the current theme's colours, the style's font and
// Win10 look.
[[nodiscard]] TButtonLook NewButtonLook();

// A button's click: the action when there is one, else the click handler, logged before
// ("Kliknięcie w przycisk ") and after ("Klik wykonany").
void RunLoggedClick(TAction* action, const std::function<void()>& onClick);

class TkvSpeedButton : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvSpeedButton, TControl)
    using TControl::TControl;

    TButtonLook Look = NewButtonLook();
    // The button's own PNG picture (bytes), used when it has no repository name.
    std::string PngImage;
    // A speed button that stays down.
    bool Down = false;

    std::string RepoName;
    int RepoSize = 0;  // 0: the repository's automatic size
    // Height of the button's picture in pixels, 0 when it has none.
    int PictureHeight = 0;
    TAction* Action = nullptr;
    std::function<void()> OnClick;
    bool Flat = false;
    // The button's own pop-up menu (not owned); none by default.
    TkvPopupMenu* PopupMenu = nullptr;

    // Runs the action, else the click handler.
    void Click();
};

class TkvPngSpeedButton : public TkvSpeedButton {
public:
    PLATFORM_COMPONENT_CLASS(TkvPngSpeedButton, TkvSpeedButton)
    using TkvSpeedButton::TkvSpeedButton;
};

enum class TLabelAlignment { taLeftJustify, taRightJustify, taCenter };

// A label may place itself beside another control: 0 left of it, 1 above it, 2 left of it and
// centred vertically. Its width is its text's (the widget measures it).
class TkvLabel : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvLabel, TControl)
    using TControl::TControl;

    bool AutoSize = false;
    TLabelAlignment Alignment = TLabelAlignment::taLeftJustify;
    TkvFont Font;

    TControl* AAFeaturedComponent() const { return featured_; }
    int AAPositionByComponent() const { return position_; }
    // Either setting attaches the label (itself is refused) and places it.
    void SetAAFeaturedComponent(TControl* control);
    void SetAAPositionByComponent(int position);
    // Auto-sized, "MS Sans Serif" 8, 13 high, then placed by the position; nothing when not attached.
    void PlaceByComponent();

private:
    TControl* featured_ = nullptr;
    int position_ = 0;
};

}  // namespace kv
