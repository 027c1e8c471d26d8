#pragma once
// TkvConfigDb: one database-settings action through the services manager (forced writes, sweep
// interval, shutdown, back online) for the database file NazwaBazy in the directory of the
// database location settings, logged in with the suite's service account.

#include <string>

#include "platform/firebird/ConfigService.h"

namespace kv {

class TkvConfigDb : public platform::fb::ConfigService {
public:
    // The settings file of the program at settingsExePath (this program when empty).
    explicit TkvConfigDb(std::string settingsExePath = {}) : settingsExePath_(std::move(settingsExePath)) {}

    // The database file to act on, with or without its extension.
    std::string NazwaBazy;

    void KvSetForcedWrites(bool Value);
    void KvSetSweepInterval(int Value);
    // Shuts the database down refusing new attachments, waiting at most Wait seconds for the
    // present ones to end.
    void KvShutdownDatabase(int Wait);
    void KvBringDatabaseOnline();

    enum class TConfigAction { ForcedWrites, SweepInterval, Shutdown, Online };
    // Attaches, starts the action, waits until the service has finished it (polling every 5 ms),
    // detaches. Errors reach the caller after the clean-up, as EFIBError.
    void RunConfigAction(TConfigAction action, int value);

private:
    std::string settingsExePath_;
};

}  // namespace kv
