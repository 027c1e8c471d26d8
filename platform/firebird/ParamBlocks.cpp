#include "platform/firebird/ParamBlocks.h"

#include <ibase.h>

#include <charconv>
#include <cstdint>

#include "platform/core/TextCase.h"
#include "platform/firebird/FbError.h"

namespace platform::fb {
namespace {

using K = ParamKind;

// The client interface's DPB constants 1..83, in their order.
constexpr std::array<ParamName, kDpbNameCount + 1> kDpb{{
    {"", K::Flag},
    {"cdd_pathname", K::String},       {"allocation", K::Number},
    {"journal", K::String},            {"page_size", K::Number},
    {"num_buffers", K::Number},        {"buffer_length", K::Number},
    {"debug", K::Number},              {"garbage_collect", K::Flag},
    {"verify", K::Number},             {"sweep", K::Number},
    {"enable_journal", K::String},     {"disable_journal", K::Flag},
    {"dbkey_scope", K::Number},        {"number_of_users", K::Number},
    {"trace", K::Flag},                {"no_garbage_collect", K::Flag},
    {"damaged", K::Number},            {"license", K::String},
    {"sys_user_name", K::String},      {"encrypt_key", K::String},
    {"activate_shadow", K::Flag},      {"sweep_interval", K::Number},
    {"delete_shadow", K::Flag},        {"force_write", K::Number},
    {"begin_log", K::String},          {"quit_log", K::Flag},
    {"no_reserve", K::Number},         {"user_name", K::String},
    {"password", K::String},           {"password_enc", K::String},
    {"sys_user_name_enc", K::String},  {"interp", K::Number},
    {"online_dump", K::Number},        {"old_file_size", K::Number},
    {"old_num_files", K::Number},      {"old_file", K::String},
    {"old_start_page", K::Number},     {"old_start_seqno", K::Number},
    {"old_start_file", K::Number},     {"drop_walfile", K::Number},
    {"old_dump_id", K::Number},        {"wal_backup_dir", K::String},
    {"wal_chkptlen", K::Number},       {"wal_numbufs", K::Number},
    {"wal_bufsize", K::Number},        {"wal_grp_cmt_wait", K::Number},
    {"lc_messages", K::String},        {"lc_ctype", K::String},
    {"cache_manager", K::Flag},        {"shutdown", K::Number},
    {"online", K::Number},             {"shutdown_delay", K::Number},
    {"reserved", K::Flag},             {"overwrite", K::Number},
    {"sec_attach", K::Number},         {"disable_wal", K::Flag},
    {"connect_timeout", K::Number},    {"dummy_packet_interval", K::Number},
    {"gbak_attach", K::String},        {"sql_role_name", K::String},
    {"set_page_buffers", K::Number},   {"working_directory", K::String},
    {"sql_dialect", K::Number},        {"set_db_readonly", K::Number},
    {"set_db_sql_dialect", K::Number}, {"gfix_attach", K::Flag},
    {"gstat_attach", K::Flag},         {"set_db_charset", K::String},
    {"gsec_attach", K::Flag},          {"address_path", K::String},
    {"process_id", K::Number},         {"no_db_triggers", K::Number},
    {"trusted_auth", K::Flag},         {"process_name", K::String},
    {"trusted_role", K::Flag},         {"org_filename", K::String},
    {"utf8_filename", K::Flag},        {"ext_call_depth", K::Number},
    {"auth_block", K::String},         {"client_version", K::String},
    {"remote_protocol", K::String},    {"host_name", K::String},
    {"os_user", K::String},
}};

// The client interface's TPB constants 1..21; lock_read/lock_write take a table name.
constexpr std::array<ParamName, kTpbNameCount + 1> kTpb{{
    {"", K::Flag},
    {"consistency", K::Flag},     {"concurrency", K::Flag},   {"shared", K::Flag},
    {"protected", K::Flag},       {"exclusive", K::Flag},     {"wait", K::Flag},
    {"nowait", K::Flag},          {"read", K::Flag},          {"write", K::Flag},
    {"lock_read", K::String},     {"lock_write", K::String},  {"verb_time", K::Flag},
    {"commit_time", K::Flag},     {"ignore_limbo", K::Flag},  {"read_committed", K::Flag},
    {"autocommit", K::Flag},      {"rec_version", K::Flag},   {"no_rec_version", K::Flag},
    {"restart_requests", K::Flag},{"no_auto_undo", K::Flag},  {"lock_timeout", K::Number},
}};

static_assert(kDpb[isc_dpb_user_name].name == "user_name");
static_assert(kDpb[isc_dpb_lc_ctype].name == "lc_ctype");
static_assert(kDpb[isc_dpb_os_user].name == "os_user");
static_assert(kTpb[isc_tpb_lock_write].name == "lock_write");
static_assert(kTpb[isc_tpb_lock_timeout].name == "lock_timeout");

template <std::size_t N>
int IndexIn(const std::array<ParamName, N>& table, std::string_view prefix, std::string_view name) {
    if (name.size() > prefix.size() && platform::SameTextAscii(name.substr(0, prefix.size()), prefix))
        name.remove_prefix(prefix.size());
    for (std::size_t i = 1; i < N; ++i)
        if (platform::SameTextAscii(table[i].name, name)) return static_cast<int>(i);
    return -1;
}

struct Line {
    std::string name;
    std::string value;
};

Line Split(const std::string& line) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) return {platform::Trim(line), {}};
    return {platform::Trim(std::string_view(line).substr(0, eq)), line.substr(eq + 1)};
}

