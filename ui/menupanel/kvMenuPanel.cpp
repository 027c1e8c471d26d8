/*
 * Lays out menu panels. Each panel sorts its children by their MenuOrder property into a left and
 * a right side, aligns them in that order, sizes buttons and margins to its height, and lays out
 * nested panels in turn. The top-most menu panel is the main panel. It holds the shared state:
 * auto-hidden controls, hidden separators and the right-side pop-up. Reorder is the entry point:
 * on the main panel it calls the fitting afterwards and reruns itself, to a bounded depth, when
 * anything changed. Buttons keep InSettingsVisible, the user's chosen visibility, apart from
 * changes made by the layout.
 */
#include "ui/menupanel/kvMenuPanel.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "catalogue/OrvanaString.h"
#include "platform/core/TextCase.h"
#include "ui/menupanel/MenuFitting.h"
#include "ui/menupanel/kvMenuPanelSettings.h"

namespace kv {

namespace {

// Name of the integer property that orders a control and picks its side; negative values put it on
// the right.
constexpr char kMenuOrder[] = "MenuOrder";
// Children without the property sort after every ordered one, in the order they are met, since
// each lookup takes a new counter value.
constexpr int kNoOrder = 100000;
// Places the custom-actions panel just before the hidden-buttons panel, which is ordered 2000.
constexpr int kCustomActionsOrder = 1995;
// Bounds how deeply ReorganizeNonFitButtons may rerun Reorder for a single change.
constexpr int kMaxRelayouts = 8;

bool IsMenuPanel(const TControl& c) { return c.Is<TkvMenuPanel>(); }
bool IsSpacer(const TControl& c) { return c.Is<TkvSpaceBar>(); }
bool IsFlatButton(const TControl& c) { return c.Is<TkvMenuFlatButton>(); }

// Whether the control and all its parents are visible.
bool ShownWithParents(const TControl& control) {
    for (const TControl* c = &control; c; c = c->Parent())
        if (!c->Visible()) return false;
    return true;
}

int RepoSizeFor(const TControl& control) { return TMenuPanelHooks::RepoSize(control); }

}  // namespace

// A control without the property counts as left side with order 0.
int MenuOrderOf(const TControl& control) { return control.IntProperty(kMenuOrder).value_or(0); }
void SetMenuOrder(TControl& control, int order) { control.SetIntProperty(kMenuOrder, order); }

// --- TkvMenuFlatButton

TkvMenuFlatButton::TkvMenuFlatButton(platform::TComponent* owner) : TkvPngSpeedButton(owner) {
    SetMenuOrder(*this, 0);
    Flat = true;
    SetBounds(0, 0, 32, 30);
}

void TkvMenuFlatButton::SetVisibleKeepingSettings(bool visible) {
    // The counter makes VisibleChanged ignore this change, and InSettingsVisible is put back
    // afterwards, so the user's choice survives layout changes.
    ++keepSettings_;
    const bool saved = InSettingsVisible;
    SetVisible(visible);
    InSettingsVisible = saved;
    --keepSettings_;
}

void TkvMenuFlatButton::VisibleChanged() {
    auto* panel = Parent() && IsMenuPanel(*Parent()) ? static_cast<TkvMenuPanel*>(Parent()) : nullptr;
    // Changes made through SetVisibleKeepingSettings stop here and leave InSettingsVisible as it
    // was.
    if (keepSettings_ > 0) return;
    // Any other change records the user's choice: the button counts as shown only if every parent
    // is shown too.
    InSettingsVisible = ShownWithParents(*this);
    if (!panel || !Visible()) return;
    // A button the fitting hid for lack of room does not come back when shown from outside. It
    // stays hidden, while InSettingsVisible, just set, keeps recording it as wanted.
    if (panel->IsAutoHidden(*this)) {
        SetVisibleKeepingSettings(false);
        return;
    }
    // A hidden panel is made visible by a button showing in it, unless the panel or its main panel
    // turned rebuilding off. The button is then marked as chosen visible again.
    if (!panel->Visible() && !LockVisibleChangedEvent && panel->RebuildOnChangeButtonVisibility &&
        panel->MainPanel().RebuildOnChangeButtonVisibility) {
        panel->UpdateVisibleIgnoreSettings(true);
        InSettingsVisible = true;
    }
}

// --- TkvMenuPanel

TkvMenuPanel::TkvMenuPanel(platform::TComponent* owner) : TkvPanel(owner) {
    SetMenuOrder(*this, 0);
    ParentBackground = false;
    SetBounds(0, 0, 127, 36);
    // The settings object is bound to this panel, owned here and destroyed with it.
    settings_ = std::make_unique<TkvMenuPanelSettings>(*this);
}

TkvMenuPanel::~TkvMenuPanel() = default;

TkvMenuPanel& TkvMenuPanel::MainPanel() {
    TkvMenuPanel* main = this;
    while (main->Parent() && IsMenuPanel(*main->Parent())) main = static_cast<TkvMenuPanel*>(main->Parent());
    return *main;
}

bool TkvMenuPanel::IsMainPanel() const { return !Parent() || !IsMenuPanel(*Parent()); }

void TkvMenuPanel::SetMenuOrderSet(bool value) {
    menuOrderSet_ = value;
    // Setting the flag on a main panel that is not loading lays it out at once.
    if (value && !Loading && IsMainPanel()) Reorder();
}

void TkvMenuPanel::SetWin10Look(bool value) {
    win10Look_ = value;
    // Clears the cached height so DefaultHeight works it out again for the new look.
    bufferedDefaultHeight_ = 0;
    if (!Loading) Reorder();
}

void TkvMenuPanel::SetVisibleWhenOnlySeparators(bool value) {
    if (value == visibleWhenOnlySeparators_) return;
    visibleWhenOnlySeparators_ = value;
    Reorder();
}

bool TkvMenuPanel::CanReorder() const {
    if (Loading) return false;
    const TCustomForm* form = GetParentForm(*this);
    // Layout needs a visible parent form, so a panel without a form never reorders.
    return form && form->Visible();
}

bool TkvMenuPanel::MayReorder() {
    if (!CanReorder()) return false;
    const TCustomForm* form = GetParentForm(*this);
    // Beyond that, a forced pass always runs; otherwise the pass runs only while the form is
    // active and not showing.
    return MainPanel().ForceNextReorder || (form->Active && !form->Showing);
}

bool TkvMenuPanel::IsAutoHidden(const TControl& control) const {
    // The set lives on the main panel, so every nested panel gives the same answer.
    return const_cast<TkvMenuPanel*>(this)->MainPanel().autoHiddenSet_.contains(&control);
}

void TkvMenuPanel::ForgetAutoHidden(TControl& control) {
    TkvMenuPanel& main = MainPanel();
    // Erasing from the set first makes forgetting a control that is not auto-hidden a no-op, and
    // keeps the set and the ordered list in step.
    if (!main.autoHiddenSet_.erase(&control)) return;
    // Usually the most recently hidden one: searched from the back.
    const auto it = std::find(main.autoHidden_.rbegin(), main.autoHidden_.rend(), &control);
    // std::next(it).base() turns the reverse iterator into the forward iterator of the same
    // element.
    if (it != main.autoHidden_.rend()) main.autoHidden_.erase(std::next(it).base());
}

std::int64_t TkvMenuPanel::OrderOf(TControl& child) {
    if (const auto order = child.IntProperty(kMenuOrder)) return *order;
    return kNoOrder + (++orderCounter_);
}

std::vector<TMenuOrderKey> TkvMenuPanel::CollectChildren(bool includeInvisible) {
    std::vector<TMenuOrderKey> list;
    list.reserve(Children().size());
    for (TControl* child : Children()) {
        if (!includeInvisible && !child->Visible()) continue;
        std::int64_t order = OrderOf(*child);
        // The side is taken from the original sign, before a separator's order may be changed
        // below.
        const bool alignRight = order < 0;
        // With AllSeparatorsToRight, a separator's order becomes its absolute value times 1000.
        // For example, order -3 becomes magnitude 3000 on the left side, yet keeps AlignRight from
        // its original sign.
        if (AllSeparatorsToRight && IsSpacer(*child)) order = std::llabs(order) * 1000;
        list.push_back({order < 0 ? TMenuSide::Right : TMenuSide::Left, std::llabs(order), child, alignRight});
    }
    // Left side first, then by magnitude. The sort is stable, so equal magnitudes keep child
    // order.
    std::stable_sort(list.begin(), list.end(), [](const TMenuOrderKey& a, const TMenuOrderKey& b) {
        if (a.Side != b.Side) return a.Side == TMenuSide::Left;
        return a.Magnitude < b.Magnitude;
    });
    return list;
}

std::vector<TControl*> TkvMenuPanel::GetAllControls(TGetAllControlsOptions options) {
    std::vector<TControl*> out;
    // The side of a control is the side of its top-most panel below the main panel.
    const auto walk = [&](auto& self, TkvMenuPanel& panel, bool topLevel, TMenuSide side) -> void {
        for (const TMenuOrderKey& key : panel.CollectChildren((options & gacoVisibleOnly) == 0)) {
            TControl* c = key.Control;
            // Only direct children of the main panel decide a side; everything nested inherits its
            // top-level panel's side.
            const TMenuSide controlSide = topLevel ? (MenuOrderOf(*c) < 0 ? TMenuSide::Right : TMenuSide::Left) : side;
            if ((options & gacoRightControls) && controlSide != TMenuSide::Right) continue;
            if ((options & gacoLeftControls) && controlSide != TMenuSide::Left) continue;
            if (IsMenuPanel(*c)) {
                // Nested panels are never listed themselves, only their contents.
                self(self, static_cast<TkvMenuPanel&>(*c), false, controlSide);
                continue;
            }
            if ((options & gacoButtonsOnly) && !IsFlatButton(*c)) continue;
            out.push_back(c);
        }
    };
    // A panel that is not main treats all of its content as left side.
    walk(walk, *this, IsMainPanel(), TMenuSide::Left);
    return out;
}

int TkvMenuPanel::DefaultHeight() {
    // Zero means not yet computed. The first visible button with a picture taller than 5 decides,
    // so a 24-pixel picture gives 46. A nested panel met earlier raises the value, but that button
    // then overwrites it.
    if (bufferedDefaultHeight_ == 0) {
        for (const TMenuOrderKey& key : CollectChildren(true)) {
            TControl* c = key.Control;
            if (IsFlatButton(*c) && c->Visible() && static_cast<TkvMenuFlatButton*>(c)->PictureHeight > 5) {
                bufferedDefaultHeight_ = static_cast<TkvMenuFlatButton*>(c)->PictureHeight + 22;
                break;
            }
            if (IsMenuPanel(*c))
                bufferedDefaultHeight_ = std::max(bufferedDefaultHeight_, static_cast<TkvMenuPanel*>(c)->DefaultHeight());
        }
    }
    if (bufferedDefaultHeight_ > 0) return bufferedDefaultHeight_;
    // Without such a button the height falls back to 42 for the Win10 look, else 36, and the
    // fallback is not cached.
    return win10Look_ ? 42 : 36;
}

namespace {

// What the layout asks of a control's class, found by class name once per class and pass.
class TLayoutClasses {
public:
    // Bit flags, one for each kind of class the layout treats differently.
    enum : unsigned { kLookupCombo = 1, kLabel = 2, kPanel = 4, kCustomEdit = 8, kCustomCombo = 16 };

