#pragma once
// The database-properties actions of the services manager: write mode, sweep interval,
// shutdown and bringing a database back online, each started on the attached services
// connection for the database named by DatabaseName; IsRunning tells whether the started
// action is still at work.

#include <string>

#include "platform/firebird/Services.h"

namespace platform::fb {

class ConfigService : public ServiceManager {
public:
    // The database file as the server sees it (its path on the server).
    std::string DatabaseName;

    // Asynchronous writes on (true) or forced writes (false).
    void SetAsyncMode(bool async);
    void SetSweepInterval(int interval);
    // Shuts the database down refusing new attachments; the action fails when attachments are
    // still there after `waitSeconds`.
    void ShutdownDenyingNewAttachments(int waitSeconds);
    void BringDatabaseOnline();

    // Whether the last started action still runs (isc_info_svc_running).
    bool IsRunning();

private:
    void StartProperties(const std::string& items);
};

// Decodes the answer to isc_info_svc_running; FbClientError when it is malformed.
bool ParseRunningAnswer(std::string_view buffer);

}  // namespace platform::fb
