// The dialog object's methods reach the entry point of the same name: each method asks with the
// form its entry point prepares and gives back what the operator chose.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "ui/input/CzytajCos.h"

namespace kv {
namespace {

// Records the dialog as shown and confirms it unchanged.
class RecordingPresenter : public ICzytajCosPresenter {
public:
    TfCzytajCos seen;
    // Shows and activates the dialog, then copies it, so the copy includes whatever activation
    // changed, and then presses OK so every method call returns true.
    void ShowModal(TfCzytajCos& dialog) override {
        dialog.FormShow(60, 40);
        dialog.FormActivate();
        seen = dialog;
        dialog.BitBtn1Click();
    }
};

// One row per method: the call, and the form kind, show mode, key handler and prompt split the
// dialog is expected to carry.
struct MethodCase {
    const char* name;
    std::function<bool(const TfCzytajCos&)> call;
    TCzytajCosRodzaj rodzaj;
    TCzytajCosShow show;
    bool keyHandler;
    bool splitPrompt;  // the long prompt went on two lines
};

TEST(CzytajCosMetody, EachMethodAsksWithItsOwnForm) {
    auto presenter = std::make_shared<RecordingPresenter>();
    SetCzytajCosPresenter(presenter);
    // Over 100 characters with a "1": only the plain text entries split it.
    const std::string prompt = std::string(101, 'p') + " 1 dalej";
    std::string text = "abc";
    std::int32_t number = 2;
    platform::Currency amount = platform::Currency::FromInt(5);
    platform::TDateTime time = 0.25;
    platform::TStringList items;
    items.Add("a");
    platform::TStringList checked;
    // A handler that does nothing, passed only to see it installed as the dialog's OnKeyDown.
    const TCzytajCosKeyDown handler = [](TfCzytajCos&, int&, unsigned) {};
    const MethodCase cases[] = {
        {"CzytajCos", [&](const TfCzytajCos& f) { return f.CzytajCos(prompt, text, 10, false, false); },
         TCzytajCosRodzaj::Tekst, TCzytajCosShow::ClassSettings, false, true},
        {"CzytajCosServer", [&](const TfCzytajCos& f) { return f.CzytajCosServer(prompt, text, 10, false, false); },
         TCzytajCosRodzaj::Tekst, TCzytajCosShow::IgnoreShowOff, false, false},
        {"CzytajCosStringEvent",
         [&](const TfCzytajCos& f) { return f.CzytajCosStringEvent(prompt, text, 10, false, handler); },
         TCzytajCosRodzaj::Tekst, TCzytajCosShow::ClassSettings, true, true},
        {"CzytajCosInteger", [&](const TfCzytajCos& f) { return f.CzytajCosInteger(prompt, number, 1, 9, false); },
         TCzytajCosRodzaj::Liczba, TCzytajCosShow::ClassSettings, false, false},
        {"CzytajCosCurrency",
         [&](const TfCzytajCos& f) {
             return f.CzytajCosCurrency(prompt, amount, {}, {}, 2, tzmm_Dodatnie, false, false);
         },
         TCzytajCosRodzaj::Kwota, TCzytajCosShow::ClassSettings, false, false},
        {"CzytajCzas", [&](const TfCzytajCos& f) { return f.CzytajCzas(prompt, time, 0, 0); },
         TCzytajCosRodzaj::Czas, TCzytajCosShow::ClassSettings, false, false},
        {"CzytajCzas1", [&](const TfCzytajCos& f) { return f.CzytajCzas1(prompt, time, 0, 0); },
         TCzytajCosRodzaj::Godziny, TCzytajCosShow::ClassSettings, false, false},
        {"CzytajCosZCombo",
         [&](const TfCzytajCos& f) { return f.CzytajCosZCombo(prompt, number, platform::VarArrayOf({"x", "y"})); },
         TCzytajCosRodzaj::Lista, TCzytajCosShow::ClassSettings, false, false},
        {"CzytajCosZComboLiczbaCalkowita",
         [&](const TfCzytajCos& f) { return f.CzytajCosZComboLiczbaCalkowita(prompt, number, 1, 3); },
         TCzytajCosRodzaj::Lista, TCzytajCosShow::ClassSettings, false, false},
        {"CzytajCosCheckBoxList",
         [&](const TfCzytajCos& f) { return f.CzytajCosCheckBoxList(prompt, items, checked); },
         TCzytajCosRodzaj::Zaznaczenia, TCzytajCosShow::ClassSettings, false, false},
    };
    // Every method is called on a const object.
    const TfCzytajCos asker;
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.call(asker));
        const TfCzytajCos& d = presenter->seen;
        EXPECT_EQ(d.Rodzaj, c.rodzaj);
        EXPECT_EQ(d.Show, c.show);
        // Only CzytajCosStringEvent installs a key handler.
        EXPECT_EQ(static_cast<bool>(d.OnKeyDown), c.keyHandler);
        EXPECT_EQ(d.Label2Visible, c.splitPrompt);
    }
    // What came back: the last list choice, the time edit's value, the check list.
    EXPECT_EQ(number, 1);
    EXPECT_NEAR(time, 0.25, 1e-9);
    // No entry was ticked, so the confirmed check list comes back empty.
    EXPECT_EQ(checked.Count(), 0);
    // The recording presenter is removed so it does not answer dialogs outside this test.
    SetCzytajCosPresenter(nullptr);
}

}  // namespace
}  // namespace kv
