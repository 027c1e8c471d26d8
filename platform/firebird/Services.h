#pragma once
// The client side of the Firebird services manager: a connection to service_mgr (attached while
// Active) and the server-properties component that fetches the server's version texts. Like the
// classic services components, the server name and the protocol are two properties that keep
// each other consistent, and the login comes from "name=value" parameter lines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/StringList.h"

namespace Firebird {
class IService;
}

namespace platform::fb {

namespace detail {
class Status;
}

// How the services manager is reached.
enum class ServiceProtocol { TCP, SPX, NamedPipe, Local };

// The Firebird service name: "host:service_mgr" (host may be "host/port"), "host@service_mgr",
// "\\host\service_mgr" or, locally, "service_mgr".
std::string ServiceManagerName(ServiceProtocol protocol, std::string_view serverName);

// The services parameter block of "name=value" lines: user_name, password and sql_role_name
// (with or without the "isc_spb_" prefix, any case). Blank lines are skipped; an unknown name,
// a line without a value or a value over 255 bytes throws FbClientError. Values go as they are.
std::string BuildSpb(const platform::TStringList& lines);

// A services-manager connection. Move is not offered: the object is a component with settings.
class ServiceManager {
public:
    ServiceManager();
    virtual ~ServiceManager();  // detaches
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;

    // A non-empty name while the protocol is Local switches the protocol to TCP.
    void SetServerName(std::string name);
    const std::string& ServerName() const { return serverName_; }
    // Local clears the server name.
    void SetProtocol(ServiceProtocol protocol);
    ServiceProtocol Protocol() const { return protocol_; }

    // The login lines (see BuildSpb), read when the connection is activated.
    platform::TStringList& Params() { return params_; }
    const platform::TStringList& Params() const { return params_; }

    // Nothing here can show a login dialog; the switch is kept for callers that set it.
    bool LoginPrompt = false;

    // Attaches (FbError when the server refuses) or detaches; setting the current state again
    // does nothing. Detaching never throws: a lost connection is just closed.
    void SetActive(bool active);
    bool Active() const { return service_ != nullptr; }

    // The service name that activation uses now.
    std::string ServiceName() const { return ServiceManagerName(protocol_, serverName_); }

protected:
    // One services query (isc_info_svc_* items), raw answer; FbError on failure, FbClientError
    // when not active.
    std::string Query(std::string_view items);
    // Starts one services action (its request block: the isc_action_svc_* byte and its
    // items); FbError on refusal, FbClientError when not active.
    void Start(std::string_view request);

private:
    std::string serverName_;
    ServiceProtocol protocol_ = ServiceProtocol::Local;
    platform::TStringList params_;
    Firebird::IService* service_ = nullptr;
    std::unique_ptr<detail::Status> status_;
};

// What isc_info_svc_server_version, _implementation and _version report.
struct ServerVersionInfo {
    std::string ServerVersion;         // e.g. "LI-V3.0.11.33637 Firebird 3.0"
    std::string ServerImplementation;  // e.g. "Firebird/Linux/AMD/Intel/x64"
    int ServiceVersion = 0;            // version of the services manager itself
};

// One key/value pair of isc_info_svc_get_config (older servers; Firebird 3 reports none).
struct ConfigParameter {
    int Key = 0;
    std::int64_t Value = 0;
};

// Which groups Fetch asks for.
struct ServerPropertiesOptions {
    bool Version = false;
    bool ConfigParameters = false;
};

class ServerProperties : public ServiceManager {
public:
    ServerPropertiesOptions Options;

    // Asks the attached server for the groups in Options and replaces what they hold; the other
    // groups keep what an earlier fetch left. FbClientError when not active.
    void Fetch();

    const ServerVersionInfo& VersionInfo() const { return versionInfo_; }
    const std::vector<ConfigParameter>& ConfigParameters() const { return configParameters_; }

private:
    ServerVersionInfo versionInfo_;
    std::vector<ConfigParameter> configParameters_;
};

// Decoded services answer; exposed for the parser's tests.
struct ServiceAnswer {
    ServerVersionInfo version;
    bool hasConfig = false;
    std::vector<ConfigParameter> config;
};
// FbClientError when the answer was truncated or is malformed.
ServiceAnswer ParseServiceAnswer(std::string_view buffer);

}  // namespace platform::fb
