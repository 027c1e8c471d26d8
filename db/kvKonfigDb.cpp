/*
 * Runs one services-manager action on a database file found through the program's database
 * location settings. Each public Kv call maps to RunConfigAction with an action code and a value.
 * RunConfigAction rebuilds the server, protocol, credentials and file path from the settings on
 * every call, then attaches, starts the action, polls until the service is done and detaches. The
 * credentials are cleared from Params on success and on failure.
 */
#include "db/kvKonfigDb.h"

#include "common/Global.h"
#include "db/LokalizacjaBazy.h"
#include "db/ServiceAccount.h"
#include "db/SerwerInfo.h"
#include "db/access/FIBError.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"

namespace kv {

// "On" is passed as 1, and SetAsyncMode(value == 0) turns forced writes on by turning asynchronous
// mode off.
void TkvConfigDb::KvSetForcedWrites(bool Value) { RunConfigAction(TConfigAction::ForcedWrites, Value ? 1 : 0); }
void TkvConfigDb::KvSetSweepInterval(int Value) { RunConfigAction(TConfigAction::SweepInterval, Value); }
void TkvConfigDb::KvShutdownDatabase(int Wait) { RunConfigAction(TConfigAction::Shutdown, Wait); }
void TkvConfigDb::KvBringDatabaseOnline() { RunConfigAction(TConfigAction::Online, 0); }

void TkvConfigDb::RunConfigAction(TConfigAction action, int value) {
    KV_ASSERT(!NazwaBazy.empty(), "Nie ustawiono \"NazwaBazy\".");
    TLokalizacjaBazyFile settings({}, settingsExePath_.empty() ? platform::ExeName() : settingsExePath_);
    settings.Load();
    SetServerName(settings.SerwerName);
    SetProtocol(ToServiceProtocol(ProtocolFromSettings(settings.RemoteSerwer, settings.ProtocolName)));
    Params().Clear();
    Params().Add("user_name=" + ServiceAccountUserName());
    Params().Add("password=" + ServiceAccountPassword());
    LoginPrompt = false;
    DatabaseName = JoinPath(settings.DatabaseDir, NazwaBazy);
    // The extension is appended only when it appears nowhere in the name: "kasa" with ".fdb"
    // becomes "kasa.fdb", while "kasa.fdb" stays as it is.
    if (DatabaseName.find(settings.DatabaseFileExt) == std::string::npos) DatabaseName += settings.DatabaseFileExt;

    try {
        SetActive(true);
        WaitCursorOn();
        // The cursor is restored when the try block is left, including by an exception, before the
        // catch runs.
        platform::ScopeExit cursorBack([] { WaitCursorOff(); });
        switch (action) {
            case TConfigAction::ForcedWrites: SetAsyncMode(value == 0); break;
            case TConfigAction::SweepInterval: SetSweepInterval(value); break;
            case TConfigAction::Shutdown: ShutdownDenyingNewAttachments(value); break;
            case TConfigAction::Online: BringDatabaseOnline(); break;
        }
        while (IsRunning()) platform::SleepMs(5);
    } catch (...) {
        // Detaching and removing the password come before the error is rethrown as EFIBError.
        SetActive(false);
        Params().Clear();
        RethrowAsFIBError();
    }
    SetActive(false);
    Params().Clear();
}

}  // namespace kv
