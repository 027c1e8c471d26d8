#pragma once
// The suite's plain control types on the control tree: panels, the toolbar spacer, speed
// buttons and the label. Each is a distinct class for the look, the image repository's control
// identities and the menu panel's class tests.

#include <functional>
#include <string>

#include "ui/controls/Action.h"
#include "ui/controls/Control.h"

namespace kv {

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

class TkvSpeedButton : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvSpeedButton, TControl)
    using TControl::TControl;

    std::string RepoName;
    int RepoSize = 0;  // 0: the repository's automatic size
    // Height of the button's picture in pixels, 0 when it has none.
    int PictureHeight = 0;
    TAction* Action = nullptr;
    std::function<void()> OnClick;
    bool Flat = false;

    // Runs the action, else the click handler.
    void Click();
};

class TkvPngSpeedButton : public TkvSpeedButton {
public:
    PLATFORM_COMPONENT_CLASS(TkvPngSpeedButton, TkvSpeedButton)
    using TkvSpeedButton::TkvSpeedButton;
};

class TkvLabel : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvLabel, TControl)
    using TControl::TControl;
};

}  // namespace kv