    unsigned Of(const platform::TComponent& c) {
        const platform::TypeInfo* type = &c.ClassType();
        // A linear cache keyed by the class's type info, so each class's InheritsFrom checks run
        // once per layout pass.
        for (const auto& [known, facts] : known_)
            if (known == type) return facts;
        unsigned facts = 0;
        if (c.InheritsFrom("TkvLookupComboBox")) facts |= kLookupCombo;
        if (c.InheritsFrom("TkvLabel")) facts |= kLabel;
        if (c.InheritsFrom("TkvPanel")) facts |= kPanel;
        if (c.InheritsFrom("TCustomEdit")) facts |= kCustomEdit;
        if (c.InheritsFrom("TkvCustomComboBox")) facts |= kCustomCombo;
        known_.emplace_back(type, facts);
        return facts;
    }
    // Whether the control belongs to a combo box (it keeps its own position).
    bool InCombo(const TControl& c) { return c.Owner() && (Of(*c.Owner()) & kCustomCombo); }

private:
    std::vector<std::pair<const platform::TypeInfo*, unsigned>> known_;
};

}  // namespace

int TkvMenuPanel::LayoutChildren() {
    TLayoutClasses classes;
    const std::vector<TMenuOrderKey> list = CollectChildren(true);
    // Hidden children take their side and place too, so that one shown again by the fitting
    // lands where the next pass would put it.
    std::int64_t place = 0;
    for (const TMenuOrderKey& key : list) {
        TControl& c = *key.Control;
        if (classes.InCombo(c)) continue;
        // Right-side controls take alRight. AlignOrder follows the sorted list across both sides.
        c.SetAlign(key.AlignRight ? TAlign::alRight : TAlign::alLeft);
        c.AlignOrder = place++;
    }
    const int panelHeight = Height();
    int contentWidth = 0;
    for (const TMenuOrderKey& key : list) {
        TControl& c = *key.Control;
        if (!c.Visible()) continue;
        const unsigned facts = classes.Of(c);
        const bool nested = IsMenuPanel(c);
        const bool button = IsFlatButton(c);
        const bool spacer = IsSpacer(c);
        // Buttons, separators and nested panels keep vertical margins of 6.
        int vertical = 6;
        int side = 0;
        if (!button && !spacer && !nested) {
            if (facts & TLayoutClasses::kLookupCombo) {
                // Lookup combos are centred as if 25 high, so a 36-high panel gives top and bottom
                // margins of 5.
                vertical = (panelHeight - 25) / 2;
            } else {
                // Other controls count as at most 25 high, but never below their minimum height. A
                // 21-high edit in a 36-high panel gets margins of 7.
                int h = c.Height() > 24 ? 25 : c.Height();
                h = std::max(h, c.Constraints.MinHeight);
                vertical = (panelHeight - h) / 2;
            }
        }
        // Nested panels align without margins. Labels below get 5 pixels on each side and none
        // above or below.
        c.AlignWithMargins = !nested;
        if (facts & TLayoutClasses::kLabel) {
            vertical = 0;
            side = 5;
        } else if ((facts & TLayoutClasses::kPanel) && !nested && !spacer) {
            // Plain panels that are neither menu panels nor separators also align without margins.
            c.AlignWithMargins = false;
        }
        if (classes.InCombo(c)) {
            c.SetAlign(TAlign::alNone);  // keeps its position
        } else {
            c.Margins = {side, vertical, side, vertical};
            // A custom edit shorter than 27 loses the difference from its bottom margin: height 21
            // with margins of 7 leaves a bottom margin of 1.
            if ((facts & TLayoutClasses::kCustomEdit) && c.Height() < 27) c.Margins.Bottom -= 27 - c.Height();
        }
        // A button with no caption and no KeepWidth gets a width that follows the panel height.
        // For example, panel 36, BorderWidth 3 and margins 6+6 give 36-6-12+4=22.
        if (button && !static_cast<TkvMenuFlatButton&>(c).KeepWidth && platform::Trim(c.Caption).empty()) {
            const int margins = c.AlignWithMargins ? c.Margins.Top + c.Margins.Bottom : 0;
            c.SetWidth(panelHeight - 2 * BorderWidth - margins + 4);
        }
        // A nested panel lays out its own children before its width is added to the sum.
        if (nested) static_cast<TkvMenuPanel&>(c).Reorder();
        // The sum counts visible children only, plus the side margins of labels.
        contentWidth += c.Width() + 2 * side;
    }
    return contentWidth;
}

void TkvMenuPanel::Reorder() {
    // inLayout_ blocks re-entry from resizes and visibility events during the pass.
    if (inLayout_ || !MayReorder()) return;
    inLayout_ = true;
    TkvMenuPanel& main = MainPanel();
    const bool isMain = &main == this;
    if (isMain) BorderWidth = 3;
    LockDraw();
    DisableAlign();
    bool performed = false;
    // Drawing resumes and ForceNextReorder is cleared on every way out; only a finished pass
    // counts as performed.
    struct Finish {
        TkvMenuPanel& self;
        TkvMenuPanel& main;
        bool isMain;
        bool& performed;
        // Counting uncaught exceptions at entry lets the destructor tell a normal exit from
        // unwinding, so OnAfterReorder is never called while an exception is in flight.
        int exceptions = std::uncaught_exceptions();
        ~Finish() {
            self.EnableAlign();
            self.UnlockDraw();
            self.inLayout_ = false;
            if (isMain) main.ForceNextReorder = false;
            if (performed && std::uncaught_exceptions() == exceptions && self.OnAfterReorder) self.OnAfterReorder(self);
        }
    } finish{*this, main, isMain, performed};

    // Custom actions are refreshed first so their buttons take part in the sort below.
    GetCustomActions();
    if (rightMenuButton_) rightMenuButton_->RepoSize = RepoSizeFor(*rightMenuButton_);
    std::vector<TMenuOrderKey> list = CollectChildren(false);
    const bool onlySpacers = std::all_of(list.begin(), list.end(),
                                         [](const TMenuOrderKey& k) { return IsSpacer(*k.Control); });
    // A panel holding only separators hides itself unless told to stay visible, and leaves the
    // buttons' recorded choices untouched.
    if (onlySpacers && !visibleWhenOnlySeparators_) {
        UpdateVisibleIgnoreSettings(false);
        performed = true;
        return;
    }
    // On the main panel, right-side buttons marked ToPopup are hidden and collected into the right
    // pop-up.
    if (isMain && RightControlToPopup) MoveRightPopupButtons(list);
    if (rightMenuButton_) {
        // The menu button and its separator show only while the pop-up holds something.
        rightMenuButton_->SetVisibleKeepingSettings(!rightPopup_.empty());
        rightMenuSpacer_->SetVisible(!rightPopup_.empty());
    }
    const int content = LayoutChildren();
    // Enabling and then disabling alignment lets it run once and apply the alignments and margins
    // just set.
    EnableAlign();
    DisableAlign();
    // Auto-sized panels take the summed width; a main panel does so only when aligned left or
    // right.
    if ((!isMain || Align() == TAlign::alLeft || Align() == TAlign::alRight) && AutoSize) SetWidth(content);
    if (isMain) {
        EnableAlign();
        // The main panel aligns fully before the fitting runs, because the fitting reads screen
        // bounds.
        AlignControls();
        ReorganizeNonFitButtons();
        DisableAlign();
    }
    performed = true;
}

void TkvMenuPanel::ReorganizeNonFitButtons() {
    if (!IsMainPanel()) return;
    bool changed = FitMethod == TFitMethod::OnePass ? TMenuFitting::FitOnePass(*this)
                                                   : TMenuFitting::FitStepByStep(*this);
    // Adjacent separators are dealt with after any fitting, and a change to them also counts as a
    // change.
    HideAdjacentSeparators(changed);
    // A change reruns the whole layout, forced past MayReorder and with the guard lifted, up to
    // kMaxRelayouts nested reruns. Both flags are restored afterwards.
    if (changed && relayoutDepth_ < kMaxRelayouts) {
        ++relayoutDepth_;
        const bool force = ForceNextReorder;
        inLayout_ = false;
        ForceNextReorder = true;
        Reorder();
        ForceNextReorder = force;
        inLayout_ = true;
        --relayoutDepth_;
    }
}

void TkvMenuPanel::HideAdjacentSeparators(bool& changed) {
    const std::vector<TControl*> before = hiddenSeparators_;
    // Every separator hidden last time is shown again first, so each run decides from scratch.
    for (TControl* s : before) s->SetVisible(true);
    hiddenSeparators_.clear();
    const std::vector<TControl*> shown = GetAllControls(gacoVisibleOnly);
    // Of two adjacent visible separators the first is hidden, so three in a row hide the first
    // two.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (IsSpacer(*shown[i]) && IsSpacer(*shown[i + 1])) {
            hiddenSeparators_.push_back(shown[i]);
        }
    for (TControl* s : hiddenSeparators_) s->SetVisible(false);
    // Comparing the lists as sequences catches any change of membership or order.
    if (hiddenSeparators_ != before) changed = true;
}

