#include "ui/controls/kvControls.h"

#include "common/GlobalInterface.h"
#include "ui/look/KvStyle.h"
#include "ui/look/Themes.h"

namespace kv {

TkvSpaceBar::TkvSpaceBar(platform::TComponent* owner) : TkvPanel(owner) {
    Constraints.MinWidth = 8;
    Constraints.MaxWidth = 8;
    SetBounds(0, 0, 8, 30);
}

TButtonLook NewButtonLook() {
    return CreationButtonLook(CurrentTheme(), TkvStyle::DefaultFontName(), TkvStyle::Instance().Win10Look());
}

void RunLoggedClick(TAction* action, const std::function<void()>& onClick) {
    // The component's description for logs is empty in this system: the lines end after their words.
    LogMsg("[LV200] Kliknięcie w przycisk ", 200);
    RunActionOrHandler(action, onClick);
    LogMsg("[LV200] Klik wykonany", 200);
}

void TkvSpeedButton::Click() { RunLoggedClick(Action, OnClick); }

}  // namespace kv
