#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Registry.h"
#include "tests/platform/core/EnvGuard.h"
#include "tests/platform/core/TempDir.h"

using namespace platform;
using platform::test::EnvGuard;
using platform::test::TempDir;
using platform::test::WriteBytes;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { env.Set("KV_REGISTRY_FILE", file); }

    TempDir dir;
    std::string file = dir.File("config/orvana/registry.json");  // the folder does not exist yet
    EnvGuard env;
};

TEST_F(RegistryTest, MissingKeyOpensOnlyWithCreate) {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey("\\Software\\Norvik", false));
    EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Norvik"));
    EXPECT_EQ(reg.CurrentPath(), "");
    EXPECT_FALSE(FileExists(file));

    ASSERT_TRUE(reg.OpenKey("\\Software\\Norvik", true));
    EXPECT_TRUE(FileExists(file));  // created at once, folder included
    EXPECT_EQ(reg.CurrentPath(), "Software\\Norvik");
    reg.CloseKey();
    EXPECT_TRUE(reg.KeyExists("software\\NORVIK"));  // leading backslash optional, case ignored
    EXPECT_TRUE(reg.KeyExists("\\Software"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Other"));
}

TEST_F(RegistryTest, ValuesPersistAcrossObjectsWithoutRegardToCase) {
    {
        TRegistry writer;
        ASSERT_TRUE(writer.OpenKey("Software\\Norvik", true));
        writer.WriteString("sciezka_baza", "localhost:C:\\Baza");
        writer.WriteInteger("Count", -42);
    }
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\SOFTWARE\\norvik"));
    EXPECT_EQ(reader.CurrentPath(), "Software\\Norvik");  // the stored spelling
    EXPECT_TRUE(reader.ValueExists("SCIEZKA_BAZA"));
    EXPECT_EQ(reader.ReadString("Sciezka_Baza"), "localhost:C:\\Baza");
    EXPECT_EQ(reader.ReadInteger("count"), -42);

    // A second writer replaces the value under its stored name.
    TRegistry other;
    ASSERT_TRUE(other.OpenKey("\\software\\norvik", false));
    other.WriteString("SCIEZKA_BAZA", "zażółć");
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\Software\\Norvik"));  // re-read on open
    EXPECT_EQ(reader.ReadString("sciezka_baza"), "zażółć");
}

TEST_F(RegistryTest, AbsentOrMistypedValues) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Norvik", true));
    EXPECT_EQ(reg.ReadString("none"), "");
    EXPECT_FALSE(reg.ValueExists("none"));
    EXPECT_THROW(reg.ReadInteger("none"), ERegistryException);
    reg.WriteString("text", "12");
    EXPECT_THROW(reg.ReadInteger("text"), ERegistryException);
    reg.WriteInteger("number", 7);
    EXPECT_THROW(reg.ReadString("number"), ERegistryException);
}

TEST_F(RegistryTest, WritesNeedAKeyOpenForWriting) {
    TRegistry reg;
    EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Norvik", true));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Norvik"));
    EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);
    EXPECT_THROW(reg.WriteInteger("x", 1), ERegistryException);
    EXPECT_THROW(reg.DeleteValue("x"), ERegistryException);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Norvik", false));
    EXPECT_NO_THROW(reg.WriteString("x", "y"));
}

TEST_F(RegistryTest, RelativeKeysAndDeletion) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software", true));
    ASSERT_TRUE(reg.OpenKey("Norvik\\Sub", true));  // relative to the open key
    EXPECT_EQ(reg.CurrentPath(), "Software\\Norvik\\Sub");
    reg.WriteString("v", "1");
    EXPECT_TRUE(reg.DeleteValue("V"));
    EXPECT_FALSE(reg.DeleteValue("v"));
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey("\\software\\norvik"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Norvik\\Sub"));
    EXPECT_TRUE(reg.KeyExists("\\Software"));
    EXPECT_FALSE(reg.DeleteKey("\\Software\\Norvik"));
}

TEST_F(RegistryTest, CorruptFileIsReported) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    WriteBytes(file, "{not json");
    TRegistry reg;
    EXPECT_THROW(reg.OpenKey("\\Software", true), ERegistryException);
}

TEST(RegistryStorage, LocationFollowsTheEnvironment) {
    EnvGuard env;
    env.Set("KV_REGISTRY_FILE", "/tmp/x/reg.json");
    env.Set("XDG_CONFIG_HOME", "/xdg");
    env.Set("HOME", "/home/u");
    EXPECT_EQ(TRegistry::StorageFile(), "/tmp/x/reg.json");
    env.Unset("KV_REGISTRY_FILE");
    EXPECT_EQ(TRegistry::StorageFile(), "/xdg/orvana/registry.json");
    env.Set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(TRegistry::StorageFile(), "/home/u/.config/orvana/registry.json");
}

}  // namespace