void TkvMenuPanel::AutoHide(TControl& control) {
    TkvMenuPanel& main = MainPanel();
    // The set rejects duplicates, so a control hidden twice is listed once, at the place of its
    // first hiding.
    if (main.autoHiddenSet_.insert(&control).second) main.autoHidden_.push_back(&control);
    // The parent panel stays visible even when only separators remain in it.
    if (control.Parent() && IsMenuPanel(*control.Parent()))
        static_cast<TkvMenuPanel*>(control.Parent())->visibleWhenOnlySeparators_ = true;
    // Buttons keep InSettingsVisible, so the user's choice is still recorded as shown.
    if (IsFlatButton(control))
        static_cast<TkvMenuFlatButton&>(control).SetVisibleKeepingSettings(false);
    else
        control.SetVisible(false);
    // Every hide or show passes through here, and the hidden-buttons button is created the first
    // time anything is hidden.
    main.UpdateShowAutoHiddenButton();
}

void TkvMenuPanel::AutoShow(TControl& control) {
    TkvMenuPanel& main = MainPanel();
    ForgetAutoHidden(control);
    if (control.Parent() && IsMenuPanel(*control.Parent()))
        static_cast<TkvMenuPanel*>(control.Parent())->visibleWhenOnlySeparators_ = true;
    if (IsFlatButton(control))
        static_cast<TkvMenuFlatButton&>(control).SetVisibleKeepingSettings(true);
    else
        control.SetVisible(true);
    main.UpdateShowAutoHiddenButton();
}

