#pragma once
// The suite's connection on the suite's scratch database: each test gets a folder with a
// settings file (baza.set) that names the default private server and the scratch database's
// folder, and the service account SYSDBA with that server's password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "db/kvDatabase.h"
#include "tests/platform/core/EnvGuard.h"
#include "tests/support/ScratchDatabase.h"

namespace kv::test {

class KvDatabaseSuite : public DatabaseSuite {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kv-kvdb-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        env_.Set("KV_SERVER_SETTINGS_FILE", (dir_ / "serwer.ini").string());
        env_.Set("KV_SERVICE_USER", "SYSDBA");
        env_.Set("KV_SERVICE_PASSWORD", Database().Server().password);
        env_.Unset("KV_FIREBIRD_DEFAULT_PASSWORD");
        WriteSettings(Database().Server().address);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // baza.set beside the test's program path, naming `server` and the scratch folder.
    void WriteSettings(const std::string& server) const {
        const std::filesystem::path path(Database().Path());
        std::ofstream(dir_ / "baza.set", std::ios::binary)
            << "[MAIN]\r\nREMOTE=1\r\nSERWER_NAME=" << server << "\r\nPROTOCOL_NAME=0\r\nDATABASE_DIR="
            << path.parent_path().string() << "\r\nDATABASE_FILE_EXT=" << path.extension().string() << "\r\n";
    }

    std::string Dir() const { return dir_.string(); }
    std::string ExePath() const { return (dir_ / "program").string(); }
    std::string FileStem() const { return std::filesystem::path(Database().Path()).stem().string(); }

    // A connection opened the suite's way, after `configure` had its say.
    std::unique_ptr<TkvDatabase> Open(const std::function<void(TkvDatabase&)>& configure = {}) const {
        auto db = std::make_unique<TkvDatabase>();
        db->SettingsExePath = ExePath();
        db->LoadFromLbfFile();
        db->DatabaseFileName = FileStem();
        if (configure) configure(*db);
        db->PrepareParams();
        db->set_Connected(true);
        return db;
    }

    platform::test::EnvGuard env_;

private:
    std::filesystem::path dir_;
};

}  // namespace kv::test
