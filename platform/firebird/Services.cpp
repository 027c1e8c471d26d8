#include "platform/firebird/Services.h"

#include <ibase.h>

#include <array>
#include <utility>

#include "platform/core/TextCase.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/InfoBuffer.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/Text.h"

namespace platform::fb {
namespace {

constexpr std::string_view kServiceMgr = "service_mgr";

struct SpbName {
    std::string_view name;
    unsigned char tag;
};
constexpr std::array<SpbName, 3> kSpbNames{{
    {"user_name", isc_spb_user_name},
    {"password", isc_spb_password},
    {"sql_role_name", isc_spb_sql_role_name},
}};

int SpbTagOf(std::string_view name) {
    std::string lower = platform::LowerCaseAscii(platform::Trim(name));
    if (lower.rfind("isc_spb_", 0) == 0) lower.erase(0, 8);
    for (const SpbName& entry : kSpbNames)
        if (lower == entry.name) return entry.tag;
    return -1;
}

// Services answers: integers without a length of their own, strings counted by 16 bits.
class AnswerReader : public detail::InfoReader {
public:
    explicit AnswerReader(std::string_view data) : InfoReader(data, "The services manager's answer") {}
    std::int64_t Integer(std::size_t size) { return static_cast<std::int64_t>(Unsigned(size)); }
};

}  // namespace

std::string ServiceManagerName(ServiceProtocol protocol, std::string_view serverName) {
    const std::string server(serverName);
    switch (protocol) {
        case ServiceProtocol::TCP: return server + ":" + std::string(kServiceMgr);
        case ServiceProtocol::SPX: return server + "@" + std::string(kServiceMgr);
        case ServiceProtocol::NamedPipe: return "\\\\" + server + "\\" + std::string(kServiceMgr);
        case ServiceProtocol::Local: break;
    }
    return std::string(kServiceMgr);
}

std::string BuildSpb(const platform::TStringList& lines) {
    std::string spb{static_cast<char>(isc_spb_version), static_cast<char>(isc_spb_current_version)};
    for (const std::string& line : lines) {
        if (platform::Trim(line).empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) throw FbClientError("Service parameter without a value: " + line);
        const int tag = SpbTagOf(std::string_view(line).substr(0, eq));
        if (tag < 0) throw FbClientError("Unknown service parameter: " + line.substr(0, eq));
        const std::string_view value = std::string_view(line).substr(eq + 1);
        if (value.size() > 255) throw FbClientError("Service parameter too long: " + line.substr(0, eq));
        spb += static_cast<char>(tag);
        spb += static_cast<char>(value.size());
        spb += value;
    }
    return spb;
}

// ---- ServiceManager ----

ServiceManager::ServiceManager() : status_(detail::NewStatus()) {}

ServiceManager::~ServiceManager() { SetActive(false); }

void ServiceManager::SetServerName(std::string name) {
    serverName_ = std::move(name);
    if (!serverName_.empty() && protocol_ == ServiceProtocol::Local) protocol_ = ServiceProtocol::TCP;
}

void ServiceManager::SetProtocol(ServiceProtocol protocol) {
    protocol_ = protocol;
    if (protocol_ == ServiceProtocol::Local) serverName_.clear();
}

void ServiceManager::SetActive(bool active) {
    if (active == Active()) return;
    if (active) {
        const std::string spb = BuildSpb(params_);
        const std::string name = ServiceName();
        detail::Status status;
        Firebird::IService* service = detail::Provider()->attachServiceManager(
            &status, name.c_str(), static_cast<unsigned>(spb.size()), reinterpret_cast<const unsigned char*>(spb.data()));
        service_ = service;
        return;
    }
    // A refused detach (the connection is already gone) still ends our use of the handle.
    service_->detach(status_->Quiet());
    if (status_->Failed()) service_->release();
    service_ = nullptr;
}

std::string ServiceManager::Query(std::string_view items) {
    if (service_ == nullptr) throw FbClientError("The services manager is not attached");
    std::array<unsigned char, 16384> answer{};
    service_->query(&*status_, 0, nullptr, static_cast<unsigned>(items.size()),
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<unsigned>(answer.size()),
                    answer.data());
    return std::string(reinterpret_cast<const char*>(answer.data()), answer.size());
}

void ServiceManager::Start(std::string_view request) {
    if (service_ == nullptr) throw FbClientError("The services manager is not attached");
    service_->start(&*status_, static_cast<unsigned>(request.size()), reinterpret_cast<const unsigned char*>(request.data()));
}

// ---- ServerProperties ----

ServiceAnswer ParseServiceAnswer(std::string_view buffer) {
    ServiceAnswer answer;
    AnswerReader in(buffer);
    while (!in.AtEnd()) {
        const unsigned char tag = in.Byte();
        switch (tag) {
            case isc_info_end: return answer;
            case isc_info_truncated: throw FbClientError("The services manager's answer was truncated");
            case isc_info_svc_server_version: answer.version.ServerVersion = ServerTextToUtf8(in.Counted()); break;
            case isc_info_svc_implementation:
                answer.version.ServerImplementation = ServerTextToUtf8(in.Counted());
                break;
            case isc_info_svc_version: answer.version.ServiceVersion = static_cast<int>(in.Integer(4)); break;
            case isc_info_svc_get_config:
                // Pairs of a key byte and a counted little-endian value, up to the end flag.
                answer.hasConfig = true;
                while (in.Peek() != isc_info_flag_end) {
                    ConfigParameter parameter;
                    parameter.Key = in.Byte();
                    const std::string_view value = in.Counted();
                    if (value.size() > 8) throw FbClientError("The services manager's answer is malformed");
                    AnswerReader number(value);
                    parameter.Value = value.empty() ? 0 : number.Integer(value.size());
                    answer.config.push_back(parameter);
                }
                in.Byte();
                break;
            default: throw FbClientError("Unexpected item in the services manager's answer: " + std::to_string(tag));
        }
    }
    throw FbClientError("The services manager's answer is malformed");
}

void ServerProperties::Fetch() {
    std::string items;
    if (Options.ConfigParameters) items += static_cast<char>(isc_info_svc_get_config);
    if (Options.Version) {
        items += static_cast<char>(isc_info_svc_version);
        items += static_cast<char>(isc_info_svc_server_version);
        items += static_cast<char>(isc_info_svc_implementation);
    }
    if (items.empty()) return;
    const ServiceAnswer answer = ParseServiceAnswer(Query(items));
    if (Options.Version) versionInfo_ = answer.version;
    // Servers that keep no such list (Firebird 3) leave the item out: an empty list.
    if (Options.ConfigParameters) configParameters_ = answer.config;
}

}  // namespace platform::fb
