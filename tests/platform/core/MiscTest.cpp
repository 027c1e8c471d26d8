#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Color.h"
#include "platform/core/Cursor.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "tests/platform/core/TempDir.h"

using namespace platform;

namespace {

TEST(Exceptions, AssertFailedNamesBaseFileAndLine) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"/work/src/data/kvQuery.cpp", "Brak transakcji (kvQuery.cpp, line 42)"},
        {"C:\\src\\kvQuery.pas", "Brak transakcji (kvQuery.pas, line 42)"},
        {"kvQuery.cpp", "Brak transakcji (kvQuery.cpp, line 42)"},
    };
    for (const auto& c : cases) {
        try {
            AssertFailed("Brak transakcji", c.file, 42);
            ADD_FAILURE();
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), c.expected);
            EXPECT_STREQ(e.what(), c.expected);
        }
    }
}

TEST(Exceptions, AssertMacroFiresOnlyOnFalse) {
    EXPECT_NO_THROW(KV_ASSERT(1 + 1 == 2, "never"));
    int line = 0;
    try {
        line = __LINE__; KV_ASSERT(false, "Pusty komunikat");
        ADD_FAILURE();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Pusty komunikat (MiscTest.cpp, line " + std::to_string(line) + ")");
    }
}

TEST(Exceptions, AbortIsSilentAndCatchableAsBase) {
    try {
        Abort();
        ADD_FAILURE() << "Abort returned";
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const EAbort*>(&e), nullptr);
        EXPECT_EQ(e.Message(), "Operation aborted");
    }
}

TEST(Application, FileNameHelpers) {
    struct Case {
        const char* path;
        const char* name;
        const char* dir;
        const char* ext;
        const char* changed;  // extension changed to ".set"
    };
    const Case cases[] = {
        {"/opt/suite/ruvex", "ruvex", "/opt/suite", "", "/opt/suite/ruvex.set"},
        {"/opt/suite/baza.set~", "baza.set~", "/opt/suite", ".set~", "/opt/suite/baza.set"},
        {"/opt/v1.2/tool", "tool", "/opt/v1.2", "", "/opt/v1.2/tool.set"},
        {"a.tar.gz", "a.tar.gz", "", ".gz", "a.tar.set"},
        {"/x", "x", "/", "", "/x.set"},
        {"/opt/.hidden", ".hidden", "/opt", ".hidden", "/opt/.set"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(ChangeFileExt(c.path, ".set"), c.changed) << c.path;
    }
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(ExtractFilePath("/a/b.txt"), "/a/");
}

TEST(Application, ExecutableAndFileSystem) {
    EXPECT_EQ(ExtractFileName(ExeName()), "test_platform_core");
    EXPECT_EQ(ExeDir(), ExtractFileDir(ExeName()));
    EXPECT_TRUE(DirectoryExists(ExeDir()));
    EXPECT_TRUE(FileExists(ExeName()));
    EXPECT_FALSE(FileExists(ExeDir()));
    EXPECT_FALSE(DirectoryExists(ExeName()));
    platform::test::TempDir dir;
    EXPECT_FALSE(FileExists(dir.File("nothing")));
}

TEST(Cursor, DefaultVariableAndInstalledHooks) {
    // Whatever happens below, the process-wide cursor is left as this test found it.
    const CursorShape before = ScreenCursor();
    const ScopeExit restore([before] {
        SetCursorHooks({}, {});
        SetScreenCursor(before);
    });
    SetScreenCursor(CursorShape::Wait);
    EXPECT_EQ(ScreenCursor(), CursorShape::Wait);

    CursorShape window = CursorShape::Other;
    int sets = 0;
    SetCursorHooks([&] { return window; }, [&](CursorShape s) { window = s, ++sets; });
    EXPECT_EQ(ScreenCursor(), CursorShape::Other);
    SetScreenCursor(CursorShape::AppStart);
    EXPECT_EQ(window, CursorShape::AppStart);
    EXPECT_EQ(sets, 1);

    SetCursorHooks({}, {});
    EXPECT_EQ(ScreenCursor(), CursorShape::Wait);  // the built-in variable is back
    SetScreenCursor(CursorShape::Default);
    EXPECT_EQ(ScreenCursor(), CursorShape::Default);
    EXPECT_EQ(sets, 1);
}

TEST(Color, ChannelsAndSystemColours) {
    EXPECT_EQ(RGB(255, 0, 0), clRed);
    EXPECT_EQ(RGB(0, 0, 255), clBlue);
    EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
    EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(ColorToRGB(clNavy), clNavy);  // plain colours pass through

    for (TColor sys : {clBtnFace, clWindow, clWindowText, clHighlight, clHighlightText, clBtnShadow, clGrayText,
                       clBtnText, clBtnHighlight}) {
        EXPECT_FALSE(IsSystemColor(ColorToRGB(sys)));
        EXPECT_EQ(ColorToRGB(sys) & ~0xFFFFFF, 0);
    }
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    const TColor saved = ColorToRGB(clBtnFace);
    {
        const ScopeExit restore([saved] { SetSystemColor(15, saved); });
        SetSystemColor(15, RGB(10, 20, 30));
        EXPECT_EQ(ColorToRGB(clBtnFace), RGB(10, 20, 30));
    }
    EXPECT_EQ(ColorToRGB(clBtnFace), saved);
}

// ---- scope guards

TEST(ScopeGuard, ValueComesBackOnEveryWayOut) {
    bool running = false;
    const auto work = [&](bool fail) {
        const ScopedValue flag(running, true);
        EXPECT_TRUE(running);
        if (fail) throw std::runtime_error("failed");
    };
    work(false);
    EXPECT_FALSE(running) << "after a return";
    EXPECT_THROW(work(true), std::runtime_error);
    EXPECT_FALSE(running) << "after an exception";

    int depth = 1;
    {
        const ScopedValue outer(depth, 2);
        {
            const ScopedValue inner(depth, 3);
            EXPECT_EQ(inner.Saved(), 2);
            EXPECT_EQ(depth, 3);
        }
        EXPECT_EQ(depth, 2) << "nested guards unwind in order";
    }
    EXPECT_EQ(depth, 1);
}

TEST(ScopeGuard, HookInstalledForAScope) {
    std::function<int()> hook;
    {
        int calls = 0;
        const ScopedValue installed(hook, [&calls] { return ++calls; });
        ASSERT_TRUE(hook);
        EXPECT_EQ(hook(), 1);
    }
    EXPECT_FALSE(hook) << "the hook does not outlive what it captured";

    hook = [] { return 7; };
    {
        const ScopedValue replaced(hook, std::function<int()>());
        EXPECT_FALSE(hook);
    }
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook(), 7) << "an earlier hook comes back";
}

TEST(ScopeGuard, ActionRunsOnceOnEveryWayOut) {
    int runs = 0;
    const auto work = [&](bool fail) {
        const ScopeExit count([&runs] { ++runs; });
        if (fail) throw std::runtime_error("failed");
    };
    work(false);
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(work(true), std::runtime_error);
    EXPECT_EQ(runs, 2);
}

}  // namespace
