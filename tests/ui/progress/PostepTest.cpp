/*
 * Covers the progress model without a real window. TPanelElem is tested alone: how it scales the
 * caller's steps onto its bar, wraps past the maximum, handles a row without a bar and estimates
 * the time left. RozmiarOknaPostepu and ProstokatWiersza give the window and row geometry.
 * TZarzadcaPostep is driven through the fixture's fake presenter and clock, covering nesting,
 * EndStepItAll, throttled redraws, logging, breakable operations run from the modal loop, the stop
 * question, exceptions and calls from a second thread.
 */
#include "ui/progress/Postep.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/Exceptions.h"
#include "tests/diagnostics/RecordingLogger.h"
#include "tests/ui/progress/PostepFixture.h"

namespace kv {
namespace {

using namespace std::chrono_literals;
using test::FakeZegar;
using test::PostepTest;

// ---- one row ----

TEST(PanelElemTest, BarScalesTheCallersStepsToAtMost199) {
    // maximum, calls, bar maximum, bar position after the calls, whether the last call moved it
    const struct {
        std::int32_t max;
        int calls;
        std::int32_t barMax;
        std::int32_t barPosition;
        bool movedLast;
    } cases[] = {
        {1000, 9, 100, 0, false},   {1000, 10, 100, 1, true},  {1000, 999, 100, 99, false},
        {1000, 1000, 100, 100, true}, {150, 1, 150, 1, true},   {150, 149, 150, 149, true},
        {199, 199, 199, 199, true}, {200, 3, 100, 1, false},   {200, 4, 100, 2, true},
        {99999, 999, 100, 1, true},
    };
    // The table follows one rule. Up to 199 the bar maximum is the task's own and each call moves
    // it. Above 199 the bar has 100 ticks and moves once per max / 100 calls in integer division:
    // 1000 takes 10 calls a tick, 200 takes 2 (so 3 calls give 1), and 99999 takes 999. StepIt's
    // result tells whether that call moved the bar.
    for (const auto& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max) + ", calls " + std::to_string(c.calls));
        TPanelElem row;
        row.mCreate("Liczenie", c.max, false, TPostepChwila{});
        bool moved = false;
        for (int i = 0; i < c.calls; ++i) moved = row.StepIt("", TPostepChwila{} + i * 1ms);
        EXPECT_EQ(row.Pasek().Max(), c.barMax);
        EXPECT_EQ(row.Pasek().Position(), c.barPosition);
        EXPECT_EQ(moved, c.movedLast);
        // Position counts raw calls modulo the maximum, so 1000 calls of 1000 give 0 while the bar
        // shows 100.
        EXPECT_EQ(row.Position(), c.calls % c.max);
    }
}

TEST(PanelElemTest, StepsPastTheMaximumWrapToTheStart) {
    TPanelElem row;
    row.mCreate("", 150, false, TPostepChwila{});
    for (int i = 0; i < 150; ++i) row.StepIt("", TPostepChwila{});
    // The 150th step fills the bar but wraps Position to 0. The next step starts the bar again at
    // 1.
    EXPECT_EQ(row.Pasek().Position(), 150);
    EXPECT_EQ(row.Position(), 0);
    row.StepIt("", TPostepChwila{});
    EXPECT_EQ(row.Pasek().Position(), 1);
    EXPECT_EQ(row.Position(), 1);

    TPanelElem scaled;
    scaled.mCreate("", 1000, false, TPostepChwila{});
    for (int i = 0; i < 1010; ++i) scaled.StepIt("", TPostepChwila{});
    // With 1010 calls of 1000, the 1000th fills the 100 ticks and the 10 calls past it make one
    // new tick.
    EXPECT_EQ(scaled.Pasek().Position(), 1);
}

TEST(PanelElemTest, ZeroOrNegativeMaximumIsARowWithoutABar) {
    for (const std::int32_t max : {0, -1, -500}) {
        TPanelElem row;
        // A maximum of zero or below gives no bar, even with the third argument true. StepIt still
        // takes the new description but moves nothing and returns false.
        row.mCreate("Czekaj", max, true, TPostepChwila{});
        EXPECT_FALSE(row.MaPasek());
        EXPECT_FALSE(row.StepIt("Nowy opis", TPostepChwila{}));
        EXPECT_EQ(row.Position(), 0);
        EXPECT_EQ(row.Opis(), "Nowy opis");
        EXPECT_FALSE(row.IkonaWidoczna());  // never animated
    }
}