void TkvMenuPanel::EnsureAutoHiddenButton() {
    if (autoHiddenButton_) return;
    // The button sits in its own nested panel, ordered 2000 on the left side, beside a separator.
    // All of them are created once, with this panel as owner.
    autoHiddenPanel_ = new TkvMenuPanel(this);
    autoHiddenPanel_->SetName("kv_AutoHiddenPanel");
    SetMenuOrder(*autoHiddenPanel_, 2000);
    autoHiddenPanel_->SetParent(this);
    autoHiddenButton_ = new TkvMenuFlatButton(this);
    autoHiddenButton_->SetName("kv_ShowAutoHiddenButton");
    autoHiddenButton_->RepoName = "Drag List Down";
    autoHiddenButton_->CanBeHideByUser = false;
    autoHiddenButton_->InSettingsVisible = false;
    autoHiddenButton_->OnClick = [this] { ShowPopup(HiddenButtonsPopupControls(), *autoHiddenButton_); };
    autoHiddenButton_->SetParent(autoHiddenPanel_);
    auto* spacer = new TkvSpaceBar(this);
    SetMenuOrder(*spacer, 0);
    spacer->SetParent(autoHiddenPanel_);
    hiddenPopupSpacer_ = new TkvSpaceBar(this);
    // A separator kept hidden for use in the hidden-buttons pop-up list.
    hiddenPopupSpacer_->SetVisible(false);
}

