// The date form of the input dialog without windows: the bounds as the entry point sets them, the
// layout, OK through the date edit's leaving check, and the console form that asks again after a
// refused date and cancels at the end of input. Expected dates come from the platform's calendar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/DateTime.h"
#include "ui/input/CzytajDate.h"
#include "ui/input/CzytajDateConsole.h"

namespace kv {
namespace {

using platform::EncodeDate;
using platform::TDateTime;

// Runs `act` on the dialog once shown; the form's layout and activation run first.
class RecordingPresenter : public ICzytajDatePresenter {
public:
    explicit RecordingPresenter(std::function<void(TfCzytajDate&)> act) : act_(std::move(act)) {}
    void ShowModal(TfCzytajDate& dialog) override {
        dialog.FormShow(60);
        dialog.FormActivate();
        act_(dialog);
    }

private:
    std::function<void(TfCzytajDate&)> act_;
};

// Installs a presenter for one test and puts the default back, also when the test fails.
class CzytajDateTest : public ::testing::Test {
protected:
    void Use(std::shared_ptr<ICzytajDatePresenter> presenter) { SetCzytajDatePresenter(std::move(presenter)); }
    void UseConsole(const std::string& input) {
        in.str(input);
        Use(std::make_shared<TCzytajDateConsolePresenter>(in, out));
    }
    void TearDown() override {
        SetCzytajDatePresenter(nullptr);
        CzytajCosOnActivate = nullptr;
    }
    std::istringstream in;
    std::ostringstream out;
};

TEST_F(CzytajDateTest, LayoutBoundsAndActivation) {
    int activations = 0;
    CzytajCosOnActivate = [&](TfCzytajCos& sender) {
        ++activations;
        EXPECT_EQ(sender.Label1, "Data dokumentu:");
    };
    Use(std::make_shared<RecordingPresenter>([](TfCzytajDate& d) {
        EXPECT_EQ(d.Form.Edit.Left, 10 + 60 + 10);  // right of the prompt
        EXPECT_EQ(d.Form.Edit.Top, 10);
        EXPECT_EQ(d.Form.Edit.Width, 113);
        EXPECT_EQ(d.Form.ClientWidth, 80 + 113 + 15);
        EXPECT_EQ(d.Form.BitBtn2.Left, d.Form.ClientWidth - 85);
        EXPECT_TRUE(d.Date.Focused());
        EXPECT_TRUE(d.Date.CheckMinDate);
        EXPECT_TRUE(d.Date.CheckMaxDate);
        EXPECT_EQ(d.Date.Text(), "05-03-2024");
        d.BitBtn1Click();
    }));
    TDateTime value = EncodeDate(2024, 3, 5);
    EXPECT_TRUE(kvCzytajCos("Data dokumentu:", value, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)));
    EXPECT_EQ(value, EncodeDate(2024, 3, 5));
    EXPECT_EQ(activations, 1);
}

TEST_F(CzytajDateTest, AZeroDateShowsAnEmptyFieldAndCrossedBoundsDropTheMaximum) {
    Use(std::make_shared<RecordingPresenter>([](TfCzytajDate& d) {
        EXPECT_TRUE(d.Date.IsEmpty());  // not raised to MinDate
        EXPECT_TRUE(d.Date.CheckMinDate);
        EXPECT_FALSE(d.Date.CheckMaxDate);  // MaxDate before MinDate
        d.Date.Paste("01-01-2030");
        d.BitBtn1Click();
    }));
    TDateTime value = 0;
    EXPECT_TRUE(kvCzytajCos("Data:", value, EncodeDate(2024, 1, 1), EncodeDate(2023, 1, 1)));
    EXPECT_EQ(value, EncodeDate(2030, 1, 1));
    // The dialog object's method asks the same way.
    value = 0;
    EXPECT_TRUE(TfCzytajCos().CzytajCos("Data:", value, EncodeDate(2024, 1, 1), EncodeDate(2023, 1, 1)));
    EXPECT_EQ(value, EncodeDate(2030, 1, 1));
}

TEST_F(CzytajDateTest, ARefusedDateKeepsTheDialogOpenAndCancelKeepsTheValue) {
    Use(std::make_shared<RecordingPresenter>([](TfCzytajDate& d) {
        d.Date.SelectAll();
        d.Date.Paste("31022023");
        d.BitBtn1Click();
        EXPECT_EQ(d.Fault, TDateFault::NotADate);
        EXPECT_EQ(d.Form.ModalResult, TCzytajCosResult::None);
        EXPECT_TRUE(d.Date.Focused());
        EXPECT_EQ(d.Date.SelStart(), 0);  // the day selected
        EXPECT_EQ(d.Date.SelLength(), 2);
        d.BitBtn2Click();
    }));
    TDateTime value = EncodeDate(2020, 6, 6);
    EXPECT_FALSE(kvCzytajCos("Data:", value, 0, 0));
    EXPECT_EQ(value, EncodeDate(2020, 6, 6));
}

TEST_F(CzytajDateTest, TheConsoleAsksAgainAfterARefusedDate) {
    UseConsole("31-02-2023\nabc\n01-03-2023\n");
    TDateTime value = 0;
    EXPECT_TRUE(kvCzytajCos("Data:", value, 0, 0));
    EXPECT_EQ(value, EncodeDate(2023, 3, 1));
    EXPECT_NE(out.str().find("Data: [31-02-2023]"), std::string::npos) << out.str();
}

TEST_F(CzytajDateTest, TheConsoleShowsTheBoundAfterAnOutOfRangeDate) {
    UseConsole("05-01-2024\n\n");
    TDateTime value = EncodeDate(2024, 1, 15);
    EXPECT_TRUE(kvCzytajCos("Data:", value, EncodeDate(2024, 1, 10), EncodeDate(2024, 1, 20)));
    EXPECT_EQ(value, EncodeDate(2024, 1, 10));
    EXPECT_NE(out.str().find("Data: [15-01-2024]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Data: [10-01-2024]"), std::string::npos) << out.str();
}

TEST_F(CzytajDateTest, EndOfInputIsCancel) {
    UseConsole("31-02-2023\n");
    TDateTime value = EncodeDate(2024, 1, 15);
    EXPECT_FALSE(kvCzytajCos("Data:", value, 0, 0));
    EXPECT_EQ(value, EncodeDate(2024, 1, 15));
}

}  // namespace
}  // namespace kv
