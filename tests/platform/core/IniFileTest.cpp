#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "tests/platform/core/TempDir.h"

using namespace platform;
using platform::test::ReadBytes;
using platform::test::TempDir;
using platform::test::WriteBytes;

namespace {

// Windows-1250 bytes: "\xA3\xF3" "d\x9F" is "Łódź".
const std::string kSample =
    "; settings\r\n"
    "[Main]\r\n"
    "; comment=not a key\r\n"
    "  Key1 =  value one  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"x'\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    "Number=$10\r\n"
    "Bad=12a\r\n"
    "\r\n"
    "[other]\r\n"
    "A=1\r\n"
    "[ MAIN ]\r\n"
    "Later=yes\r\n"
    "KEY1=ignored\r\n"
    "Polish=\xA3\xF3" "d\x9F\r\n";

class IniFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("baza.set");
};

TEST_F(IniFileTest, ReadingFollowsTheProfileFileRules) {
    WriteBytes(path, kSample);
    const TIniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"MAIN", "key1", "value one"},  // names ignore case; blanks trimmed; first copy wins
        {"Main", "Quoted", "  spaced  "},
        {"Main", "Single", "x"},
        {"Main", "Mixed", "\"x'"},      // unmatched quotes stay
        {"Main", "Dup", "first"},
        {"main", "Later", "yes"},       // a repeated section reads as one
        {"Main", "Polish", "Łódź"},
        {"Other", "a", "1"},
        {"Main", "; comment", "<none>"},
        {"Main", "A", "<none>"},
        {"Missing", "Key1", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "<none>"), c.expected) << c.key;

    EXPECT_EQ(ini.ReadInteger("Main", "Number", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Main", "Bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Missing", -3), -3);
    EXPECT_TRUE(ini.ReadBool("Other", "A", false));
    EXPECT_FALSE(ini.ReadBool("Main", "Bad", false));
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_FALSE(ini.SectionExists("settings"));
    EXPECT_TRUE(ini.ValueExists("main", "LATER"));
    EXPECT_FALSE(ini.ValueExists("other", "Later"));

    TStringList list;
    ini.ReadSection("main", list);
    EXPECT_EQ(list.DelimitedText(','), "Key1,Quoted,Single,Mixed,Dup,Number,Bad,Later,Polish");
    ini.ReadSections(list);
    EXPECT_EQ(list.DelimitedText(','), "Main,other");
    ini.ReadSectionValues("Main", list);
    EXPECT_EQ(list.Values("dup"), "first");
    EXPECT_EQ(list.Values("Quoted"), "  spaced  ");
    EXPECT_EQ(list.Count(), 9);
}

TEST_F(IniFileTest, MissingFileReadsAsEmpty) {
    const TIniFile ini(dir.File("none.set"));
    EXPECT_EQ(ini.ReadString("MAIN", "SERWER_NAME", "localhost"), "localhost");
    EXPECT_TRUE(ini.ReadBool("MAIN", "REMOTE", true));
    EXPECT_FALSE(ini.SectionExists("MAIN"));
    TStringList list;
    list.Add("stale");
    ini.ReadSections(list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(ini.FileName(), dir.File("none.set"));
}

// An empty file is a file without sections, not an unreadable one: erasing the only section
// leaves one behind, and so can an editor.
TEST_F(IniFileTest, EmptyFileReadsAsEmpty) {
    WriteBytes(path, "");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("MAIN", "SERWER_NAME", "localhost"), "localhost");
    EXPECT_FALSE(ini.SectionExists("MAIN"));
    ini.WriteString("MAIN", "REMOTE", "1");
    EXPECT_EQ(ReadBytes(path), "[MAIN]\r\nREMOTE=1\r\n");
    ini.EraseSection("MAIN");
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_FALSE(ini.SectionExists("MAIN"));
    EXPECT_EQ(ini.ReadInteger("MAIN", "REMOTE", 7), 7);
}

TEST_F(IniFileTest, WritingKeepsEverythingElseInPlace) {
    WriteBytes(path, kSample);
    TIniFile ini(path);
    ini.WriteString("main", "KEY1", "new");     // replaces the line that is read
    ini.WriteInteger("Other", "B", -5);          // new key after the section's last key
    ini.WriteBool("New", "Flag", true);          // new section at the end
    ini.WriteString("Main", "Polish", "Gdańsk"); // stored in Windows-1250

    std::string expected = kSample;
    expected.replace(expected.find("  Key1 =  value one  "), 21, "KEY1=new");
    expected.replace(expected.find("A=1\r\n"), 5, "A=1\r\nB=-5\r\n");
    expected.replace(expected.find("Polish=\xA3\xF3" "d\x9F"), 11, "Polish=Gda\xF1sk");
    expected += "[New]\r\nFlag=1\r\n";
    EXPECT_EQ(ReadBytes(path), expected);

    const TIniFile again(path);
    EXPECT_EQ(again.ReadString("Main", "Key1", ""), "new");
    EXPECT_EQ(again.ReadInteger("other", "b", 0), -5);
    EXPECT_TRUE(again.ReadBool("NEW", "flag", false));
    EXPECT_EQ(again.ReadString("Main", "Polish", ""), "Gdańsk");
}

TEST_F(IniFileTest, NewKeyGoesAfterTheLastKeyOfTheFirstOccurrence) {
    WriteBytes(path, "[S]\nA=1\n; note\n\n[T]\nX=1\n[S]\nB=2\n");
    TIniFile ini(path);
    ini.WriteString("s", "C", "3");
    EXPECT_EQ(ReadBytes(path), "[S]\nA=1\nC=3\n; note\n\n[T]\nX=1\n[S]\nB=2\n");  // line breaks kept as LF
    WriteBytes(path, "[Empty]\n[T]\n");
    ini.WriteString("Empty", "K", "v");
    EXPECT_EQ(ReadBytes(path), "[Empty]\nK=v\n[T]\n");
}

TEST_F(IniFileTest, ValuesRoundTripUnchanged) {
    TIniFile ini(path);  // file does not exist yet
    const char* const values[] = {"  padded  ", "\"quoted\"", "'single'", "", "a=b;c", "zażółć", "\"x'"};
    for (const char* v : values) {
        ini.WriteString("Main", "Value", v);
        EXPECT_EQ(TIniFile(path).ReadString("Main", "Value", "<none>"), v);
    }
    EXPECT_THROW(ini.WriteString("Main", "Value", "two\nlines"), EConvertError);
    EXPECT_THROW(ini.WriteString("Main", "Value", "漢"), EConvertError);
    EXPECT_EQ(TIniFile(path).ReadString("Main", "Value", ""), "\"x'");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveEveryCopy) {
    WriteBytes(path, kSample);
    TIniFile ini(path);
    ini.DeleteKey("Main", "key1");
    EXPECT_FALSE(ini.ValueExists("Main", "Key1"));
    ini.DeleteKey("Main", "Dup");
    EXPECT_FALSE(ini.ValueExists("Main", "Dup"));
    EXPECT_TRUE(ini.ValueExists("Main", "Later"));
    ini.EraseSection("MAIN");
    EXPECT_FALSE(ini.SectionExists("Main"));
    EXPECT_EQ(ReadBytes(path), "; settings\r\n[other]\r\nA=1\r\n");
}

// What a write must keep of the file it replaces.
struct FileState {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

FileState StateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("stat failed: " + path);
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

// The process's file-creation mask for one scope.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : saved_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(saved_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t saved_;
};

std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(IniFileTest, WritingThroughALinkChangesItsTargetAndKeepsTheMode) {
    std::filesystem::create_directories(dir.Path() / "real");
    const std::string target = dir.File("real/baza.set");
    WriteBytes(target, "[MAIN]\r\nREMOTE=1\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // A relative link to a relative link: each is resolved from its own folder.
    std::filesystem::create_symlink("real/baza.set", dir.File("middle.set"));
    std::filesystem::create_symlink("middle.set", path);

    TIniFile ini(path);
    ini.WriteString("MAIN", "REMOTE", "0");
    ini.WriteString("MAIN", "SERWER_NAME", "serwer");

    ASSERT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("middle.set")));
    EXPECT_EQ(std::filesystem::read_symlink(path), "middle.set");
    EXPECT_EQ(ReadBytes(target), "[MAIN]\r\nREMOTE=0\r\nSERWER_NAME=serwer\r\n");
    EXPECT_EQ(StateOf(target).mode, 0640u);
    // Nothing else appeared in either folder (no temporary file left behind).
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"baza.set", "middle.set", "real"}));
    EXPECT_EQ(Entries(dir.Path() / "real"), std::vector<std::string>{"baza.set"});
}