TEST(PanelElemTest, RemainingTimeShowsOnceItIsBothFarEnoughAndASecondLong) {
    // 150 steps, one per second: at bar position p the estimate is (p - 1) s / (p - 1) * (150 - p).
    TPanelElem row;
    const TPostepChwila start{};
    row.mCreate("", 150, false, start);
    row.StepIt("", start);  // position 1: the start
    for (int p = 2; p <= 3; ++p) row.StepIt("", start + std::chrono::seconds(p - 1));
    EXPECT_FALSE(row.CzasWidoczny()) << "3 is not above 150 / 50";
    // Position 4 at 3 s is above 150 / 50 = 3: (3 s / 3) * (150 - 4) = 146 s, shown as 0:02:26.
    row.StepIt("", start + 3s);
    EXPECT_TRUE(row.CzasWidoczny());
    EXPECT_EQ(row.CzasTekst(), "0:02:26");

    // A short task: the label waits for an estimate of a second.
    TPanelElem quick;
    quick.mCreate("", 150, false, start);
    for (int p = 1; p <= 140; ++p) quick.StepIt("", start + std::chrono::milliseconds(p));
    // At position 140 after 139 ms the estimate is (139 ms / 139) * 10 = 10 ms, under a second, so
    // the label stays hidden.
    EXPECT_FALSE(quick.CzasWidoczny());

    // Hours beyond a day are counted on.
    TPanelElem slow;
    slow.mCreate("", 150, false, start);
    slow.StepIt("", start);
    slow.StepIt("", start + 3600s);  // position 2: an hour a step
    for (int p = 3; p <= 60; ++p) slow.StepIt("", start + std::chrono::hours(p - 1));
    EXPECT_TRUE(slow.CzasWidoczny());
    // Position 60 at 59 h gives (59 h / 59) * 90 = 90 h; hours are not wrapped into days.
    EXPECT_EQ(slow.CzasTekst(), "90:00:00");

    slow.Zakoncz();
    EXPECT_FALSE(slow.CzasWidoczny());
    EXPECT_EQ(slow.CzasTekst(), "0:00:00");
    EXPECT_EQ(slow.Pasek().Position(), 0);
}

TEST(PostepUkladTest, WindowSizeForRowsAndItsCap) {
    const struct {
        int rows;
        std::int32_t max;
        bool breakable;
        TPostepRozmiar size;
    } cases[] = {
        {1, 100, false, {373, 117}}, {2, 100, false, {373, 167}}, {1, 0, false, {373, 60}},
        {3, -4, false, {373, 60}},   {1, 100, true, {373, 150}},  {2, 5, true, {373, 200}},
        {1, 0, true, {373, 110}},    {10, 1, false, {373, 567}},  {11, 1, false, {380, 600}},
        {10, 1, true, {380, 600}},   {20, 1, true, {380, 600}},   {9, 1, true, {373, 550}},
    };
    // In the table, one row with a bar is 117 high and each further row adds 50 (10 rows: 117 + 9
    // * 50 = 567). Without a bar the height is 60 whatever the row count. A breakable window adds
    // 33 with a bar and 50 without. At the cap the size is 380 by 600, reached by 11 rows or by 10
    // breakable ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, max " + std::to_string(c.max));
        EXPECT_EQ(RozmiarOknaPostepu(c.rows, c.max, c.breakable), c.size);
    }
    // Rows are 350 by 50 at left 6, the first at top 50 and each next one 50 lower: row 3 sits at
    // 50 + 3 * 50 = 200.
    EXPECT_EQ(ProstokatWiersza(0), (TPostepRect{6, 50, 350, 50}));
    EXPECT_EQ(ProstokatWiersza(3), (TPostepRect{6, 200, 350, 50}));
}

// ---- the manager ----

TEST_F(PostepTest, NestedTasksShowTwoRowsThenOneThenCloseTheWindow) {
    postep.DodajOknoPostepu("Zewnętrzne", 10);
    postep.DodajOknoPostepu("Wewnętrzne", 20);
    EXPECT_EQ(postep.Wiersze().size(), 2u);
    EXPECT_EQ(postep.AktualnyIndeks(), 1);
    EXPECT_EQ(postep.OpisOperacji(), "Wewnętrzne");
    EXPECT_EQ(postep.Rozmiar(), (TPostepRozmiar{373, 167}));
    EXPECT_TRUE(postep.Aktywny());
    // Both nested tasks share one window, shown once, and its size is the two-row entry of the
    // table above.
    EXPECT_EQ(presenter->pokazania, 1);

    // Ending the inner task keeps the window with one row. Ending the outer hides it and leaves no
    // current row.
    postep.EndStepIt();
    EXPECT_EQ(postep.Wiersze().size(), 1u);
    EXPECT_EQ(postep.OpisOperacji(), "Zewnętrzne");
    EXPECT_TRUE(presenter->widoczne);

    postep.EndStepIt();
    EXPECT_TRUE(postep.Wiersze().empty());
    EXPECT_FALSE(presenter->widoczne);
    EXPECT_FALSE(postep.Aktywny());
    EXPECT_EQ(postep.AktProgress(), nullptr);
}