void TkvMenuPanel::UpdateShowAutoHiddenButton() {
    // Nothing happens until something is hidden the first time; after that, the button is shown on
    // every call, even once the list is empty.
    if (autoHidden_.empty() && !autoHiddenButton_) return;
    EnsureAutoHiddenButton();
    autoHiddenButton_->RepoSize = RepoSizeFor(*autoHiddenButton_);
    autoHiddenPanel_->SetVisible(true);
    autoHiddenButton_->SetVisibleKeepingSettings(true);
}

void TkvMenuPanel::EnsureRightMenuButton() {
    if (rightMenuButton_) return;
    rightMenuButton_ = new TkvMenuFlatButton(this);
    rightMenuButton_->SetName("kv_RightMenuButton");
    rightMenuButton_->RepoName = "Menu";
    rightMenuButton_->CanBeHideByUser = false;
    // Orders -1 and -2 put the menu button and its separator on the right side.
    SetMenuOrder(*rightMenuButton_, -1);
    rightMenuButton_->OnClick = [this] { ShowPopup(rightPopup_, *rightMenuButton_); };
    rightMenuButton_->SetParent(this);
    rightMenuSpacer_ = new TkvSpaceBar(this);
    SetMenuOrder(*rightMenuSpacer_, -2);
    rightMenuSpacer_->SetParent(this);
    rightPopupSeparator_ = new TkvSpaceBar(this);
    rightPopupSeparator_->SetVisible(false);
}