TEST_F(IniFileTest, ANewFileGetsTheUsualModeAndALinkToNothingGetsItsTarget) {
    {
        const UmaskGuard usual(022);
        TIniFile(path).WriteString("MAIN", "REMOTE", "1");
    }
    EXPECT_EQ(StateOf(path).mode, 0644u);  // what creating a file gives, not a private temporary's 0600

    std::filesystem::create_symlink("elsewhere.set", dir.File("dangling.set"));
    TIniFile(dir.File("dangling.set")).WriteString("MAIN", "REMOTE", "0");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling.set")));
    EXPECT_EQ(ReadBytes(dir.File("elsewhere.set")), "[MAIN]\r\nREMOTE=0\r\n");
}

TEST_F(IniFileTest, WritingKeepsTheOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    WriteBytes(path, "[MAIN]\r\n");
    const uid_t user = 4242;
    const gid_t group = 4343;
    ASSERT_EQ(::chown(path.c_str(), user, group), 0);
    TIniFile(path).WriteString("MAIN", "REMOTE", "1");
    const FileState after = StateOf(path);
    EXPECT_EQ(after.owner, user);
    EXPECT_EQ(after.group, group);
}

TEST_F(IniFileTest, ChangesReachTheFileTogether) {
    WriteBytes(path, kSample);
    TIniFile ini(path);
    {
        TIniFile::TChanges changes(ini);
        changes.WriteString("Main", "Key1", "new");
        changes.WriteInteger("New", "Count", 3);
        changes.WriteBool("New", "Flag", false);
        EXPECT_EQ(ReadBytes(path), kSample);  // nothing written before Commit
        // A value that the file cannot hold is refused at once, and the change set is unharmed.
        EXPECT_THROW(changes.WriteString("Main", "Key1", "漢字"), EConvertError);
        EXPECT_THROW(changes.WriteString("Main", "Key1", "a\nb"), EConvertError);
        changes.Commit();
    }
    std::string expected = kSample;
    expected.replace(expected.find("  Key1 =  value one  "), 21, "Key1=new");
    expected += "[New]\r\nCount=3\r\nFlag=0\r\n";
    EXPECT_EQ(ReadBytes(path), expected);

    // Dropped without Commit: the file stays as it is.
    {
        TIniFile::TChanges changes(ini);
        changes.WriteString("Main", "Key1", "lost");
    }
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(IniFileTest, FailedWriteNamesTheFile) {
    const std::string bad = dir.File("no/such/dir/baza.set");
    TIniFile ini(bad);
    try {
        ini.WriteString("MAIN", "REMOTE", "1");
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Nie można zapisać pliku " + bad);
    }
}

}  // namespace
