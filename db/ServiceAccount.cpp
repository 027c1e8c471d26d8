#include "db/ServiceAccount.h"

#include <cstdlib>

#include "common/Global.h"
#include "platform/core/IniFile.h"

namespace kv {
namespace {

constexpr const char* kSection = "SERWER";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Read afresh on every call: the values are needed once per login, and a changed file counts.
std::string Setting(const char* environmentName, const char* key, const char* fallback) {
    std::string value = Environment(environmentName);
    if (!value.empty()) return value;
    try {
        value = platform::TIniFile(ServerSettingsFileName()).ReadString(kSection, key, "");
    } catch (const platform::EIniFileException& e) {
        throw EServerSettingsError("Błąd czytania ustawień serwera bazy danych.\r" + e.Message());
    }
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

std::string ServerSettingsFileName() {
    std::string file = Environment("KV_SERVER_SETTINGS_FILE");
    if (!file.empty()) return file;
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) config = JoinPath(Environment("HOME"), ".config");
    return JoinPath(JoinPath(config, "orvana"), "serwer.ini");
}

std::string ServiceAccountUserName() { return Setting("KV_SERVICE_USER", "SERVICE_USER", ""); }

std::string ServiceAccountPassword() { return Setting("KV_SERVICE_PASSWORD", "SERVICE_PASSWORD", ""); }

std::string FactoryDefaultAdminPassword() {
    return Setting("KV_FIREBIRD_DEFAULT_PASSWORD", "ADMIN_DEFAULT_PASSWORD", "masterkey");
}

}  // namespace kv
