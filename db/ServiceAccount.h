#pragma once
// The suite's own database account (every login that is not an administrator's uses it) and the
// server's factory-default administrator password. Both are settings of the machine, never part
// of the program: an environment variable wins, then the server settings file, then the default
// (none for the account, "masterkey" for the administrator). The values are never logged or shown.

#include <string>

#include "platform/core/Exceptions.h"

namespace kv {

// The server settings file is there but cannot be read. Its message is the one to show:
// "Błąd czytania ustawień serwera bazy danych.\r" followed by the reading error's own text.
// A missing file is no error (every value then has its default).
class EServerSettingsError : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// Each raises EServerSettingsError when the value is not in the environment and the server
// settings file cannot be read.

std::string ServiceAccountUserName();
std::string ServiceAccountPassword();
std::string FactoryDefaultAdminPassword();

// The server settings file: KV_SERVER_SETTINGS_FILE, else $XDG_CONFIG_HOME/orvana/serwer.ini,
// else ~/.config/orvana/serwer.ini. Section [SERWER], keys SERVICE_USER, SERVICE_PASSWORD and
// ADMIN_DEFAULT_PASSWORD; the environment variables KV_SERVICE_USER, KV_SERVICE_PASSWORD and
// KV_FIREBIRD_DEFAULT_PASSWORD override them. An empty value counts as missing.
std::string ServerSettingsFileName();

}  // namespace kv
