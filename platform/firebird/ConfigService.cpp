/*
 * Builds requests for the services manager's database-properties action and decodes its answer to
 * the running query. Each public setter encodes one property item (a tag byte, then a value) and
 * hands it to StartProperties, which prefixes the action tag and the database name and starts it
 * on the services connection. Integers go out little-endian in four bytes and the name with a
 * two-byte length. IsRunning queries the service and leaves the parsing to ParseRunningAnswer,
 * which fails on any answer it cannot vouch for.
 */
#include "platform/firebird/ConfigService.h"

#include <ibase.h>

#include <cstdint>

#include "platform/firebird/FbError.h"
#include "platform/firebird/InfoBuffer.h"

namespace platform::fb {
namespace {

// Little-endian, low byte first whatever the host order: 0x01020304 becomes the bytes 04 03 02 01.
// A negative value keeps its two's-complement bits through the unsigned cast.
void AppendInt32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length prefix is two bytes, low first, so 300 bytes go out as 2C 01. A longer name cannot be
// encoded and is refused before anything is sent.
void AppendText16(std::string& out, const std::string& text) {
    if (text.size() > 0xFFFF) throw FbClientError("The database name is too long for the services manager");
    out += static_cast<char>(text.size() & 0xFF);
    out += static_cast<char>((text.size() >> 8) & 0xFF);
    out += text;
}

std::string Byte(unsigned char tag) { return std::string(1, static_cast<char>(tag)); }

}  // namespace

// Every properties action needs the database name, so an empty one is refused here before a
// request is built.
void ConfigService::StartProperties(const std::string& items) {
    if (DatabaseName.empty()) throw FbClientError("No database named for the services action");
    std::string request = Byte(isc_action_svc_properties);
    request += static_cast<char>(isc_spb_dbname);
    AppendText16(request, DatabaseName);
    request += items;
    Start(request);
}

void ConfigService::SetAsyncMode(bool async) {
    std::string items = Byte(isc_spb_prp_write_mode);
    items += static_cast<char>(async ? isc_spb_prp_wm_async : isc_spb_prp_wm_sync);
    StartProperties(items);
}

void ConfigService::SetSweepInterval(int interval) {
    std::string items = Byte(isc_spb_prp_sweep_interval);
    AppendInt32(items, interval);
    StartProperties(items);
}

void ConfigService::ShutdownDenyingNewAttachments(int waitSeconds) {
    std::string items = Byte(isc_spb_prp_deny_new_attachments);
    AppendInt32(items, waitSeconds);
    StartProperties(items);
}

void ConfigService::BringDatabaseOnline() {
    std::string items = Byte(isc_spb_options);
    // The online option is passed as a four-byte options bit mask, not as a single byte like the
    // other items.
    AppendInt32(items, isc_spb_prp_db_online);
    StartProperties(items);
}

bool ConfigService::IsRunning() { return ParseRunningAnswer(Query(Byte(isc_info_svc_running))); }

// Every item must be the running tag with a four-byte value. The end tag stops early, a truncated
// or foreign item throws, and an answer with no running item at all is malformed rather than "not
// running".
bool ParseRunningAnswer(std::string_view buffer) {
    detail::InfoReader in(buffer, "The services manager's answer");
    bool running = false;
    bool seen = false;
    while (!in.AtEnd()) {
        const unsigned char tag = in.Byte();
        if (tag == isc_info_end) break;
        if (tag == isc_info_truncated) throw FbClientError("The services manager's answer was truncated");
        if (tag != isc_info_svc_running) throw FbClientError("Unexpected item in the services manager's answer");
        running = in.Unsigned(4) != 0;
        seen = true;
    }
    if (!seen) throw FbClientError("The services manager's answer is malformed");
    return running;
}

}  // namespace platform::fb
