#pragma once
// Actions of the suite: a named command with caption, hint, enabled and visible state and a
// repository picture name. Buttons and menu items take their caption and picture from it; the
// Qt binding mirrors it into a QAction.

#include <functional>
#include <string>

#include "platform/dataset/Component.h"

namespace kv {

class TAction : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TAction, platform::TComponent)
    using platform::TComponent::TComponent;

    std::string Caption;
    std::string Hint;
    bool Enabled = true;
    bool Visible = true;
    // Repository name of the action's picture; empty when it has none.
    std::string RepoName;
    std::function<void()> OnExecute;

    // Runs the command when enabled; false when nothing ran.
    bool Execute() {
        if (!Enabled || !OnExecute) return false;
        OnExecute();
        return true;
    }
};

// A command's run: the action when there is one (its own enabled rule applies), else the handler.
inline void RunActionOrHandler(TAction* action, const std::function<void()>& handler) {
    if (action)
        action->Execute();
    else if (handler)
        handler();
}

}  // namespace kv