TEST_F(PostepTest, CallsWithoutTasksDoNothing) {
    postep.StepIt("x");
    postep.EndStepIt();
    postep.EndStepItAll();
    postep.SetMax(10);
    EXPECT_EQ(postep.Position(), 0);
    // With no task every call is ignored: nothing is shown, closed or redrawn.
    EXPECT_EQ(presenter->pokazania + presenter->zamkniecia, 0);
    EXPECT_TRUE(presenter->odswiezenia.empty());
}

TEST_F(PostepTest, TwentyNestedTasksKeepTheWindowAtItsCap) {
    for (int i = 0; i < 20; ++i) postep.DodajOknoPostepu("Poziom " + std::to_string(i), 1000);
    // Twenty rows stay at the 380 by 600 cap.
    EXPECT_EQ(postep.Rozmiar(), (TPostepRozmiar{380, 600}));
    postep.EndStepItAll();
    EXPECT_TRUE(postep.Wiersze().empty());
}

TEST_F(PostepTest, EndStepItAllKeepsTheRememberedRows) {
    postep.DodajOknoPostepu("A", 10);
    // ZapamietajIlosc records the current row count, one here, and EndStepItAll ends rows only
    // down to that count.
    postep.ZapamietajIlosc();
    postep.DodajOknoPostepu("B", 10);
    postep.DodajOknoPostepu("C", 10);
    postep.EndStepItAll();
    ASSERT_EQ(postep.Wiersze().size(), 1u);
    EXPECT_EQ(postep.OpisOperacji(), "A");
    postep.EndStepIt();
    postep.DodajOknoPostepu("D", 10);
    postep.DodajOknoPostepu("E", 10);
    postep.EndStepItAll();  // the remembered count fell with the rows
    EXPECT_TRUE(postep.Wiersze().empty());
}

TEST_F(PostepTest, SettingMaxRelaysTheFirstRowAndResizes) {
    postep.DodajOknoPostepu("Szukanie", 0);
    EXPECT_EQ(postep.Rozmiar().Height, 60);
    EXPECT_FALSE(postep.AktProgress()->MaPasek());
    // Setting 400 on a row made without a bar gives it a bar of 100 ticks, hides the icon, moves
    // the description to left 6 and grows the window from 60 to 117.
    postep.SetMax(400);
    EXPECT_TRUE(postep.AktProgress()->MaPasek());
    EXPECT_FALSE(postep.AktProgress()->IkonaWidoczna());
    EXPECT_EQ(postep.AktProgress()->OpisLeft(), 6);
    EXPECT_EQ(postep.AktProgress()->Pasek().Max(), 100);
    EXPECT_EQ(postep.Rozmiar().Height, 117);
    // Back at 0 the icon returns and the description moves to left 25.
    postep.SetMax(0);
    EXPECT_TRUE(postep.AktProgress()->IkonaWidoczna());
    EXPECT_EQ(postep.AktProgress()->OpisLeft(), 25);
}

TEST_F(PostepTest, AStepOnlyCountsTheWindowIsRedrawnAtABoundedRate) {
    // 10 000 steps of a millisecond each: 10 seconds, so about 200 redraws, never one per step.
    for (const bool breakable : {false, true}) {
        SCOPED_TRACE(breakable ? "breakable" : "not breakable");
        presenter->odswiezenia.clear();
        presenter->zdarzenia = 0;
        int steps = 0;
        const auto work = [&] {
            for (int i = 0; i < 10000; ++i, ++steps) {
                zegar.teraz += 1ms;
                postep.StepIt();
            }
        };
        if (breakable) {
            postep.DodajOknoPostepu("Kroki", 10000, true, false, work);
        } else {
            postep.DodajOknoPostepu("Kroki", 10000);
            work();
        }
        EXPECT_EQ(steps, 10000);
        // 10 000 steps of 1 ms span 10 s. 195 to 201 redraws of kind Krok means about one each 50
        // ms, however many steps fall between.
        EXPECT_GE(presenter->Kroki(), 195);
        EXPECT_LE(presenter->Kroki(), 201);
        // A breakable operation processes events with each redraw, so the two counts match; the
        // plain task lets no events through.
        EXPECT_EQ(presenter->zdarzenia, breakable ? presenter->Kroki() : 0);
        postep.EndStepIt();
    }
}

