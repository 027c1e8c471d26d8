#pragma once
// Rules of the controls that carry the flat frame (masked edit, date-time picker, memo, combo
// box, list boxes), without windows: where the frame applies and how many rings it has, the
// memo's colours by focus, the list box's hot item and the check list's ticked states.

#include <functional>
#include <set>

#include "platform/core/Color.h"
#include "ui/controls/kvCheckBox.h"

namespace kv {

class IKvTheme;

// Edits and list boxes carry the frame only with a single border; the other framed controls
// always.
enum class TBorderStyle { bsNone, bsSingle };
[[nodiscard]] inline bool HasFlatFrame(TBorderStyle border) { return border == TBorderStyle::bsSingle; }

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// The second ring, one pixel inside the frame in the control's own colour, is drawn on every
// framed control except a drop-down-list combo box.
[[nodiscard]] inline bool FlatFrameInnerRing(TComboBoxStyle style) { return style != TComboBoxStyle::csDropDownList; }

// The memo's colours: when loaded the unfocused background with the edit font colour; on entry
// the focused background, on exit the unfocused one again.
struct TMemoColors {
    platform::TColor Background = 0;
    platform::TColor Font = 0;
};
[[nodiscard]] TMemoColors MemoColors(const IKvTheme& theme, bool focused);

// The list box's item under the mouse: -1 when none. Every change is told to the listener with
// the new index; leaving the control makes it -1.
class THotIndex {
public:
    using TListener = std::function<void(int index)>;

    int Value() const { return value_; }
    // False when the index stays as it was (nothing is told).
    bool Set(int index);
    void MouseLeft() { Set(-1); }
    TListener OnChange;

private:
    int value_ = -1;
};

// The check list's item states. An item counts as ticked when its state is in the ticked set
// (the checked state unless the host widens it, e.g. to the greyed one).

class TTickedStates {
public:
    [[nodiscard]] bool IsTicked(TCheckBoxState state) const { return states_.contains(state); }
    void SetTickedStates(std::set<TCheckBoxState> states) { states_ = std::move(states); }
    const std::set<TCheckBoxState>& States() const { return states_; }

private:
    std::set<TCheckBoxState> states_{TCheckBoxState::cbChecked};
};

}  // namespace kv
