#include "tests/support/ScratchDatabase.h"

#include <ibase.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace kv::test {
namespace {

std::string StatusText(const ISC_STATUS* status) {
    std::string text;
    char buffer[1024];
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.empty()) text += " / ";
        text += buffer;
    }
    return text + " (" + std::to_string(status[1]) + ")";
}

void Check(const ISC_STATUS* status, const std::string& what) {
    if (status[0] == 1 && status[1] != 0)
        throw std::runtime_error(what + ": " + StatusText(status));
}

std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Attachment handle that detaches when it goes out of scope.
class Attachment {
public:
    Attachment(const std::string& connection, const std::string& password) {
        std::vector<char> dpb{isc_dpb_version1};
        auto add = [&dpb](char tag, const std::string& value) {
            dpb.push_back(tag);
            dpb.push_back(static_cast<char>(value.size()));
            dpb.insert(dpb.end(), value.begin(), value.end());
        };
        add(isc_dpb_user_name, "SYSDBA");
        add(isc_dpb_password, password);
        add(isc_dpb_lc_ctype, "UTF8");
        isc_attach_database(status_, 0, connection.c_str(), &handle_, static_cast<short>(dpb.size()),
                            dpb.data());
    }
    ~Attachment() {
        if (handle_) {
            ISC_STATUS_ARRAY ignored;
            isc_detach_database(ignored, &handle_);
        }
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    long Code() const { return status_[0] == 1 ? status_[1] : 0; }
    void Require(const std::string& what) const { Check(status_, what); }
    isc_db_handle* Handle() { return &handle_; }
    void Released() { handle_ = 0; }

private:
    ISC_STATUS_ARRAY status_{};
    isc_db_handle handle_ = 0;
};

std::string UniquePath(const TestServer& server, const std::string& label) {
    static std::atomic<int> counter{0};
    return server.dataDir + "/" + label + "-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + ".fdb";
}

}  // namespace

ScratchDatabase::ScratchDatabase(const TestServer& server, const std::string& label, ScratchCreation creation)
    : server_(server), path_(UniquePath(server, label)) {
    if (creation == ScratchCreation::ByTheTest) return;
    const std::string sql = "CREATE DATABASE " + Quote(ConnectionString()) + " USER 'SYSDBA' PASSWORD " +
                            Quote(server.password) + " PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1250";
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_dsql_execute_immediate(status, &db, &tr, 0, sql.c_str(), 3, nullptr);
    Check(status, "creating the scratch database " + ConnectionString());
    isc_detach_database(status, &db);
}

ScratchDatabase::~ScratchDatabase() {
    Attachment attachment(ConnectionString(), server_.password);
    // Gone already (dropped by its test, or never created), or the server went away: its
    // folder is removed with it.
    if (attachment.Code() != 0) return;
    ISC_STATUS_ARRAY status{};
    if (isc_drop_database(status, attachment.Handle()) == 0) attachment.Released();
}

void ScratchDatabase::Execute(const std::string& sql) const {
    Attachment attachment(ConnectionString(), server_.password);
    attachment.Require("attaching " + ConnectionString());
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    isc_start_transaction(status, &tr, 1, attachment.Handle(), 0, nullptr);
    Check(status, "starting a transaction");
    isc_dsql_execute_immediate(status, attachment.Handle(), &tr, 0, sql.c_str(), 3, nullptr);
    if (status[0] == 1 && status[1] != 0) {
        const std::string text = StatusText(status);
        ISC_STATUS_ARRAY ignored;
        isc_rollback_transaction(ignored, &tr);
        throw std::runtime_error("executing \"" + sql + "\": " + text);
    }
    isc_commit_transaction(status, &tr);
    Check(status, "committing");
}

long AttachStatus(const std::string& connectionString, const std::string& password) {
    return Attachment(connectionString, password).Code();
}

std::string ServerVersionText(const std::string& connectionString, const std::string& password) {
    Attachment attachment(connectionString, password);
    attachment.Require("attaching " + connectionString);
    const char items[] = {isc_info_firebird_version, isc_info_end};
    char buffer[512];
    ISC_STATUS_ARRAY status{};
    isc_database_info(status, attachment.Handle(), sizeof items, items, sizeof buffer, buffer);
    Check(status, "reading the server version");
    // isc_info_firebird_version: tag, length(2), count(1), then counted strings; the first one is
    // the implementation's version text.
    if (buffer[0] != isc_info_firebird_version) throw std::runtime_error("no version in the answer");
    const unsigned char length = static_cast<unsigned char>(buffer[4]);
    return std::string(buffer + 5, length);
}

std::unique_ptr<ScratchDatabase> DatabaseSuite::database_;

void DatabaseSuite::SetUpTestSuite() {
    database_ = std::make_unique<ScratchDatabase>(DefaultServer(), "suite");
}

void DatabaseSuite::TearDownTestSuite() { database_.reset(); }

ScratchDatabase& DatabaseSuite::Database() {
    if (!database_) throw std::runtime_error("the suite's scratch database was not created");
    return *database_;
}

}  // namespace kv::test
