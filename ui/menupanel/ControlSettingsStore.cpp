/*
 * Keeps each control's user settings under one registry key per window class and control name,
 * with every value stored as a string. All public methods go through Read and Write. Read gives
 * one slot per requested name and turns any exception into empty values and a logged warning.
 * Write opens or creates the key and writes each pair. Menu panels store their button-visibility
 * text and custom-action text, and grids store one column-width text. RestoreWindow restores each
 * main menu panel under a window and hooks its settings-saved event to a copy of this store.
 */
#include "ui/menupanel/ControlSettingsStore.h"

#include <exception>

#include "common/GlobalInterface.h"
#include "platform/core/Registry.h"
#include "ui/controls/GridColWidths.h"
#include "ui/menupanel/kvMenuPanel.h"
#include "ui/menupanel/kvMenuPanelSettings.h"

namespace kv {
namespace {

// Value names inside a control's key: the menu panel uses the first two and grids use the third.
constexpr char kUserButtonsVisible[] = "UserButtonsVisible";
constexpr char kCustomActions[] = "CustomActions";
constexpr char kColWidths[] = "ColWidths";

void Warn(const std::string& text) { LogMsg("[LV200] " + text, 200); }

// Depth-first walk. A main panel that is found is not searched further, while a menu panel nested
// in another menu panel is walked like any container.
void CollectMainPanels(TControl& root, std::vector<TkvMenuPanel*>& out) {
    for (TControl* child : root.Children()) {
        if (child->Is<TkvMenuPanel>() && static_cast<TkvMenuPanel*>(child)->IsMainPanel()) {
            out.push_back(static_cast<TkvMenuPanel*>(child));
            continue;
        }
        CollectMainPanels(*child, out);
    }
}

}  // namespace

TControlSettingsStore::TControlSettingsStore(std::string formClass) : formClass_(std::move(formClass)) {}

std::string TControlSettingsStore::KeyOf(const std::string& controlName) const {
    // For example, window class TMainForm and control Panel1 give kRootKey followed by
    // \TMainForm\Panel1.
    return std::string(kRootKey) + "\\" + formClass_ + "\\" + controlName;
}

bool TControlSettingsStore::Read(const std::string& controlName, const std::vector<std::string>& names,
                                 std::vector<std::string>& values) {
    // The vector is sized before anything is opened, so callers may index values by each name's
    // position even when nothing is stored.
    values.assign(names.size(), std::string());
    try {
        platform::TRegistry registry;
        if (!registry.OpenKeyReadOnly(KeyOf(controlName))) return true;  // nothing stored yet
        for (std::size_t i = 0; i < names.size(); ++i)
            if (registry.ValueExists(names[i])) values[i] = registry.ReadString(names[i]);
        return true;
    } catch (const std::exception& e) {
        // Reset again so a partly filled result never reaches the caller: after a failure every
        // value is empty.
        values.assign(names.size(), std::string());
        Warn("Nie można odczytać ustawień " + formClass_ + "." + controlName + ": " + e.what());
        return false;
    }
}

bool TControlSettingsStore::Write(const std::string& controlName,
                                  const std::vector<std::pair<std::string, std::string>>& values) {
    try {
        platform::TRegistry registry;
        // A store that cannot be read is not written over: the failure reaches the catch below
        // before any change.
        if (!registry.OpenKey(KeyOf(controlName), true)) {
            Warn("Nie można zapisać ustawień " + formClass_ + "." + controlName);
            return false;
        }
        // Values are written one by one, so an exception midway leaves the earlier ones written
        // and lands in the catch.
        for (const auto& [name, value] : values) registry.WriteString(name, value);
        return true;
    } catch (const std::exception& e) {
        Warn("Nie można zapisać ustawień " + formClass_ + "." + controlName + ": " + e.what());
        return false;
    }
}

bool TControlSettingsStore::SaveMenuPanel(TkvMenuPanel& panel) {
    // Both values go under the key named after the panel, so panels of one window class need
    // distinct names to keep separate settings.
    return Write(panel.Name(), {{kUserButtonsVisible, panel.UserButtonsVisible()},
                                {kCustomActions, panel.Settings().CustomActionsText()}});
}

bool TControlSettingsStore::RestoreMenuPanel(TkvMenuPanel& panel) {
    std::vector<std::string> values;
    // values[0] and values[1] follow the order of the names passed. An empty value means nothing
    // was stored and leaves the panel's current state.
    if (!Read(panel.Name(), {kUserButtonsVisible, kCustomActions}, values)) return false;
    if (!values[0].empty()) panel.SetUserButtonsVisible(values[0]);
    if (!values[1].empty()) panel.Settings().SetCustomActionsText(values[1]);
    return true;
}

bool TControlSettingsStore::SaveColWidths(const std::string& gridName, const std::vector<int>& widths) {
    return Write(gridName, {{kColWidths, ColWidthsToText(widths)}});
}

bool TControlSettingsStore::RestoreColWidths(const std::string& gridName, std::vector<int>& widths) {
    std::vector<std::string> values;
    if (!Read(gridName, {kColWidths}, values)) return false;
    // Nothing stored keeps the designed widths and still counts as success.
    if (values[0].empty()) return true;
    try {
        // A parse failure arrives as an exception and becomes a false result with a warning.
        ApplyColWidthsText(widths, values[0]);
        return true;
    } catch (const std::exception& e) {
        Warn("Pominięto zapisane szerokości kolumn " + formClass_ + "." + gridName + ": " + e.what());
        return false;
    }
}

void TControlSettingsStore::RestoreWindow(TControl& root) {
    std::vector<TkvMenuPanel*> panels;
    CollectMainPanels(root, panels);
    for (TkvMenuPanel* panel : panels) {
        // The result is ignored: a failed read has already logged and leaves the panel as
        // designed.
        RestoreMenuPanel(*panel);
        // The lambda holds its own copy of the store, mutable so the non-const SaveMenuPanel can
        // be called, so it does not depend on this object staying alive; it replaces any earlier
        // handler.
        panel->OnSettingsSaved = [store = *this](TkvMenuPanel& saved) mutable { store.SaveMenuPanel(saved); };
    }
}

}  // namespace kv