void TkvMenuPanel::MoveRightPopupButtons(std::vector<TMenuOrderKey>& list) {
    std::vector<TControl*> moved;
    for (const TMenuOrderKey& key : list) {
        TControl* c = key.Control;
        if (key.Side != TMenuSide::Right || !IsFlatButton(*c) || c == rightMenuButton_) continue;
        if (!static_cast<TkvMenuFlatButton*>(c)->ToPopup) continue;
        moved.push_back(c);
    }
    for (TControl* c : moved) {
        // A button moved before is not added twice, and pop-up entries keep the order in which
        // they were first moved.
        if (std::find(rightPopup_.begin(), rightPopup_.end(), c) == rightPopup_.end()) {
            rightPopup_.push_back(c);
        }
        static_cast<TkvMenuFlatButton*>(c)->SetVisibleKeepingSettings(false);
    }
    std::erase_if(list, [&](const TMenuOrderKey& k) {
        return std::find(moved.begin(), moved.end(), k.Control) != moved.end();
    });
    if (rightPopup_.empty()) return;
    EnsureRightMenuButton();
    // Four passes, each moving one button to the front; the list then starts with the settings
    // button, the search, the information and the edit window.
    const auto actionNamed = [](TControl* c, std::string_view name) {
        auto* b = static_cast<TkvSpeedButton*>(c);
        return IsFlatButton(*c) && b->Action && platform::AnsiSameText(b->Action->Name(), name);
    };
    // The separator is taken out before reordering and put back in front of the edit-window button
    // below, so it appears at most once.
    std::erase(rightPopup_, static_cast<TControl*>(rightPopupSeparator_));
    const auto toFront = [&](const std::function<bool(TControl*)>& match) {
        const auto it = std::find_if(rightPopup_.begin(), rightPopup_.end(), match);
        // std::rotate moves the matched element to the front and shifts the entries before it back
        // by one.
        if (it != rightPopup_.end()) std::rotate(rightPopup_.begin(), it, it + 1);
    };
    // The button moved last ends up first, so these calls run in the reverse of the final order.
    toFront([&](TControl* c) { return actionNamed(c, "AW_ShowEdWindow"); });
    toFront([&](TControl* c) { return actionNamed(c, "AW_DodInfo"); });
    toFront([&](TControl* c) { return actionNamed(c, "AS_SearchStd"); });
    toFront([&](TControl* c) { return c == settingsButton_; });
    const auto edit = std::find_if(rightPopup_.begin(), rightPopup_.end(),
                                   [&](TControl* c) { return actionNamed(c, "AW_ShowEdWindow"); });
    // The separator goes only between earlier entries and the edit-window button, never at the
    // front.
    if (edit != rightPopup_.end() && edit != rightPopup_.begin())
        rightPopup_.insert(edit, rightPopupSeparator_);
}

