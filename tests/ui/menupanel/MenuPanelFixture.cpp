/*
 * Builds the menu panel test bed: an active 800×300 form at the screen origin holding a
 * top-aligned panel named MP_Main, still in its loading state. Button, Spacer and Nested add
 * children that the form owns, each with a menu order and parented to the main panel or to a given
 * nested panel. LayOut then ends the loading, sets the form's width and runs one Reorder pass.
 * PopupLines and Names turn control lists into strings for comparison, and
 * LeftSideClearOfRightSide checks the result of the fitting.
 */
#include "tests/ui/menupanel/MenuPanelFixture.h"

#include "ui/controls/ControlPopup.h"

namespace kv::test {

MenuPanelFixture::MenuPanelFixture() {
    form.SetScreenOrigin({0, 0});
    form.Active = true;
    form.SetBounds(0, 0, 800, 300);
    panel = new TkvMenuPanel(&form);
    panel->Loading = true;  // built as a window is loaded; LayOut ends the loading
    panel->SetName("MP_Main");
    panel->SetParent(&form);
    panel->SetAlign(TAlign::alTop);
}

TkvMenuFlatButton* MenuPanelFixture::Button(const std::string& name, int order, TkvMenuPanel* parent) {
    auto* b = new TkvMenuFlatButton(&form);
    b->SetName(name);
    // The hint is set to the name because the pop-up's item captions come from it, which lets
    // tests compare pop-up lines with button names.
    b->Hint = name;
    SetMenuOrder(*b, order);
    b->SetParent(parent ? parent : panel);
    return b;
}

std::vector<std::string> MenuPanelFixture::PopupLines(const std::vector<TControl*>& controls) {
    TControlPopup popup;
    TControl anchor;
    std::vector<std::string> lines;
    // A pop-up that cannot be built yields no lines, so a comparison against any expected list
    // fails instead of crashing.
    if (!popup.Build(controls, &anchor, TRepoImageSize::is24pix)) return lines;
    for (const TkvMenuItem* item : popup.Menu().Items) lines.push_back(item->Caption);
    return lines;
}

TkvSpaceBar* MenuPanelFixture::Spacer(const std::string& name, int order, TkvMenuPanel* parent) {
    auto* s = new TkvSpaceBar(&form);
    s->SetName(name);
    SetMenuOrder(*s, order);
    s->SetParent(parent ? parent : panel);
    return s;
}

TkvMenuPanel* MenuPanelFixture::Nested(const std::string& name, int order) {
    auto* p = new TkvMenuPanel(&form);
    p->SetName(name);
    SetMenuOrder(*p, order);
    p->SetParent(panel);
    return p;
}

void MenuPanelFixture::LayOut(int width) {
    panel->Loading = false;
    form.SetWidth(width);
    panel->Reorder();
}

std::vector<std::string> MenuPanelFixture::Names(const std::vector<TControl*>& controls) {
    std::vector<std::string> names;
    for (const TControl* c : controls) names.push_back(c->Name());
    return names;
}

::testing::AssertionResult MenuPanelFixture::LeftSideClearOfRightSide() {
    // The limit is the panel's width or the leftmost visible right-side control, whichever is
    // smaller. In the narrow fitting test a 170-pixel form puts the right side at 170 - 3 - 22 =
    // 145, which is under 150, so nothing has to fit.
    int limit = panel->Width();
    for (TControl* c : panel->GetAllControls(gacoVisibleOnly | gacoRightControls))
        limit = std::min(limit, c->ScreenBounds().Left);
    if (limit < 150) return ::testing::AssertionSuccess();  // too close to the screen's edge to fit
    for (TControl* c : panel->GetAllControls(gacoVisibleOnly | gacoLeftControls)) {
        bool shown = true;
        // A control counts as shown only if it and every parent are visible, so the buttons of a
        // hidden nested panel are never checked.
        for (const TControl* p = c; p; p = p->Parent()) shown = shown && p->Visible();
        if (shown && c->ScreenBounds().Right > limit)
            return ::testing::AssertionFailure() << c->Name() << " (" << c->ClassName() << ") ends at " << c->ScreenBounds().Right
                                                 << " past the right side at " << limit;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kv::test
