#pragma once
// A fresh database on a private test server, created on construction and dropped on destruction,
// with the suite's default character set WIN1250. Suites keep one for their lifetime:
//
//   class FooTest : public kv::test::DatabaseSuite {};   // Database() is fresh for the suite
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/TestServers.h"

namespace kv::test {

// Who creates the database: the fixture at once, or the test itself (a test of creating
// databases) at the path the fixture reserved. Either way it is dropped at the end, also when
// the test fails before its own drop.
enum class ScratchCreation { Now, ByTheTest };

class ScratchDatabase {
public:
    explicit ScratchDatabase(const TestServer& server, const std::string& label = "scratch",
                             ScratchCreation creation = ScratchCreation::Now);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const TestServer& Server() const { return server_; }
    const std::string& Path() const { return path_; }                     // file on the server
    std::string ConnectionString() const { return server_.DatabaseString(path_); }

    // Runs statements of its own (DDL, data) in one transaction each, committed; throws on error.
    void Execute(const std::string& sql) const;

private:
    const TestServer& server_;
    std::string path_;
};

// Gives every suite deriving from it one scratch database on the default server.
class DatabaseSuite : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    static ScratchDatabase& Database();

private:
    static std::unique_ptr<ScratchDatabase> database_;
};

}  // namespace kv::test

namespace kv::test {

// Attaches to a database with SYSDBA and the given password and detaches again; returns the
// server's status code (0 on success), so tests can see refusals without a client library of ours.
long AttachStatus(const std::string& connectionString, const std::string& password);

// The server's version text ("LI-V3.0.11.33703 Firebird 3.0") read through an attachment.
std::string ServerVersionText(const std::string& connectionString, const std::string& password);

}  // namespace kv::test
