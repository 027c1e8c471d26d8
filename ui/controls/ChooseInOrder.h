#pragma once
// The two-list chooser without windows (TChooseMultiplyInOrderPanel's rules): the chosen list in
// the user's order and the available list kept sorted by text (AnsiCompareText). Items move
// with the buttons, by double-click and by dragging; the chosen list never shrinks below its
// minimum, which the information box tells.

#include <functional>
#include <string>
#include <vector>

namespace kv {

struct TChooseItem {
    std::string Text;
    // The caller's object attached to the item; it travels with the item.
    const void* Object = nullptr;
};

enum class TChooseList { clChosen, clAvailable };

class TChooseInOrder {
public:
    // Replaces the lists; the available items are sorted. Nothing is selected afterwards.
    void SetItems(std::vector<TChooseItem> chosen, std::vector<TChooseItem> available);
    const std::vector<TChooseItem>& Chosen() const { return chosen_; }
    const std::vector<TChooseItem>& Available() const { return available_; }

    // The selected row of each list, -1 for none; an index outside the list selects none.
    int Selected(TChooseList list) const { return list == TChooseList::clChosen ? chosenIndex_ : availableIndex_; }
    void Select(TChooseList list, int index);

    // 0: no minimum. Otherwise moving out of the chosen list is refused while it holds no more
    // items than this.
    int Minimum = 0;

    // The buttons, each on the selected item; false when nothing moved.
    bool MoveToChosen();     // appended to the chosen list and selected there
    bool MoveToAvailable();  // inserted at its sorted place and selected there; the minimum rule
    bool MoveDown();         // one place down in the chosen list
    bool MoveUp();
    // Double-click on an item moves it to the other list.
    bool DoubleClick(TChooseList list, int index);
    // Dragging an item of `from` at `index` onto `to`: on the other list it moves there as by its
    // button; within the chosen list dropping on an item moves the dragged one to that place and
    // dropping below the last item (target -1) to the end. Nothing else moves anything.
    bool Drop(TChooseList from, int index, TChooseList to, int target);

    // Told after every move.
    std::function<void()> OnChange;

private:
    bool MayShrinkChosen() const;
    void Changed();

    std::vector<TChooseItem> chosen_;
    std::vector<TChooseItem> available_;
    int chosenIndex_ = -1;
    int availableIndex_ = -1;
};

}  // namespace kv
