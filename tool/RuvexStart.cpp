#include "tool/RuvexStart.h"

#include <exception>

#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "db/LokalizacjaBazy.h"
#include "db/SerwerInfo.h"
#include "db/ServiceAccount.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "tool/IbSerwerConnect.h"
#include "tool/PytHaslo.h"
#include "ui/messages/Komunikaty.h"

namespace kv {
namespace {

class WaitCursor {
public:
    WaitCursor() { WaitCursorOn(); }
    ~WaitCursor() { WaitCursorOff(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

TRuvexStart::TRuvexStart(std::string exePath)
    : exePath_(exePath.empty() ? platform::ExeName() : std::move(exePath)) {}

TRuvexStan TRuvexStart::FormCreate() {
    Przerwano = false;
    Haslo.clear();
    // Always baza.set, whatever settings file name the program's own name would choose.
    if (!platform::FileExists(JoinPath(platform::ExtractFilePath(exePath_), "baza.set"))) {
        KomBlad(kBrakBazaSet, 100);
        return TRuvexStan::Ended;
    }
    try {
        if (!CheckServerLogin("SYSDBA", FactoryDefaultAdminPassword())) {
            for (;;) {
                if (PasswordView)
                    Haslo = AskAdminPassword(*this, *PasswordView);
                else
                    Przerwano = true;  // nobody to ask
                if (Przerwano) break;
                if (CheckServerLogin("SYSDBA", Haslo)) break;
                KomBlad(kNieprawidloweHaslo, 100);
            }
        }
        if (Przerwano) return TRuvexStan::Ended;
        if (IsLinuxClassicServer()) {
            KomBlad(kSerwerClassic, 100);
            return TRuvexStan::Ended;
        }
    } catch (const platform::EAbort&) {
        // The settings file could not be read: its message has been shown; the tool ends.
        return TRuvexStan::Ended;
    } catch (const EServerSettingsError& e) {
        // Without the server settings no login can be made as configured: the same end.
        KomBlad(e.Message(), 100);
        return TRuvexStan::Ended;
    } catch (const std::exception& e) {
        PlainMessageBox(e.what());
        return TRuvexStan::Stopped;
    }
    return TRuvexStan::Complete;
}

bool TRuvexStart::CheckServerLogin(const std::string& UserName, const std::string& Password) {
    TLokalizacjaBazyFile settings("", exePath_);
    TIbSerwerConnect connect;
    WaitCursor wait;
    settings.Load();
    fShared = settings.SharedDir;
    SettingsFile = settings.IniFileName();
    DatabaseLocation = settings.RegistryPath();
    if (DatabaseLocation.empty()) DatabaseLocation = settings.DatabaseDir;
    // Protocol first, then the name: a name switches a local protocol to TCP. Without a name the
    // local engine would answer, and it checks no password at all: the administrator is tested
    // over TCP on this machine instead.
    connect.SetProtocolName(ProtocolFromSettings(settings.RemoteSerwer, settings.ProtocolName));
    connect.SetSerwer(settings.SerwerName);
    if (connect.ProtocolName() == TProtocol::Local) connect.SetSerwer(kLocalServerOverTcp);
    connect.UserName = UserName;
    connect.Password = Password;
    ++loginTests_;
    return connect.TestConnect("-e");
}

bool TRuvexStart::IsLinuxClassicServer() {
    ReadServerVersion(ServerVersion, ServerImplementation, {exePath_, Pause});
    return ServerImplementation == kServicesUnavailableMarker;
}

}  // namespace kv