TEST_F(PostepTest, StartingATaskIsLogged) {
    const test::RecordingLogger logger;
    postep.DodajOknoPostepu("Import \"faktur\"", 5);
    ASSERT_FALSE((logger.Count() == 0));
    // The log line carries level 200 and quotes the description as given, with its inner quotes
    // unescaped.
    EXPECT_EQ(logger.Lines().front().first, "[LV200] Dodawanie okna postępu z opisem \"Import \"faktur\"\".");
    EXPECT_EQ(logger.Lines().front().second, 200);
}

TEST_F(PostepTest, VerboseLoggerShowsNoWindowButTasksAreCounted) {
    const test::RecordingLogger logger(/*verbose=*/true);
    bool ran = false;
    // With the verbose logger the manager shows no window and asks for no redraw. The breakable
    // operation still runs in place and both rows are kept.
    postep.DodajOknoPostepu("Zewnętrzne", 100);
    postep.DodajOknoPostepu("Przerywalne", 10, true, false, [&] {
        ran = true;
        for (int i = 0; i < 7; ++i) postep.StepIt();
        EXPECT_EQ(postep.Position(), 7);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(postep.Wiersze().size(), 2u);
    EXPECT_EQ(presenter->pokazania + presenter->modalne, 0);
    EXPECT_TRUE(presenter->odswiezenia.empty());
    EXPECT_FALSE(postep.Aktywny());
    postep.EndStepIt();
    postep.EndStepIt();
    EXPECT_TRUE(postep.Wiersze().empty());
}

TEST_F(PostepTest, BreakableOperationRunsFromTheWindowsTimerAndClosesIt) {
    bool inProgress = false;
    bool mayClose = true;
    postep.DodajOknoPostepu("Przeliczanie", 150, true, false, [&] {
        // Inside the operation the manager reports work in progress, refuses to close and shows
        // the AppStart cursor. All three are undone once the operation returns.
        inProgress = postep.InProgress();
        mayClose = postep.MoznaZamknac();
        EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::AppStart);
        for (int i = 0; i < 150; ++i) postep.StepIt();
    });
    EXPECT_EQ(presenter->modalne, 1);
    EXPECT_TRUE(inProgress);
    EXPECT_FALSE(mayClose);
    EXPECT_FALSE(postep.InProgress());
    EXPECT_TRUE(postep.MoznaZamknac());
    // The footer stays after the operation and goes with its task.
    EXPECT_TRUE(postep.StopkaWidoczna());
    postep.EndStepIt();
    EXPECT_FALSE(postep.StopkaWidoczna());
}

TEST_F(PostepTest, BusyCursorGoesWhenTheBreakableWindowCloses) {
    postep.DodajOknoPostepu("Przeliczanie", 10, true, false, [&] { postep.StepIt(); });
    // The window closed after the operation; the task itself is still there.
    EXPECT_FALSE(presenter->widoczne);
    EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::Default);
    EXPECT_FALSE(postep.KlepsydraPokazana());
    postep.EndStepIt();
    EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::Default);
}

TEST_F(PostepTest, StopQuestionAnsweredNoGoesOnAndThePauseStaysOutOfTheEstimate) {
    // 150 steps of 100 ms; after step 100 the operator thinks for a minute and answers No.
    test::Operator user(zegar, {kNie}, 60s);
    postep.DodajOknoPostepu("Przeliczanie", 150, true, false, [&] {
        for (int i = 1; i <= 120; ++i) {
            zegar.teraz += 100ms;
            postep.StepIt();
            // PrzyciskPrzerwij raises the question after step 100. The Operator moves the clock on
            // 60 s while answering No, a pause that the estimate below leaves out.
            if (i == 100) postep.PrzyciskPrzerwij();
        }
    });
    ASSERT_EQ(user.pytania.size(), 1u);
    EXPECT_EQ(user.pytania[0], "Czy na pewno przerwać?");
    EXPECT_FALSE(postep.Przerwano());
    EXPECT_EQ(postep.Position(), 120);
    // Bar position 120 was reached 119 steps after position 1: (11.9 s / 119) * 30 = 3 s.
    EXPECT_EQ(postep.AktProgress()->Pozostalo(), 3s);
    EXPECT_EQ(postep.AktProgress()->CzasTekst(), "0:00:03");
    postep.EndStepIt();
}

