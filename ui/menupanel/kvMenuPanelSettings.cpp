/*
 * Backs the menu panel's settings dialog without any widgets. It builds one check-box row for each
 * button the user may show or hide, and flows those rows into columns. It keeps the custom action
 * slots as a ';'-joined list of names and finds each named action on the panel's form. The actions
 * a slot may take come from the host's MainMenuEntries: they are walked recursively and cached
 * until Prepare clears the cache. Prepare rebuilds the rows, then the cache, then the slot
 * choices, because BuildChoices stores indices into the freshly collected list. Save reads those
 * same indices back, applies them to the slots and applies the check boxes to the buttons.
 */
#include "ui/menupanel/kvMenuPanelSettings.h"

#include <algorithm>
#include <array>

#include "platform/core/TextCase.h"

namespace kv {
namespace {

// Actions every window has under these names; they are no custom actions.
constexpr std::array<std::string_view, 5> kStandardActionEnds{"ad_pokaz", "ad_dodaj", "ad_popraw", "ad_usun",
                                                              "ad_druk"};

// The test is a suffix match on the lowercased name, so an action named "frm_ad_dodaj" counts as
// standard.
bool IsStandardAction(const TAction& action) {
    const std::string name = platform::AnsiLowerCase(action.Name());
    return std::any_of(kStandardActionEnds.begin(), kStandardActionEnds.end(),
                       [&](std::string_view end) { return name.ends_with(end); });
}

std::string WithoutAmpersands(std::string text) {
    std::erase(text, '&');
    return text;
}

// The walk is depth-first and each caption carries its parents' captions joined by " - ", so
// "&Plik" holding "Eksport" gives "&Plik - Eksport" before the ampersands are removed. Children
// are always visited, even when their parent is hidden or has no action.
void CollectActions(const std::vector<TMenuEntry>& items, const std::string& path, std::vector<TAvailableAction>& out) {
    for (const TMenuEntry& item : items) {
        const std::string caption = path.empty() ? item.Caption : path + " - " + item.Caption;
        if (item.Visible && item.Action && item.Action->Enabled && item.Action->Visible && !IsStandardAction(*item.Action))
            out.push_back({WithoutAmpersands(caption), item.Action});
        CollectActions(item.Items, caption, out);
    }
}

}  // namespace

// Only the check boxes are built here; the slot choices and the available actions wait for
// Prepare.
TkvMenuPanelSettings::TkvMenuPanelSettings(TkvMenuPanel& panel) : panel_(panel) { BuildCheckBoxes(); }

void TkvMenuPanelSettings::Prepare() {
    BuildCheckBoxes();
    available_.clear();  // the custom actions panel is built anew with the dialog
    BuildChoices();
}

void TkvMenuPanelSettings::BuildCheckBoxes() {
    checkBoxes_.clear();
    for (TControl* c : panel_.GetAllControls(gacoButtonsOnly)) {
        auto* b = static_cast<TkvMenuFlatButton*>(c);
        if (!b->InSettingsVisible) continue;  // hidden by the program
        if (platform::AnsiLowerCase(b->Name()).starts_with("kv_")) continue;
        // The panel's own service buttons never get a row.
        if (b == panel_.SettingsButton() || b == panel_.ShowAutoHiddenButton() || b == panel_.RightMenuButton())
            continue;
        TMPS_CheckBox box;
        box.Button = b;
        if (b->Action) {
            // A caption that is blank after trimming falls back to the action's hint.
            box.Caption = platform::Trim(b->Action->Caption).empty() ? b->Action->Hint : b->Action->Caption;
        } else {
            box.Caption = b->Hint;
        }
        box.RepoName = !b->RepoName.empty() ? b->RepoName : (b->Action ? b->Action->RepoName : std::string());
        box.ImageColor = TMenuPanelHooks::ImageColor(box.RepoName);
        // A button hidden only by fitting still counts as shown, so its row stays checked.
        box.Checked = b->Visible() || panel_.IsAutoHidden(*b);
        // A disabled row is also skipped by UncheckAll, so such a button keeps its state.
        box.Enabled = b->CanBeHideByUser;
        checkBoxes_.push_back(std::move(box));
    }
}

std::string TkvMenuPanelSettings::CustomActionsText() const {
    std::string text;
    for (std::size_t i = 0; i < customActions_.size(); ++i) {
        if (i > 0) text += ';';
        text += customActions_[i].Name;
    }
    return text;
}

// The text is split at every ';' and each name is trimmed, so empty slots survive: "a;;b" gives
// three slots with an empty middle one. An empty text gives no slots.
void TkvMenuPanelSettings::SetCustomActionsText(const std::string& text) {
    customActions_.clear();
    if (text.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        customActions_.push_back({platform::Trim(text.substr(start, end - start)), nullptr});
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

TAction* TkvMenuPanelSettings::FindAction(int index) {
    if (index < 0 || index >= static_cast<int>(customActions_.size())) return nullptr;
    TCustomActionSlot& slot = customActions_[static_cast<std::size_t>(index)];
    if (slot.Name.empty()) {
        slot.Action = nullptr;
        return nullptr;
    }
    // A cached action is reused only while its name still matches the slot's name, ignoring case.
    // Otherwise the name is searched again on the form, or on the owner when there is no form.
    if (slot.Action && platform::AnsiSameText(slot.Action->Name(), slot.Name)) return slot.Action;
    slot.Action = nullptr;
    const platform::TComponent* root = GetParentForm(panel_);
    if (!root) root = panel_.Owner();
    if (!root) return nullptr;
    if (platform::TComponent* found = root->FindComponent(slot.Name); found && found->InheritsFrom("TAction"))
        slot.Action = static_cast<TAction*>(found);
    return slot.Action;
}

std::vector<TAvailableAction>& TkvMenuPanelSettings::AvailableActions() {
    // When MainMenuEntries yields nothing, the collection is retried on the next call. stable_sort
    // keeps menu order among captions that compare equal.
    if (available_.empty() && MainMenuEntries) {
        CollectActions(MainMenuEntries(), "", available_);
        std::stable_sort(available_.begin(), available_.end(),
                         [](const TAvailableAction& a, const TAvailableAction& b) { return platform::AnsiCompareText(a.Caption, b.Caption) < 0; });
    }
    return available_;
}

void TkvMenuPanelSettings::BuildChoices() {
    std::vector<TAvailableAction>& actions = AvailableActions();
    const std::size_t slots = TMenuPanelHooks::CustomActionImageNames.size();
    // Slots past the stored names and names that match no available action stay -1; the first
    // match by name wins.
    CustomActionChoice.assign(slots, -1);
    for (std::size_t i = 0; i < slots && i < customActions_.size(); ++i) {
        const std::string& name = customActions_[i].Name;
        if (name.empty()) continue;
        for (std::size_t a = 0; a < actions.size(); ++a)
            if (platform::AnsiSameText(actions[a].Action->Name(), name)) {
                CustomActionChoice[i] = static_cast<int>(a);
                break;
            }
    }
}

void TkvMenuPanelSettings::UncheckAll() {
    for (TMPS_CheckBox& box : checkBoxes_)
        if (box.Enabled) box.Checked = false;
}

std::vector<TRect> TkvMenuPanelSettings::Flow(int areaWidth, int boxWidth) const {
    const TMargins m = TMPS_CheckBox::kMargins;
    const int outer = m.Left + boxWidth + m.Right;
    std::vector<TRect> bounds;
    bounds.reserve(checkBoxes_.size());
    int x = 0;
    int y = 0;
    int bottom = 0;
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i) {
        // A row wraps only when it already holds a box, so an over-wide box still gets a row of
        // its own. The next row starts at the lowest bottom so far, bottom margin included.
        if (x > 0 && x + outer > areaWidth) {
            x = 0;
            y = bottom;
        }
        const int top = y + m.Top;
        bounds.push_back({x + m.Left, top, x + m.Left + boxWidth, top + TMPS_CheckBox::kHeight});
        bottom = std::max(bottom, top + TMPS_CheckBox::kHeight + m.Bottom);
        x += outer;
    }
    return bounds;
}

TkvMenuPanelSettings::TColumns TkvMenuPanelSettings::Columns(int areaWidth, int areaHeight, int optionsHeight) const {
    for (int columns = 1; columns <= 5; ++columns) {
        // Each nominal column is the area's width divided by the count, less 50: areaWidth 600
        // with 2 columns gives 250.
        const int width = areaWidth / columns - 50;
        int bottom = 0;
        for (const TRect& r : Flow(areaWidth, width)) bottom = std::max(bottom, r.Bottom + TMPS_CheckBox::kMargins.Bottom);
        if (bottom < areaHeight - optionsHeight) return {columns, width, bottom};
    }
    // When no count up to 5 fits, the result has count 0 with the five-column width.
    return {0, areaWidth / 5 - 50, 0};
}

int TkvMenuPanelSettings::Save() {
    const std::size_t slots = TMenuPanelHooks::CustomActionImageNames.size();
    if (slots > 0) {
        const std::vector<TAvailableAction>& actions = AvailableActions();
        // Every slot is reset first, so a choice out of range leaves that slot empty.
        customActions_.assign(slots, {});
        for (std::size_t i = 0; i < slots && i < CustomActionChoice.size(); ++i) {
            const int choice = CustomActionChoice[i];
            if (choice < 0 || choice >= static_cast<int>(actions.size())) continue;
            TAction* action = actions[static_cast<std::size_t>(choice)].Action;
            customActions_[i] = {action->Name(), action};
        }
    }
    for (TMPS_CheckBox& box : checkBoxes_) {
        TkvMenuFlatButton& b = *box.Button;
        if (panel_.IsAutoHidden(b) && !box.Checked) {
            // Dropping the button from the auto-hidden list keeps fitting from showing it again.
            panel_.ForgetAutoHidden(b);  // stays hidden, now by the user's choice
        } else {
            b.LockVisibleChangedEvent = false;
            b.SetVisible(box.Checked);
            b.LockVisibleChangedEvent = true;
        }
        b.InSettingsVisible = true;
    }
    return kSaved;
}

}  // namespace kv
