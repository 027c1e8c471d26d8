/*
 * Keeps a two-list chooser's state: chosen_ in the user's order, available_ sorted by TextBefore,
 * and one selected index per list (-1 for none). Each move works on the selected index and updates
 * both lists and both selections together. Changed fires OnChange only after something actually
 * moved. DoubleClick and Drop first select the item that was pointed at and then reuse the button
 * moves, so the minimum rule applies to them as well.
 */
#include "ui/controls/ChooseInOrder.h"

#include <algorithm>

#include "platform/core/TextCase.h"
#include "ui/messages/Komunikaty.h"

namespace kv {
namespace {

// Strict less-than, so equal texts compare as equivalent; stable_sort and upper_bound below rely
// on this ordering.
bool TextBefore(const TChooseItem& a, const TChooseItem& b) { return platform::AnsiCompareText(a.Text, b.Text) < 0; }

// Rejects -1 as well, so an unset selection never reaches vector indexing.
bool Inside(const std::vector<TChooseItem>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void TChooseInOrder::SetItems(std::vector<TChooseItem> chosen, std::vector<TChooseItem> available) {
    chosen_ = std::move(chosen);
    available_ = std::move(available);
    // Stable, so items with equal text keep the caller's order.
    std::stable_sort(available_.begin(), available_.end(), TextBefore);
    chosenIndex_ = -1;
    availableIndex_ = -1;
    Changed();
}

void TChooseInOrder::Select(TChooseList list, int index) {
    if (list == TChooseList::clChosen)
        chosenIndex_ = Inside(chosen_, index) ? index : -1;
    else
        availableIndex_ = Inside(available_, index) ? index : -1;
}

bool TChooseInOrder::MoveToChosen() {
    if (!Inside(available_, availableIndex_)) return false;
    chosen_.push_back(available_[availableIndex_]);
    available_.erase(available_.begin() + availableIndex_);
    availableIndex_ = -1;
    chosenIndex_ = static_cast<int>(chosen_.size()) - 1;
    Changed();
    return true;
}

bool TChooseInOrder::MayShrinkChosen() const {
    // With Minimum 2, a list of 3 chosen items lets the move through; with 2 items the move is
    // refused and the message is shown.
    if (Minimum < 1 || static_cast<int>(chosen_.size()) > Minimum) return true;
    KomInf("W wybranych nie może się znaleźć mniej niż " + std::to_string(Minimum) + " element", 100);
    return false;
}

bool TChooseInOrder::MoveToAvailable() {
    if (!Inside(chosen_, chosenIndex_) || !MayShrinkChosen()) return false;
    // Copied before erase, which would invalidate a reference into chosen_.
    const TChooseItem item = chosen_[chosenIndex_];
    chosen_.erase(chosen_.begin() + chosenIndex_);
    chosenIndex_ = -1;
    // After the equal texts already there, so that equal texts keep their arrival order.
    const auto place = std::upper_bound(available_.begin(), available_.end(), item, TextBefore);
    // The index is taken before insert, because insert invalidates place.
    availableIndex_ = static_cast<int>(place - available_.begin());
    available_.insert(place, item);
    Changed();
    return true;
}

bool TChooseInOrder::MoveDown() {
    // The second check refuses the last item, which has no place below it.
    if (!Inside(chosen_, chosenIndex_) || !Inside(chosen_, chosenIndex_ + 1)) return false;
    std::swap(chosen_[chosenIndex_], chosen_[chosenIndex_ + 1]);
    ++chosenIndex_;
    Changed();
    return true;
}

bool TChooseInOrder::MoveUp() {
    if (!Inside(chosen_, chosenIndex_) || chosenIndex_ == 0) return false;
    std::swap(chosen_[chosenIndex_], chosen_[chosenIndex_ - 1]);
    --chosenIndex_;
    Changed();
    return true;
}

bool TChooseInOrder::DoubleClick(TChooseList list, int index) {
    if (!Inside(list == TChooseList::clChosen ? chosen_ : available_, index)) return false;
    Select(list, index);
    return list == TChooseList::clChosen ? MoveToAvailable() : MoveToChosen();
}

bool TChooseInOrder::Drop(TChooseList from, int index, TChooseList to, int target) {
    if (from != to) return DoubleClick(from, index);
    // Reordering inside the available list is refused, since that list stays sorted.
    if (from != TChooseList::clChosen || !Inside(chosen_, index)) return false;
    const int last = static_cast<int>(chosen_.size()) - 1;
    const int place = Inside(chosen_, target) ? target : last;
    if (place == index) return false;
    const TChooseItem item = chosen_[index];
    chosen_.erase(chosen_.begin() + index);
    // With four items, index 1 and target -1: place is 3, three items remain after erase, so
    // inserting at 3 puts the item last.
    chosen_.insert(chosen_.begin() + place, item);
    chosenIndex_ = place;
    Changed();
    return true;
}

void TChooseInOrder::Changed() {
    if (OnChange) OnChange();
}

}  // namespace kv
