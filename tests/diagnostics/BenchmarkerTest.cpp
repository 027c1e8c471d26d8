#include "diagnostics/Benchmarker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "diagnostics/BenchmarkPoint.h"
#include "platform/core/Exceptions.h"
#include "tests/diagnostics/RecordingLogger.h"
#include "tests/platform/core/TempDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Frame = std::pair<std::uint32_t, std::string>;

// A benchmarker of its own whose frames the test keeps.
class BenchmarkerTest : public ::testing::Test {
protected:
    BenchmarkerTest() {
        bench.SetSender([this](std::uint32_t tag, const std::string& text) { sent.emplace_back(tag, text); });
    }
    TBenchmarker bench;
    std::vector<Frame> sent;
};

TEST_F(BenchmarkerTest, StartAndStopWithoutAStopwatchAreAssertionFailures) {
    const struct {
        void (TBenchmarker::*call)();
        const char* text;
    } cases[] = {
        {&TBenchmarker::Start, "Próbujesz wywołać \"Start\" bez inicjalizacji. (uBenchmarker, line 832)"},
        {&TBenchmarker::Stop, "Próbujesz wywołać \"Stop\" bez inicjalizacji. (uBenchmarker, line 842)"},
    };
    for (const auto& c : cases) {
        try {
            (bench.*c.call)();
            ADD_FAILURE() << "no assertion: " << c.text;
        } catch (const platform::EAssertionFailed& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
    bench.SetEnabled(false);  // off: nothing happens at all
    EXPECT_NO_THROW(bench.Start());
    EXPECT_TRUE(sent.empty());
}

TEST_F(BenchmarkerTest, OutermostStopwatchSignalsStartAndStopAndNestedLinesAreIndented) {
    EXPECT_FALSE(bench.Running());
    bench.PushAndStart("zewn");
    EXPECT_TRUE(bench.Running());
    EXPECT_TRUE(bench.CloseNewModals());
    bench.PushAndStart("wewn");
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    bench.SetException("brak pliku");
    bench.StopReportPop();
    bench.StopReportPop();
    EXPECT_FALSE(bench.Running());
    EXPECT_FALSE(bench.CloseNewModals());

    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], Frame(kBmStart, ""));
    EXPECT_EQ(sent[1].first, kBmLine);
    const std::regex inner(R"(\[BENCHMARKER\] -  - wewn : (\d+) : (\d+) Exception: brak pliku)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(sent[1].second, m, inner)) << sent[1].second;
    EXPECT_GE(std::stoll(m[1]), 3);
    EXPECT_EQ(std::stoll(m[1]), std::stoll(m[2]) / 1000000);  // the same time in ms and in ns ticks
    EXPECT_EQ(sent[2], Frame(kBmSuspend, ""));
    EXPECT_TRUE(std::regex_match(sent[3].second, std::regex(R"(\[BENCHMARKER\] - zewn : \d+ : \d+)"))) << sent[3].second;

    bench.SetCloseNewModals(false);
    bench.Push("x");
    EXPECT_FALSE(bench.CloseNewModals());
    bench.Pop();
}

TEST_F(BenchmarkerTest, ReceivedLinesVersionsAndTheEnabledSwitch) {
    bench.Command(kBmLine, "linia 1");
    bench.Command(kBmVersion, "2.0");
    bench.SetEnabled(false);
    bench.Command(kBmLine, "linia 2");
    bench.Command(kBmVersion, "3.0");
    EXPECT_EQ(bench.Data(), std::vector<std::string>{"linia 1"});
    EXPECT_EQ(bench.LastOtherVersion(), "2.0");
}

// ---- instrumentation points ----

class PointsTest : public ::testing::Test {
protected:
    PointsTest() {
        // Points on several threads send at once: the sink keeps its frames under its own lock.
        TBenchmarker::Instance().SetSender([this](std::uint32_t tag, const std::string& text) {
            const std::lock_guard guard(sentLock);
            sent.emplace_back(tag, text);
        });
    }
    ~PointsTest() override {
        TBenchmarker::Instance().SetSender({});
        ResetBenchmarkPoints();
    }
    TBenchmarkPoint open{"data.io.TPlik.Otworz"};
    TBenchmarkPoint close{"data.io.TPlik.Zamknij"};
    TBenchmarkPoint other{"data.io.TKatalog.Czytaj"};
    TBenchmarkPoint elsewhere{"ui.TOkno.Pokaz"};
    std::mutex sentLock;
    std::vector<Frame> sent;
};

TEST_F(PointsTest, SpecificationsNamePointsByTheirDepth) {
    const struct {
        const char* pattern;
        std::vector<bool> active;  // open, close, other, elsewhere
    } cases[] = {
        {"data.io", {true, true, true, false}},
        {"DATA.IO.tplik", {true, true, false, false}},
        {"data.io.TPlik.otworz", {true, false, false, false}},
        {"data", {false, false, false, false}},
        {"data.io.TPlik.Otworz.x", {false, false, false, false}},
        {"ui", {false, false, false, true}},
    };
    const TBenchmarkPoint* points[] = {&open, &close, &other, &elsewhere};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        ResetBenchmarkPoints();
        SetBenchmarkPoints(c.pattern, true);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(points[i]->Active(), c.active[i]) << points[i]->Name();
    }
    EXPECT_NE(BenchmarkClassList().find("data.io.TPlik,data.io.TKatalog,ui.TOkno"), std::string::npos)
        << BenchmarkClassList();
}

