// The menu panel's texts for the host and its pop-up contents.
#include <algorithm>
#include <unordered_map>

#include "common/GlobalInterface.h"
#include "platform/core/TextCase.h"
#include "ui/menupanel/kvMenuPanel.h"

namespace kv {
namespace {

bool IsFlatButton(const TControl& c) { return c.Is<TkvMenuFlatButton>(); }

void Warn(const std::string& text) { LogMsg("[LV200] " + text, 200); }

}  // namespace

std::string TkvMenuPanel::UserButtonsVisible() {
    std::string text;
    for (TControl* c : GetAllControls(gacoButtonsOnly)) {
        auto* b = static_cast<TkvMenuFlatButton*>(c);
        if (!b->InSettingsVisible || !b->CanBeHideByUser) continue;
        // A button hidden only for want of room is one the user wants: it is written as shown.
        const bool shown = b->Visible() || IsAutoHidden(*b);
        if (!text.empty()) text += "\r\n";
        text += b->Name() + "=" + (shown ? "1" : "0");
    }
    return text;
}

void TkvMenuPanel::SetUserButtonsVisible(const std::string& text) {
    std::unordered_map<std::string, std::string> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (platform::Trim(line).empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            Warn("Ustawienia paska menu: pominięto wiersz bez \"=\": " + line);
            continue;
        }
        values[platform::AnsiLowerCase(line.substr(0, eq))] = line.substr(eq + 1);
    }
    std::size_t matched = 0;
    const TAlignSuspension suspension(MainPanel());
    for (TControl* c : GetAllControls(gacoButtonsOnly)) {
        auto* b = static_cast<TkvMenuFlatButton*>(c);
        const auto it = values.find(platform::AnsiLowerCase(b->Name()));
        if (it == values.end()) continue;
        ++matched;
        if (!b->InSettingsVisible || !b->CanBeHideByUser || it->second.empty()) continue;
        const bool visible = it->second == "1";
        if (!visible) ForgetAutoHidden(*b);  // stays hidden by the user's choice
        b->SetVisible(visible);
        b->InSettingsVisible = true;
    }
    if (matched < values.size())
        Warn("Ustawienia paska menu: " + std::to_string(values.size() - matched) + " nieznanych przycisków pominięto");
}

std::vector<TControl*> TkvMenuPanel::HiddenButtonsPopupControls() {
    // Top to bottom: the auto-hidden controls left to right, the buttons the user hid, then the
    // settings button under a separator. The pop-up lists its controls last to first.
    std::vector<TControl*> top;
    const std::vector<TControl*> all = GetAllControls(0);
    for (TControl* c : all)
        if (IsAutoHidden(*c)) top.push_back(c);
    for (TControl* c : all) {
        if (!IsFlatButton(*c) || c->Visible() || IsAutoHidden(*c)) continue;
        if (static_cast<TkvMenuFlatButton*>(c)->InSettingsVisible && c != settingsButton_) top.push_back(c);
    }
    if (settingsButton_) {
        if (!hiddenPopupSpacer_) {
            hiddenPopupSpacer_ = new TkvSpaceBar(this);
            hiddenPopupSpacer_->SetVisible(false);
        }
        top.push_back(hiddenPopupSpacer_);
        top.push_back(settingsButton_);
    }
    std::reverse(top.begin(), top.end());
    return top;
}

}  // namespace kv