void TkvMenuPanel::ShowPopup(const std::vector<TControl*>& controls, TControl& anchor) {
    // Nothing is shown for an empty list or when no handler is set.
    if (controls.empty() || !OnPopup) return;
    OnPopup(controls, anchor);
}

void TkvMenuPanel::SetShowSettingsButton(bool value) {
    // The button is created or deleted only when the value actually changes.
    if (value == (settingsButton_ != nullptr)) return;
    if (!value) {
        std::erase(rightPopup_, static_cast<TControl*>(settingsButton_));
        // The button is taken out of the pop-up before it is deleted, so no pop-up entry points to
        // it.
        delete settingsButton_;
        settingsButton_ = nullptr;
        return;
    }
    settingsButton_ = new TkvMenuFlatButton(this);
    settingsButton_->SetName("kv_SettingsButton");
    SetMenuOrder(*settingsButton_, -1);
    settingsButton_->RepoName = "gear_24";
    settingsButton_->Hint = GetOrvanaString("resCAPTION_WIDOCZNOSCIKON");
    settingsButton_->ToPopup = true;
    settingsButton_->CanBeHideByUser = false;
    settingsButton_->OnClick = [this] {
        // A dialog result of 1 counts as saved: the main panel reorders with force, then reports
        // to OnSettingsSaved, which the settings store hooks.
        if (ShowSettings && ShowSettings(*this) == 1) {
            TkvMenuPanel& main = MainPanel();
            main.ForceNextReorder = true;
            main.SetMenuOrderSet(true);
            if (main.OnSettingsSaved) main.OnSettingsSaved(main);
        }
    };
    settingsButton_->SetParent(this);
}

void TkvMenuPanel::DescendantDestroyed(TControl* control) {
    // Only the main panel holds the shared lists, so only it drops the destroyed control from
    // them.
    if (!IsMainPanel()) return;
    if (autoHiddenSet_.erase(control)) std::erase(autoHidden_, control);
    std::erase(hiddenSeparators_, control);
    std::erase(rightPopup_, control);
    if (control == settingsButton_) settingsButton_ = nullptr;
}

void TkvMenuPanel::VisibleChanged() {
    // A hidden panel takes no width.
    if (!Visible()) SetWidth(0);
    // Showing or hiding the panel records every button's choice again from its full parent chain.
    for (TControl* c : GetAllControls(gacoButtonsOnly))
        static_cast<TkvMenuFlatButton*>(c)->InSettingsVisible = ShownWithParents(*c);
}

void TkvMenuPanel::Resized(int oldWidth, int oldHeight) {
    TkvPanel::Resized(oldWidth, oldHeight);
    // A main panel fits its buttons on every change of width, not only on the first one.
    if (Width() != oldWidth && IsMainPanel() && !inLayout_) Reorder();
}

