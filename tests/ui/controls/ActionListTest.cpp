// The action list: Modified on every change, the log lines around a run, the reporter hook.
#include "ui/controls/kvActionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GlobalInterface.h"

namespace kv {
namespace {

// Records each logged line as "level text" so a test can compare the whole sequence at once; it
// installs itself as the global logger while it lives and clears the global logger again when it
// goes out of scope.
class Lines : public TGlobalLogger {
public:
    Lines() { SetGlobalLogger(this); }
    ~Lines() override { SetGlobalLogger(nullptr); }
    void Log(const std::string& text, int level) override { lines.push_back(std::to_string(level) + " " + text); }
    std::vector<std::string> lines;
};

// Installs a reporter for the test and restores the previous one.
class ReporterScope {
public:
    // SetActiveControlReporter hands back the reporter it replaced, which is kept here so the
    // destructor can put it back even when an assertion ends the test early.
    explicit ReporterScope(TActiveControlReporter reporter) : previous_(SetActiveControlReporter(std::move(reporter))) {}
    ~ReporterScope() { SetActiveControlReporter(std::move(previous_)); }

private:
    TActiveControlReporter previous_;
};

TEST(ActionListTest, AddingOrRemovingMarksTheListModifiedWithTheTime) {
    TkvActionList list;
    TAction a, b;
    EXPECT_FALSE(list.Modified);
    list.Add(a);
    EXPECT_TRUE(list.Modified);
    EXPECT_GT(list.LastModified, 40000.0);  // a date of this century, not the zero date
    // Modified is reset by hand so the next two steps show on their own that neither adding a
    // duplicate nor removing an action that was never added counts as a change.
    list.Modified = false;
    list.Add(a);  // already there
    EXPECT_FALSE(list.Modified);
    list.Remove(b);  // never there
    EXPECT_FALSE(list.Modified);
    list.Remove(a);
    EXPECT_TRUE(list.Modified);
    EXPECT_TRUE(list.Actions().empty());
}

TEST(ActionListTest, ARunIsLoggedBeforeAndAfterWithTheActiveControlReported) {
    Lines log;
    std::vector<std::string> asked;
    // The reporter writes its own marker into the same log, so its place between the log lines and
    // the action's run shows in the expected sequence below.
    const ReporterScope reporter([&](const std::string& prefix) {
        asked.push_back(prefix);
        log.lines.push_back("reporter");
    });
    TkvActionList list;
    TAction action;
    action.OnExecute = [&log] { log.lines.push_back("action"); };
    list.Add(action);
    EXPECT_TRUE(list.Execute(action, nullptr));
    // Three lines come before the run, the reporter is asked after the source-component line and
    // before OnExecute, and the closing line comes last; each line carries the level both as the
    // number and as the [LV200] tag.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "200 [LV200] Uruchamiam akcję ",
                             "200 [LV200] Z listy ",
                             "200 [LV200] Źródłowym komponentem akcji jest ",
                             "reporter",
                             "action",
                             "200 [LV200] Akcja wykonana",
                         }));
    EXPECT_EQ(asked, (std::vector<std::string>{"Aktywna kontrolka podczas wywołania akcji: "}));
}

TEST(ActionListTest, WithoutAReporterTheLinesStillComeAndADisabledActionDoesNotRun) {
    Lines log;
    // Installing an empty reporter takes away whatever reporter was there for the length of this
    // test.
    const ReporterScope none(nullptr);
    TkvActionList list;
    TAction action;
    int runs = 0;
    action.OnExecute = [&runs] { ++runs; };
    action.Enabled = false;
    // Execute reports false for a disabled action, yet the log still gets the three opening lines
    // and the closing one, four in all, with no reporter call and no run.
    EXPECT_FALSE(list.Execute(action, &list));
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines.back(), "200 [LV200] Akcja wykonana");
}

}  // namespace
}  // namespace kv
