/*
 * Measures a main menu panel in screen coordinates and hides or shows its left-side controls so
 * they end before the right side begins. Limit finds the right side's left edge. Extent finds the
 * left side's right edge, plus the room taken by the hidden-buttons panel and the panel's hidden
 * separators. Both fit methods hide right-most candidates until the extent fits the limit;
 * ShowBack then returns the most recently hidden controls while each still fits. All hiding and
 * showing goes through the panel's AutoHide and AutoShow, which keep its list of auto-hidden
 * controls.
 */
#include "ui/menupanel/MenuFitting.h"

#include <algorithm>

namespace kv {
namespace {

// Below this limit the panel counts as too narrow, and no fitting runs at all.
constexpr int kMinimumLimit = 150;

struct TCandidate {
    int Right = 0;
    TControl* Control = nullptr;
};

// A non-negative MenuOrder puts a control on the left side; negative orders belong to the right
// side.
bool IsLeftSideChild(const TControl& child) { return MenuOrderOf(child) >= 0; }

// Visible aligned controls that are no panels (spacers count), panels searched inside, in
// child order.
void CollectCandidates(const TControl& container, const TControl* skip, std::vector<TCandidate>& out) {
    for (TControl* child : container.Children()) {
        if (!child->Visible() || child == skip) continue;
        if (child->Is<TkvPanel>() && !child->Is<TkvSpaceBar>()) {
            CollectCandidates(*child, skip, out);
            continue;
        }
        if (child->Align() == TAlign::alNone) continue;
        // The right margin is added only when the control aligns with margins, so the edge is
        // where the next control could start.
        const int right = child->ScreenBounds().Right + (child->AlignWithMargins ? child->Margins.Right : 0);
        out.push_back({right, child});
    }
}

std::vector<TCandidate> LeftCandidates(TkvMenuPanel& main) {
    std::vector<TCandidate> out;
    // The hidden-buttons button's own panel is skipped here because ExtentAddition counts its
    // children's widths separately.
    const TControl* skip = main.ShowAutoHiddenButton() ? main.ShowAutoHiddenButton()->Parent() : nullptr;
    for (TControl* child : main.Children()) {
        if (!child->Visible() || child == skip || !IsLeftSideChild(*child)) continue;
        if (child->Is<TkvPanel>() && !child->Is<TkvSpaceBar>()) {
            CollectCandidates(*child, skip, out);
            continue;
        }
        if (child->Align() == TAlign::alNone) continue;
        const int right = child->ScreenBounds().Right + (child->AlignWithMargins ? child->Margins.Right : 0);
        out.push_back({right, child});
    }
    return out;
}

// What the extent adds beyond the right-most edge: the hidden-buttons button while it shows and
// the hidden separators of the left side.
int ExtentAddition(TkvMenuPanel& main) {
    int add = 0;
    // The hidden-buttons panel comes after the left side: its button and its spacer.
    if (TControl* button = main.ShowAutoHiddenButton(); button && button->Visible() && button->Parent() &&
                                                       button->Parent()->Visible())
        for (const TControl* c : button->Parent()->Children())
            if (c->Visible()) add += c->Width();
    for (TControl* separator : main.AutomaticlyHiddenSeparators()) {
        // Climbs to the main panel's direct child that holds the separator, whose MenuOrder
        // decides the separator's side.
        const TControl* top = separator;
        while (top->Parent() && top->Parent() != &main) top = top->Parent();
        // A separator the panel hid beside another separator still reserves its width on the left
        // side.
        if (IsLeftSideChild(*top)) add += separator->Width();
    }
    return add;
}

int EmptyExtent(TkvMenuPanel& main) {
    const auto& hidden = main.AutomaticlyHiddenControls();
    // With controls auto-hidden and no candidate left, the extent starts at the left edge of the
    // last hidden one's parent. With nothing hidden, a main panel whose left edge is 10 gives 7.
    if (!hidden.empty() && hidden.back()->Parent()) return hidden.back()->Parent()->ScreenBounds().Left;
    return main.ScreenBounds().Left - 3;
}

}  // namespace

bool TMenuFitting::Limit(TkvMenuPanel& main, int& limit) {
    bool found = false;
    for (TControl* child : main.Children()) {
        if (!child->Visible() || IsLeftSideChild(*child)) continue;
        const int left = child->ScreenBounds().Left + (child->AlignWithMargins ? child->Margins.Left : 0);
        // The smallest left edge wins: right-side children at 600 and 540 give a limit of 540.
        if (!found || left < limit) limit = left;
        found = true;
    }
    return found;
}

int TMenuFitting::Extent(TkvMenuPanel& main, TControl*& rightmost) {
    rightmost = nullptr;
    int extent = 0;
    // Ties keep the first control found, because only a strictly larger edge replaces it.
    for (const TCandidate& c : LeftCandidates(main))
        if (!rightmost || c.Right > extent) {
            extent = c.Right;
            rightmost = c.Control;
        }
    if (!rightmost) return EmptyExtent(main) + ExtentAddition(main);
    return extent + ExtentAddition(main);
}

bool TMenuFitting::ShowBack(TkvMenuPanel& main) {
    bool changed = false;
    for (;;) {
        int limit = 0;
        // Each round takes the most recently hidden control, so controls come back in the reverse
        // order of their hiding.
        if (!Limit(main, limit) || limit < kMinimumLimit) return changed;
        if (main.AutomaticlyHiddenControls().empty()) return changed;
        TControl* rightmost = nullptr;
        const int extent = Extent(main, rightmost);
        if (extent > limit) return changed;
        TControl* last = main.AutomaticlyHiddenControls().back();
        const int width = last->Width() + (last->AlignWithMargins ? last->Margins.Left + last->Margins.Right : 0);
        // The control must fit with room to spare: extent 400, width 32 and limit 432 keep it
        // hidden, since 432 is not below 432.
        if (extent + width >= limit) return changed;
        main.AutoShow(*last);
        // The extent is measured again after showing, because showing changes the layout that
        // Extent reads. If it no longer fits, the control is hidden again and the loop ends.
        if (Extent(main, rightmost) >= limit) {
            main.AutoHide(*last);
            return changed;
        }
        changed = true;
    }
}

bool TMenuFitting::FitStepByStep(TkvMenuPanel& main) {
    bool changed = false;
    for (;;) {
        int limit = 0;
        if (!Limit(main, limit) || limit < kMinimumLimit) return changed;
        TControl* rightmost = nullptr;
        const int extent = Extent(main, rightmost);
        // Each round hides only the current right-most control and then measures again, so the
        // loop runs once per hidden control.
        if (extent <= limit) break;
        // Stops when no visible right-most control is left to hide, so the loop cannot spin
        // forever.
        if (!rightmost || !rightmost->Visible()) return changed;
        main.AutoHide(*rightmost);
        changed = true;
    }
    // ShowBack runs after hiding too, so a control hidden one step too many comes back.
    return ShowBack(main) || changed;
}

bool TMenuFitting::FitOnePass(TkvMenuPanel& main) {
    bool changed = false;
    for (bool again = true; again;) {
        again = false;
        int limit = 0;
        if (!Limit(main, limit) || limit < kMinimumLimit) return changed;
        std::vector<TCandidate> candidates = LeftCandidates(main);
        // Largest edge first; among equal edges the first met, as the step-by-step search takes it.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const TCandidate& a, const TCandidate& b) { return a.Right > b.Right; });
        const TControl* button = main.ShowAutoHiddenButton();
        const bool buttonShown = button && button->Visible();
        {
            // Hiding the right-most control moves none of the others: the positions are read
            // once and the alignment runs after the pass.
            TAlignSuspension suspension(main);
            const int addition = ExtentAddition(main);
            for (const TCandidate& c : candidates) {
                // The list is sorted from the largest edge down, so once one edge plus the fixed
                // addition fits, every later one fits too.
                if (c.Right + addition <= limit) break;
                main.AutoHide(*c.Control);
                changed = true;
                const TControl* nowButton = main.ShowAutoHiddenButton();
                // If the button's visibility now differs from its state at the start of the pass,
                // the pass ends early.
                if (nowButton && nowButton->Visible() != buttonShown) {
                    again = true;  // the button's width joins the extent: measure again
                    break;
                }
            }
        }
        if (again) continue;
        TControl* rightmost = nullptr;
        int extent = Extent(main, rightmost);
        // Re-checks with a fresh Extent; with no visible right-most control left, nothing more can
        // be hidden.
        if (extent > limit && (!rightmost || !rightmost->Visible())) return changed;
        if (extent > limit) again = true;  // every candidate gone and the extent still beyond
    }
    return ShowBack(main) || changed;
}

}  // namespace kv
