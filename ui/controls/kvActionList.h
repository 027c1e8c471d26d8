#pragma once
// TkvActionList: a list of the suite's actions that notes when it last changed and logs every
// action it runs, with the active control told by the host's reporter when one is installed.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "ui/controls/Action.h"

namespace kv {

// The host's reporter of the active control: asked to report it with the given prefix.
using TActiveControlReporter = std::function<void(const std::string& prefix)>;
// An empty reporter uninstalls it; the previous one is returned.
TActiveControlReporter SetActiveControlReporter(TActiveControlReporter reporter);

class TkvActionList : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TkvActionList, platform::TComponent)
    using platform::TComponent::TComponent;

    const std::vector<TAction*>& Actions() const { return actions_; }
    // Adding or removing an action sets Modified and LastModified (now). An action already in
    // the list, or not in it, changes nothing.
    void Add(TAction& action);
    void Remove(TAction& action);

    bool Modified = false;
    platform::TDateTime LastModified{};

    // Runs the action fired by `source` (may be null) between the log lines: which action,
    // from which list, from which component, the active control (through the reporter), and
    // after it "Akcja wykonana". False when the action did not run (disabled, no handler).
    bool Execute(TAction& action, const platform::TComponent* source);

private:
    void Changed();

    std::vector<TAction*> actions_;
};

}  // namespace kv
