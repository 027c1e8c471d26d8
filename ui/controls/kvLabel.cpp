/*
 * Places a label beside its featured control by the position setting; each setter places it again
 * at once.
 */
#include "ui/controls/kvCheckBox.h"
#include "ui/controls/kvControls.h"

namespace kv {

void TkvLabel::SetAAFeaturedComponent(TControl* control) {
    // Passing the label itself detaches it.
    featured_ = control == this ? nullptr : control;
    PlaceByComponent();
}

void TkvLabel::SetAAPositionByComponent(int position) {
    position_ = position;
    PlaceByComponent();
}

void TkvLabel::PlaceByComponent() {
    if (featured_ == nullptr) return;
    AutoSize = true;
    Font.Def.Name = "MS Sans Serif";
    Font.Def.Size = 8;
    SetHeight(13);
    const TControl& c = *featured_;
    switch (position_) {
        case 0: {
            Alignment = TLabelAlignment::taRightJustify;
            // Check boxes and labels keep the control's top; other controls move the label 5 down.
            const bool plain = c.Is<TkvCheckBox>() || c.Is<TkvLabel>();
            // A label 40 wide beside a control at x 100 ends up at x 55.
            SetBounds(c.Left() - Width() - 5, c.Top() + (plain ? 0 : 5), Width(), Height());
            break;
        }
        case 1:
            Alignment = TLabelAlignment::taLeftJustify;
            SetBounds(c.Left(), c.Top() - Height() - 3, Width(), Height());
            break;
        case 2:
            SetBounds(c.Left() - Width() - 5, c.Top() + (c.Height() - Height()) / 2, Width(), Height());
            break;
        // Other positions still set the font and height but leave the label where it is.
        default:
            break;
    }
}

}  // namespace kv
