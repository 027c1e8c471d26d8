#pragma once
// A visible, active form at the screen's left edge with a main menu panel across its top.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menupanel/kvMenuPanel.h"

namespace kv::test {

struct MenuPanelFixture : ::testing::Test {
    TCustomForm form;
    TkvMenuPanel* panel = nullptr;

    MenuPanelFixture();
    // A caption-less flat button (squared by the layout) in `parent` (the main panel by default).
    TkvMenuFlatButton* Button(const std::string& name, int order, TkvMenuPanel* parent = nullptr);
    TkvSpaceBar* Spacer(const std::string& name, int order, TkvMenuPanel* parent = nullptr);
    TkvMenuPanel* Nested(const std::string& name, int order);
    // Ends the loading, sets the form's width and lays the panel out.
    void LayOut(int width);
    static std::vector<std::string> Names(const std::vector<TControl*>& controls);
    // The lines of the shared control pop-up built from `controls` as the user reads them, top to
    // bottom: captions, "-" for separators.
    static std::vector<std::string> PopupLines(const std::vector<TControl*>& controls);
    // The visible left side ends before the right side starts.
    ::testing::AssertionResult LeftSideClearOfRightSide();
};

}  // namespace kv::test