TEST_F(PointsTest, InstallAndRemoveCommandsSwitchPoints) {
    const test::RecordingLogger logger;
    TBenchmarker& bench = TBenchmarker::Instance();
    bench.Command(kBmInstall, "data.io.TPlik;ui.TOkno.Pokaz;nie.ma.Takiego");
    EXPECT_TRUE(open.Active() && close.Active() && elsewhere.Active());
    EXPECT_FALSE(other.Active());
    EXPECT_TRUE(logger.Contains("nie.ma.Takiego"));
    bench.Command(kBmRemove, "DATA.IO.TPLIK.ZAMKNIJ");
    EXPECT_FALSE(close.Active());
    EXPECT_TRUE(open.Active());
    bench.Command(kBmRemove, "");
    EXPECT_FALSE(open.Active() || elsewhere.Active());
}

TEST_F(PointsTest, ActivePointReportsItsCallAndRecordsAnException) {
    EXPECT_EQ(open.Measure([] { return 7; }), 7);
    EXPECT_TRUE(sent.empty()) << "an inactive point measures nothing";

    open.SetActive(true);
    other.SetActive(true);
    EXPECT_EQ(open.Measure([&] { return other.Measure([] { return 5; }) + 1; }), 6);
    EXPECT_THROW(open.Measure([]() -> int { throw std::runtime_error("odmowa dostępu"); }), std::runtime_error);
    EXPECT_FALSE(TBenchmarker::Instance().Running());

    std::vector<std::string> lines;
    for (const auto& [tag, text] : sent)
        if (tag == kBmLine) lines.push_back(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("[BENCHMARKER] -  - data.io.TKatalog.Czytaj : ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("[BENCHMARKER] - data.io.TPlik.Otworz : ")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with(" Exception: odmowa dostępu")) << lines[2];
}

TEST_F(PointsTest, PointsRunOnSeveralThreads) {
    open.SetActive(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 200; ++i) open.Measure([] {});
        });
    for (std::thread& thread : threads) thread.join();
    int lines = 0;
    for (const auto& frame : sent) lines += frame.first == kBmLine ? 1 : 0;
    EXPECT_EQ(lines, 800);
    EXPECT_FALSE(TBenchmarker::Instance().Running());
}

// ---- the class list (545) ----

class ClassListTest : public ::testing::Test {
protected:
    ClassListTest() {
        fs::create_directories(root);
        bench.SetOutputFolder(root.string());
    }
    static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

    platform::test::TempDir temp;
    fs::path root = temp.Path() / "wyniki";
    fs::path outside = temp.Path() / "obok";
    TBenchmarker bench;
    TBenchmarkPoint point{"app.TForma.Pokaz"};
};

TEST_F(ClassListTest, WritesTheListAndDeletesOnlyItsOwnFiles) {
    fs::create_directories(root / "sesja");
    Touch(root / "sesja" / "stara.classlist");
    Touch(root / "sesja" / "notatki.txt");
    bench.Command(kBmClassList, "sesja/lista");
    EXPECT_FALSE(fs::exists(root / "sesja" / "stara.classlist"));
    EXPECT_TRUE(fs::exists(root / "sesja" / "notatki.txt"));
    std::ifstream written(root / "sesja" / "lista.classlist");
    std::string list;
    std::getline(written, list);
    EXPECT_NE(list.find("app.TForma"), std::string::npos) << list;

    bench.Command(kBmClassList, (root / "nowa" / "x.classlist").string());  // absolute inside: created
    EXPECT_TRUE(fs::exists(root / "nowa" / "x.classlist"));
}

TEST_F(ClassListTest, PathsLeadingOutOfTheFolderAreRefused) {
    fs::create_directories(outside);
    Touch(outside / "cudza.classlist");
    Touch(outside / "dane.txt");
    fs::create_directory_symlink(outside, root / "skrot");
    const test::RecordingLogger logger;
    for (const std::string& path : {std::string("../obok/lista"), (outside / "lista").string(),
                                    std::string("skrot/lista"), std::string("a/../../obok/lista"),
                                    std::string("/etc/lista"), std::string("")}) {
        SCOPED_TRACE(path);
        const std::size_t before = logger.Count();
        bench.Command(kBmClassList, path);
        EXPECT_GT(logger.Count(), before) << "refused with a log line";
        EXPECT_TRUE(fs::exists(outside / "cudza.classlist"));
        EXPECT_TRUE(fs::exists(outside / "dane.txt"));
        EXPECT_FALSE(fs::exists(outside / "lista.classlist"));
    }
}

}  // namespace
}  // namespace kv
