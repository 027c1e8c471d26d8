// The store of the user's control choices in the registry stand-in: round trips per window
// class, the settings dialog's save, and damaged stores that give the designed state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Registry.h"
#include "tests/diagnostics/RecordingLogger.h"
#include "tests/platform/core/EnvGuard.h"
#include "tests/platform/core/TempDir.h"
#include "tests/ui/menupanel/MenuPanelFixture.h"
#include "ui/menupanel/ControlSettingsStore.h"
#include "ui/menupanel/kvMenuPanelSettings.h"

namespace kv::test {
namespace {

// Reads the file as raw bytes so a test can compare the store byte for byte with what it wrote,
// embedded NUL bytes included.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each test gets a fresh registry file in its own temp folder. "right" has a negative order, the
// form these tests use for right-side buttons.
struct Store : MenuPanelFixture {
    platform::test::TempDir dir;
    platform::test::EnvGuard env;
    // This initializer uses dir, so it works only because dir is declared first and members are
    // built in declaration order.
    std::string file = dir.File("registry.json");
    TAction print{&form};

    Store() {
        env.Set("KV_REGISTRY_FILE", file);
        print.SetName("A_Print");
        Button("b1", 1);
        Button("b2", 2);
        Button("b3", 3);
        Button("right", -5);
    }
    // The static_cast assumes the name belongs to a menu button; asking for a spacer's name would
    // give a wrong pointer.
    TkvMenuFlatButton* B(const std::string& name) { return static_cast<TkvMenuFlatButton*>(form.FindComponent(name)); }
    // The value as the registry holds it, read past the store.
    static std::string Stored(const std::string& formClass, const std::string& control, const std::string& value) {
        platform::TRegistry registry;
        // A key that cannot be opened gives "<no key>", which keeps a missing key apart from an
        // empty stored value.
        if (!registry.OpenKeyReadOnly(std::string(TControlSettingsStore::kRootKey) + "\\" + formClass + "\\" + control))
            return "<no key>";
        return registry.ReadString(value);
    }
};

TEST_F(Store, APanelsChoicesComeBackPerWindowClass) {
    LayOut(800);
    B("b2")->SetVisible(false);
    B("b2")->InSettingsVisible = true;  // the user's choice, as the settings dialog leaves it
    panel->Settings().SetCustomActionsText("A_Print;");
    TControlSettingsStore store("TfFaktury");
    // ASSERT stops the test here, so the reads below never run against a save that failed.
    ASSERT_TRUE(store.SaveMenuPanel(*panel));
    // The stored value is one name=0/1 pair per button joined by CRLF; b2 is stored as 0 because
    // it was hidden above.
    EXPECT_EQ(Stored("TfFaktury", "MP_Main", "UserButtonsVisible"), "b1=1\r\nb2=0\r\nb3=1\r\nright=1");
    EXPECT_EQ(Stored("TfFaktury", "MP_Main", "CustomActions"), "A_Print;");

    // A new window of the class is built with every button shown and no slots.
    B("b2")->SetVisible(true);
    panel->Settings().SetCustomActionsText("");
    // RestoreWindow is given the whole form and still reaches MP_Main, since the key is named
    // after the panel.
    store.RestoreWindow(form);
    EXPECT_FALSE(B("b2")->Visible());
    EXPECT_TRUE(B("b1")->Visible());
    EXPECT_EQ(panel->Settings().CustomActionsText(), "A_Print;");

    // Another class has nothing stored: its panel keeps the designed state.
    B("b2")->SetVisible(true);
    TControlSettingsStore other("TfKontrahenci");
    // Nothing stored under a class is not a failure: the restore returns true and changes nothing.
    EXPECT_TRUE(other.RestoreMenuPanel(*panel));
    EXPECT_TRUE(B("b2")->Visible());
}

TEST_F(Store, TheSettingsDialogsSaveStoresTheChoices) {
    panel->SetShowSettingsButton(true);
    LayOut(800);
    // Restoring for TfFaktury comes before the click, and the save that the click triggers is then
    // read back under TfFaktury\MP_Main.
    TControlSettingsStore("TfFaktury").RestoreWindow(form);
    panel->ShowSettings = [](TkvMenuPanel& p) {
        TkvMenuPanelSettings& s = p.Settings();
        s.Prepare();
        for (TMPS_CheckBox& box : s.CheckBoxes())
            if (box.Button->Name() == "b3") box.Checked = false;
        return s.Save();
    };
    panel->SettingsButton()->Click();
    EXPECT_EQ(Stored("TfFaktury", "MP_Main", "UserButtonsVisible"), "b1=1\r\nb2=1\r\nb3=0\r\nright=1");
}

TEST_F(Store, ColumnWidthsRoundTripAndBadStoredWidthsChangeNothing) {
    TControlSettingsStore store("TfFaktury");
    // Widths are stored as one string with ';' between the numbers.
    ASSERT_TRUE(store.SaveColWidths("G_Pozycje", {64, 120, 33}));
    EXPECT_EQ(Stored("TfFaktury", "G_Pozycje", "ColWidths"), "64;120;33");
    std::vector<int> widths{10, 10, 10};
    EXPECT_TRUE(store.RestoreColWidths("G_Pozycje", widths));
    EXPECT_EQ(widths, (std::vector<int>{64, 120, 33}));

    {
        platform::TRegistry registry;
        // The braces close this TRegistry before the store reads the damaged value.
        ASSERT_TRUE(registry.OpenKey(std::string(TControlSettingsStore::kRootKey) + "\\TfFaktury\\G_Pozycje", true));
        registry.WriteString("ColWidths", "64;szeroka;33");
    }
    RecordingLogger log;
    widths = {10, 10, 10};
    // A single unreadable entry rejects the whole list: widths keep their old values and exactly
    // one warning is logged at level 200.
    EXPECT_FALSE(store.RestoreColWidths("G_Pozycje", widths));
    EXPECT_EQ(widths, (std::vector<int>{10, 10, 10}));
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Lines()[0].second, 200);
}

TEST_F(Store, ADamagedStoreGivesTheDesignedStateALoggedWarningAndIsNotWrittenOver) {
    LayOut(800);
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {
        {"not JSON", "{\"keys\": {\"Software\": "},
        {"not an object", "[1, 2, 3]"},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(file, std::ios::binary) << c.contents; }
        RecordingLogger log;
        TControlSettingsStore store("TfFaktury");
        // b2 is shown again on every pass because the end of the previous pass hid it.
        B("b2")->SetVisible(true);
        EXPECT_FALSE(store.RestoreMenuPanel(*panel));
        EXPECT_TRUE(B("b2")->Visible());
        std::vector<int> widths{5, 6};
        EXPECT_FALSE(store.RestoreColWidths("G_Pozycje", widths));
        EXPECT_EQ(widths, (std::vector<int>{5, 6}));

        // Hiding b2 gives the save something to write, yet the file must still hold the damaged
        // contents unchanged.
        B("b2")->SetVisible(false);
        EXPECT_FALSE(store.SaveMenuPanel(*panel));
        EXPECT_FALSE(store.SaveColWidths("G_Pozycje", {1, 2}));
        EXPECT_EQ(FileText(file), c.contents);
        // The four failed calls give four warnings, and rfind with position 0 checks that each
        // line starts with the level prefix.
        ASSERT_EQ(log.Count(), 4u);
        for (const auto& [text, level] : log.Lines()) {
            EXPECT_EQ(level, 200);
            EXPECT_EQ(text.rfind("[LV200] ", 0), 0u) << text;
        }
    }
}

TEST_F(Store, AStoreThatIsAFolderIsUnreadableAndStaysAsItIs) {
    // A folder sits where the store file should be, so reading and writing both fail and the
    // folder is left in place.
    std::filesystem::create_directory(file);
    RecordingLogger log;
    TControlSettingsStore store("TfFaktury");
    EXPECT_FALSE(store.RestoreMenuPanel(*panel));
    EXPECT_FALSE(store.SaveMenuPanel(*panel));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(log.Contains("[LV200] "));
}

}  // namespace
}  // namespace kv::test
