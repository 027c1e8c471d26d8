#pragma once
// TControlPopup: the pop-up menu built from a list of controls, shared by every window (the
// menu panel's hidden-buttons and "Menu" pop-ups use it). It lists the controls from the last
// to the first: a speed button becomes a menu item running its action (or its click handler
// when it has none) with its caption, repository picture and own pop-up menu below it; a
// spacer becomes a separator. Without controls or without an anchor nothing is shown. A Qt
// binding (qt/ControlPopupMenu.h) shows the built menu.

#include <memory>
#include <vector>

#include "ui/controls/Control.h"
#include "ui/controls/kvContainers.h"
#include "ui/images/RepoTypes.h"

namespace kv {

class TControlPopup {
public:
    // The one shared by every window.
    static TControlPopup& Instance();

    TControlPopup();
    ~TControlPopup();
    TControlPopup(const TControlPopup&) = delete;
    TControlPopup& operator=(const TControlPopup&) = delete;

    // Builds the menu anew for the controls, anchored to `anchor`, whose screen asks for
    // pictures of `anchorSize` (24 pixels for isAuto). False, with an empty menu, when there is
    // nothing to show: no anchor, or no control that gives a line.
    bool Build(const std::vector<TControl*>& controls, const TControl* anchor, TRepoImageSize anchorSize);
    // Drops the built menu.
    void Clear();

    // The menu built last; its items are owned by it.
    const TkvPopupMenu& Menu() const { return *menu_; }
    const TControl* Anchor() const { return anchor_; }
    // The size of the menu's pictures: the largest one used (0 when none has a picture).
    int ImagesSize() const { return imagesSize_; }

private:
    TkvMenuItem* ItemFor(const TControl& control, int pixelSize);
    TkvMenuItem* CopyOf(const TkvMenuItem& source);

    std::unique_ptr<TkvPopupMenu> menu_;
    const TControl* anchor_ = nullptr;
    int imagesSize_ = 0;
};

}  // namespace kv