TEST_F(PostepTest, StopQuestionAnsweredYesStopsAndClosesUntilTheOutermostEnds) {
    test::Operator user(zegar, {kTak}, 1s);
    int steps = 0;
    postep.DodajOknoPostepu("Przeliczanie", 150, true, false, [&] {
        postep.StepIt();
        postep.PrzyciskPrzerwij();
        // After Yes the window is hidden at once and may be closed while the operation is still
        // inside its callback. Przerwano is already true, so the loop that follows never runs its
        // body and steps stays 0.
        EXPECT_FALSE(presenter->widoczne);
        EXPECT_TRUE(postep.MoznaZamknac());
        while (!postep.Przerwano() && steps < 1000) ++steps;
        postep.StepIt();  // does nothing any more
    });
    EXPECT_TRUE(postep.Przerwano());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(postep.Position(), 1);
    postep.PrzyciskPrzerwij();  // asked no more once stopped
    EXPECT_EQ(user.pytania.size(), 1u);
    postep.EndStepIt();
    EXPECT_FALSE(postep.Przerwano());
    EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::Default);
}

TEST_F(PostepTest, TasksStartedWhileStoppedEndWithoutEndingTheCallersTask) {
    postep.DodajOknoPostepu("Zewnętrzne", 100);
    postep.StepIt();
    postep.Przerwij();
    // Tasks added while stopped get no row.
    postep.DodajOknoPostepu("Pominięte", 10);
    postep.DodajOknoPostepu("Też pominięte", 10);
    EXPECT_EQ(postep.Wiersze().size(), 1u);
    // These two EndStepIt calls match the two skipped tasks, so the outer task survives them.
    postep.EndStepIt();
    postep.EndStepIt();
    // The caller's loop still sees the stop and its own task.
    EXPECT_TRUE(postep.Przerwano());
    ASSERT_EQ(postep.Wiersze().size(), 1u);
    EXPECT_EQ(postep.OpisOperacji(), "Zewnętrzne");
    postep.EndStepIt();
    EXPECT_TRUE(postep.Wiersze().empty());
    EXPECT_FALSE(postep.Przerwano());
}

TEST_F(PostepTest, ExceptionOfTheOperationPassesOnAfterTheWindowClosed) {
    // The fake presenter fails the test if anything escapes Timer. So the exception has to be held
    // past the window's loop and thrown again by DodajOknoPostepu once the window closed and the
    // cursor was reset.
    EXPECT_THROW(postep.DodajOknoPostepu("Import", 10, true, false,
                                         [&] {
                                             postep.StepIt();
                                             throw std::runtime_error("zły plik");
                                         }),
                 std::runtime_error);
    EXPECT_FALSE(postep.InProgress());
    EXPECT_FALSE(presenter->widoczne);
    EXPECT_EQ(platform::ScreenCursor(), platform::CursorShape::Default);
    // The task's row outlives the exception and needs its own EndStepIt.
    postep.EndStepIt();
    EXPECT_TRUE(postep.Wiersze().empty());
    // The next operation runs normally.
    bool ran = false;
    postep.DodajOknoPostepu("Następne", 10, true, false, [&] { ran = true; });
    EXPECT_TRUE(ran);
    postep.EndStepIt();
}

TEST_F(PostepTest, OperationMayEndItsOwnTask) {
    postep.DodajOknoPostepu("Samo się kończy", 10, true, false, [&] {
        postep.StepIt();
        postep.EndStepIt();
    });
    EXPECT_TRUE(postep.Wiersze().empty());
    EXPECT_FALSE(presenter->widoczne);
}

TEST_F(PostepTest, CallsFromAnotherThreadAreAnAssertionFailure) {
    postep.DodajOknoPostepu("Praca", 10);
    std::string failure;
    std::thread other([&] {
        try {
            // StepIt from another thread throws EAssertionFailed whose message names oPostep, and
            // the step is not counted.
            postep.StepIt();
        } catch (const platform::EAssertionFailed& e) {
            failure = e.what();
        }
    });
    other.join();
    EXPECT_NE(failure.find("oPostep"), std::string::npos) << failure;
    EXPECT_EQ(postep.Position(), 0);
    postep.EndStepIt();
}

}  // namespace
}  // namespace kv
