// Where the service account and the factory-default administrator password come from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "db/ServiceAccount.h"
#include "tests/platform/core/EnvGuard.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class ServiceAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kv-account-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : {"KV_SERVICE_USER", "KV_SERVICE_PASSWORD", "KV_FIREBIRD_DEFAULT_PASSWORD"})
            env_.Unset(name);
        env_.Set("KV_SERVER_SETTINGS_FILE", File());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string File() const { return (dir_ / "serwer.ini").string(); }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    fs::path dir_;
    platform::test::EnvGuard env_;
};

TEST_F(ServiceAccountTest, NothingConfiguredGivesNoAccountAndTheFactoryDefault) {
    EXPECT_EQ(ServiceAccountUserName(), "");
    EXPECT_EQ(ServiceAccountPassword(), "");
    EXPECT_EQ(FactoryDefaultAdminPassword(), "masterkey");
}

TEST_F(ServiceAccountTest, TheFileGivesTheValues) {
    Write("[SERWER]\r\nSERVICE_USER=ORVANA\r\nSERVICE_PASSWORD=Tajne.1\r\nADMIN_DEFAULT_PASSWORD=fabryczne\r\n");
    EXPECT_EQ(ServiceAccountUserName(), "ORVANA");
    EXPECT_EQ(ServiceAccountPassword(), "Tajne.1");
    EXPECT_EQ(FactoryDefaultAdminPassword(), "fabryczne");
}

TEST_F(ServiceAccountTest, TheEnvironmentWinsAndEmptyCountsAsMissing) {
    Write("[SERWER]\r\nSERVICE_USER=ORVANA\r\nSERVICE_PASSWORD=Tajne.1\r\nADMIN_DEFAULT_PASSWORD=\r\n");
    env_.Set("KV_SERVICE_USER", "INNY");
    env_.Set("KV_SERVICE_PASSWORD", "");
    env_.Set("KV_FIREBIRD_DEFAULT_PASSWORD", "");
    EXPECT_EQ(ServiceAccountUserName(), "INNY");
    EXPECT_EQ(ServiceAccountPassword(), "Tajne.1");
    EXPECT_EQ(FactoryDefaultAdminPassword(), "masterkey");
    env_.Set("KV_FIREBIRD_DEFAULT_PASSWORD", "z-srodowiska");
    EXPECT_EQ(FactoryDefaultAdminPassword(), "z-srodowiska");
}

TEST_F(ServiceAccountTest, AnUnreadableFileIsAnErrorNotTheDefaults) {
    fs::create_directories(File());  // a folder where the file should be
    const std::function<std::string()> readers[] = {ServiceAccountUserName, ServiceAccountPassword,
                                                   FactoryDefaultAdminPassword};
    for (const auto& read : readers) {
        try {
            read();
            ADD_FAILURE() << "no error for an unreadable " << File();
        } catch (const EServerSettingsError& e) {
            EXPECT_EQ(e.Message(), "Błąd czytania ustawień serwera bazy danych.\rNie można odczytać pliku " + File());
        }
    }
    // A value from the environment needs no file.
    env_.Set("KV_FIREBIRD_DEFAULT_PASSWORD", "z-srodowiska");
    EXPECT_EQ(FactoryDefaultAdminPassword(), "z-srodowiska");
}

TEST_F(ServiceAccountTest, SettingsFileLocation) {
    EXPECT_EQ(ServerSettingsFileName(), File());
    env_.Unset("KV_SERVER_SETTINGS_FILE");
    env_.Set("XDG_CONFIG_HOME", "/srv/config");
    EXPECT_EQ(ServerSettingsFileName(), "/srv/config/orvana/serwer.ini");
    env_.Unset("XDG_CONFIG_HOME");
    env_.Set("HOME", "/home/operator");
    EXPECT_EQ(ServerSettingsFileName(), "/home/operator/.config/orvana/serwer.ini");
}

}  // namespace
}  // namespace kv