void TkvMenuPanel::UpdateVisibleIgnoreSettings(bool visible) {
    if (visible == Visible()) return;
    // Each button's InSettingsVisible is saved and restored around SetVisible, so showing or
    // hiding the panel never counts as the user's choice.
    std::vector<std::pair<TkvMenuFlatButton*, bool>> saved;
    for (TControl* c : GetAllControls(gacoButtonsOnly)) {
        auto* b = static_cast<TkvMenuFlatButton*>(c);
        saved.emplace_back(b, b->InSettingsVisible);
    }
    SetVisible(visible);
    for (auto& [button, value] : saved) button->InSettingsVisible = value;
}

void TkvMenuPanel::GetCustomActions() {
    if (!CustomActionsEnabled) return;
    // One button is created per image name, and only once; the settings' slots decide which
    // buttons get an action.
    const std::vector<std::string>& names = TMenuPanelHooks::CustomActionImageNames;
    if (!customPanel_) {
        customPanel_ = new TkvMenuPanel(this);
        customPanel_->SetName("kv_CustomActionsPanel");
        SetMenuOrder(*customPanel_, kCustomActionsOrder);
        customPanel_->SetVisible(false);
        customPanel_->SetParent(this);
        auto* spacer = new TkvSpaceBar(this);
        SetMenuOrder(*spacer, 1);
        spacer->SetParent(customPanel_);
        for (std::size_t p = 0; p < names.size(); ++p) {
            auto* b = new TkvMenuFlatButton(this);
            b->SetName("kv_CustomAction" + std::to_string(p));
            b->RepoName = names[p];
            // Orders 2 and up place the buttons after the spacer of order 1.
            SetMenuOrder(*b, static_cast<int>(p) + 2);
            b->SetVisible(false);
            b->SetEnabled(false);
            b->InSettingsVisible = false;
            b->CanBeHideByUser = false;
            b->SetParent(customPanel_);
            customButtons_.push_back(b);
        }
    }
    std::vector<TCustomActionSlot>& slots = settings_->CustomActions();
    bool anyShown = false;
    for (std::size_t i = 0; i < slots.size() && i < customButtons_.size(); ++i) {
        TkvMenuFlatButton& b = *customButtons_[i];
        TAction* action = settings_->FindAction(static_cast<int>(i));
        // Only a changed action resets the picture size and caption, and a hint already set is
        // kept.
        if (action != b.Action) {
            b.Action = action;
            if (action) {
                b.RepoSize = RepoSizeFor(b);
                b.Caption = " ";
                if (b.Hint.empty()) b.Hint = action->Hint;
            }
        }
        // Slots without an action, and buttons beyond the slot count, stay hidden and disabled.
        b.SetVisibleKeepingSettings(action != nullptr);
        b.SetEnabled(action != nullptr);
        anyShown = anyShown || action != nullptr;
    }
    for (std::size_t i = slots.size(); i < customButtons_.size(); ++i) {
        customButtons_[i]->SetVisibleKeepingSettings(false);
        customButtons_[i]->SetEnabled(false);
    }
    // The custom panel is hidden when no slot has an action.
    customPanel_->visibleWhenOnlySeparators_ = false;
    if (customPanel_->Visible() != anyShown) customPanel_->UpdateVisibleIgnoreSettings(anyShown);
}

void TkvMenuPanel::FitParentHeights() {
    // While the control in hand is aligned inside a panel, that panel is at least as tall.
    const int height = DefaultHeight();
    // Walks up while each control is aligned left, right or client inside a TkvPanel, raising each
    // parent to the default height; no parent is ever made shorter.
    for (TControl* c = this; c->Parent(); c = c->Parent()) {
        const TAlign a = c->Align();
        if (a != TAlign::alLeft && a != TAlign::alRight && a != TAlign::alClient) break;
        TControl* parent = c->Parent();
        if (!parent->Is<TkvPanel>()) break;
        if (parent->Height() < height) parent->SetHeight(height);
    }
}

void TkvMenuPanel::RefreshAll() {
    // Pictures come again from the actions: a button without its own repository name shows its
    // action's picture.
    for (TControl* c : GetAllControls(gacoButtonsOnly)) {
        auto* b = static_cast<TkvMenuFlatButton*>(c);
        // A button whose RepoSize is zero is left alone.
        if (b->Action && b->RepoSize != 0) b->RepoSize = RepoSizeFor(*b);
    }
    // The cached height is cleared first, because new pictures may change it.
    bufferedDefaultHeight_ = 0;
    FitParentHeights();
    SetHeight(DefaultHeight());
    Reorder();
}

}  // namespace kv