std::int32_t ParseNumber(const std::string& name, const std::string& value) {
    const std::string text = platform::Trim(value);
    std::int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw FbClientError("Parameter \"" + name + "\" needs a whole number, not \"" + value + "\"");
    return number;
}

void AppendLittleEndian(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

void AppendString(std::string& out, const std::string& name, const std::string& value) {
    if (value.size() > 255)
        throw FbClientError("Parameter \"" + name + "\" is longer than 255 bytes");
    out.push_back(static_cast<char>(value.size()));
    out += value;
}

// DPB items always carry a length byte (0 for flags); TPB flags are the tag alone.
template <std::size_t N>
std::string Build(const platform::TStringList& lines, const std::array<ParamName, N>& table,
                  std::string_view prefix, const char* what, char version, bool flagsHaveLength) {
    std::string out(1, version);
    for (const std::string& text : lines) {
        if (platform::Trim(text).empty()) continue;
        const Line line = Split(text);  // "=value" has an empty name, which no table holds
        const int tag = IndexIn(table, prefix, line.name);
        if (tag < 0) throw FbClientError(std::string("Unknown ") + what + " parameter \"" + line.name + "\"");
        out.push_back(static_cast<char>(tag));
        switch (table[tag].kind) {
            case ParamKind::Flag:
                if (flagsHaveLength) out.push_back('\0');
                break;
            case ParamKind::String:
                AppendString(out, line.name, line.value);
                break;
            case ParamKind::Number:
                out.push_back(4);
                AppendLittleEndian(out, ParseNumber(line.name, line.value));
                break;
        }
    }
    return out;
}

}  // namespace

const std::array<ParamName, kDpbNameCount + 1>& DpbNames() { return kDpb; }
const std::array<ParamName, kTpbNameCount + 1>& TpbNames() { return kTpb; }

int DpbIndexOf(std::string_view name) { return IndexIn(kDpb, "isc_dpb_", platform::Trim(name)); }
int TpbIndexOf(std::string_view name) { return IndexIn(kTpb, "isc_tpb_", platform::Trim(name)); }

std::string BuildDpb(const platform::TStringList& lines) {
    return Build(lines, kDpb, "isc_dpb_", "DPB", isc_dpb_version1, true);
}

std::string BuildTpb(const platform::TStringList& lines) {
    return Build(lines, kTpb, "isc_tpb_", "TPB", isc_tpb_version3, false);
}

std::string FindDpbString(std::string_view dpb, int tag) {
    // Version byte, then tag, length, value items.
    std::size_t pos = 1;
    while (pos + 2 <= dpb.size()) {
        const int itemTag = static_cast<unsigned char>(dpb[pos]);
        const std::size_t length = static_cast<unsigned char>(dpb[pos + 1]);
        if (pos + 2 + length > dpb.size()) break;
        if (itemTag == tag) return std::string(dpb.substr(pos + 2, length));
        pos += 2 + length;
    }
    return {};
}

}  // namespace platform::fb
