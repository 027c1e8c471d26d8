#include "ui/controls/kvControls.h"

#include "common/GlobalInterface.h"

namespace kv {

TkvSpaceBar::TkvSpaceBar(platform::TComponent* owner) : TkvPanel(owner) {
    Constraints.MinWidth = 8;
    Constraints.MaxWidth = 8;
    SetBounds(0, 0, 8, 30);
}

void TkvSpeedButton::Click() {
    // The component's description for logs is empty in this system: the lines end after their words.
    LogMsg("[LV200] Kliknięcie w przycisk ", 200);
    if (Action)
        Action->Execute();
    else if (OnClick)
        OnClick();
    LogMsg("[LV200] Klik wykonany", 200);
}

}  // namespace kv
