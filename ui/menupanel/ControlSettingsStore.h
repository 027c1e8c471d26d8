#pragma once
// The host's store of the user's choices on controls, per window class and control name, in the
// registry stand-in: a menu panel's button visibility and custom action slots, a grid's column
// widths. A damaged or unreadable store gives the controls their designed state and a logged
// warning; it is never written over, so nothing more is lost.

#include <string>
#include <vector>

#include "ui/controls/Control.h"

namespace kv {

class TkvMenuPanel;

class TControlSettingsStore {
public:
    // Where the windows' keys lie below the current user's root.
    static constexpr char kRootKey[] = "\\Software\\Norvik\\Ustawienia okien";

    explicit TControlSettingsStore(std::string formClass);
    const std::string& FormClass() const { return formClass_; }

    // Each gives false (and logs a warning) when the store could not be read or written.
    bool SaveMenuPanel(TkvMenuPanel& panel);
    bool RestoreMenuPanel(TkvMenuPanel& panel);
    bool SaveColWidths(const std::string& gridName, const std::vector<int>& widths);
    // Bad stored text changes no width.
    bool RestoreColWidths(const std::string& gridName, std::vector<int>& widths);

    // Restores every main menu panel below `root` (a window just built) and has each one's
    // settings dialog store what it saves.
    void RestoreWindow(TControl& root);

private:
    std::string KeyOf(const std::string& controlName) const;
    // The named values of the control's key; empty strings for missing ones.
    bool Read(const std::string& controlName, const std::vector<std::string>& names, std::vector<std::string>& values);
    bool Write(const std::string& controlName, const std::vector<std::pair<std::string, std::string>>& values);

    std::string formClass_;
};

}  // namespace kv
