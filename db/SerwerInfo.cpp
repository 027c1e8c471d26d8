#include "db/SerwerInfo.h"

#include "common/GlobalInterface.h"
#include "db/ServiceAccount.h"
#include "db/access/FIBError.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/firebird/FbError.h"

namespace kv {
namespace {

constexpr long kServiceAttachError = platform::fb::codes::kServiceAttachError;
constexpr int kServiceAttachSqlCode = 95;

std::shared_ptr<ICzytajCosText>& CzytajCosSlot() {
    static std::shared_ptr<ICzytajCosText> entry;
    return entry;
}

// KomInf through the message service, which this layer reaches without windows.
void ShowInformation(const std::string& text) {
    if (auto messages = GlobalMessages())
        messages->Inf_OLite(text);
    else
        PlainMessageBox(text);
}

// The hook lives exactly as long as the question that needs it.
class OnActivateGuard {
public:
    OnActivateGuard(ICzytajCosText& entry, std::function<void(ICzytajCosEntry&)> hook) : entry_(entry) {
        entry_.SetCzytajCosOnActivate(std::move(hook));
    }
    ~OnActivateGuard() { entry_.SetCzytajCosOnActivate({}); }
    OnActivateGuard(const OnActivateGuard&) = delete;
    OnActivateGuard& operator=(const OnActivateGuard&) = delete;

private:
    ICzytajCosText& entry_;
};

bool IsServicesUnavailable(const EFIBError& e) {
    return e.IBErrorCode() == kServiceAttachError || (e.IBErrorCode() == 0 && e.SQLCode() == kServiceAttachSqlCode);
}

}  // namespace

std::shared_ptr<ICzytajCosText> SerwerInfoCzytajCos() { return CzytajCosSlot(); }

void SetSerwerInfoCzytajCos(std::shared_ptr<ICzytajCosText> entry) { CzytajCosSlot() = std::move(entry); }

platform::fb::ServiceProtocol ToServiceProtocol(TProtocol protocol) {
    switch (protocol) {
        case TProtocol::TCP: return platform::fb::ServiceProtocol::TCP;
        case TProtocol::SPX: return platform::fb::ServiceProtocol::SPX;
        case TProtocol::NamedPipe: return platform::fb::ServiceProtocol::NamedPipe;
        case TProtocol::Local: break;
    }
    return platform::fb::ServiceProtocol::Local;
}

TkvSerwerInfo::TkvSerwerInfo(bool aLoadFromLBFile, const std::string& exePath) {
    if (!aLoadFromLBFile) return;
    TLokalizacjaBazyFile settings("", exePath.empty() ? platform::ExeName() : exePath);
    settings.Load();
    SerwerName = settings.SerwerName;
    RemoteSerwer = settings.RemoteSerwer;
    ProtocolName = settings.ProtocolName;
}

bool TkvSerwerInfo::Attempt(bool aVerOnly) {
    ++attempts_;
    try {
        SetActive(true);
        Options.Version = true;
        Options.ConfigParameters = !aVerOnly;
        try {
            Fetch();
        } catch (...) {
            SetActive(false);
            throw;
        }
        SetActive(false);
        return true;
    } catch (...) {
        // A refused login, an unreachable server, a broken answer: just a failed attempt.
        return false;
    }
}

void TkvSerwerInfo::MaskEntry(ICzytajCosEntry& sender) { sender.SetPasswordChar('*'); }

void TkvSerwerInfo::kvFetchAll(bool aVerOnly) {
    attempts_ = 0;
    if (SerwerName.empty() && !RemoteSerwer) SerwerName = "localhost";
    KV_ASSERT(!SerwerName.empty(), "Brak nazwy serwera.");
    // The name first: the protocol rule clears it again for a local server.
    SetServerName(SerwerName);
    SetProtocol(ToServiceProtocol(ProtocolFromSettings(RemoteSerwer, ProtocolName)));
    const std::string serviceUser = ServiceAccountUserName();
    Params().Clear();
    Params().Add("user_name=" + serviceUser);
    Params().Add("password=" + ServiceAccountPassword());
    Params().Add("sql_role_name=rdb$admin");
    LoginPrompt = false;
    // Without a configured service account the first login could only fail, and every failure
    // feeds the server's login throttle (Firebird delays logins once failures pile up).
    if (!serviceUser.empty() && Attempt(aVerOnly)) return;

    Params().SetValue("user_name", "SYSDBA");
    Params().SetValue("password", FactoryDefaultAdminPassword());
    if (Attempt(aVerOnly)) return;

    Params().SetValue("user_name", "SYSDBA");
    Params().SetValue("password", "");
    const std::shared_ptr<ICzytajCosText> entry = SerwerInfoCzytajCos();
    if (!entry) return;
    OnActivateGuard hook(*entry, [this](ICzytajCosEntry& sender) { MaskEntry(sender); });
    std::string haslo;
    if (!entry->kvCzytajCos(kSerwerInfoPrompt, haslo, 200, false, false)) return;
    Params().SetValue("password", haslo);
    if (Attempt(aVerOnly)) return;
    (Pause ? Pause : platform::SleepMs)(1000);
    ShowInformation(kSerwerInfoWrongPassword);
}

void ReadServerVersion(std::string& ServerVersion, std::string& ServerImplementation,
                       const TSerwerInfoOptions& options) {
    ServerVersion.clear();
    ServerImplementation.clear();
    try {
        try {
            TkvSerwerInfo info(true, options.ExePath);
            info.Pause = options.Pause;
            info.kvFetchAll(true);
            ServerVersion = info.VersionInfo().ServerVersion;
            ServerImplementation = info.VersionInfo().ServerImplementation;
        } catch (const platform::fb::FbError&) {
            // The services boundary: the access layer's error classes from here on.
            RethrowAsFIBError();
        } catch (const platform::fb::FbClientError&) {
            RethrowAsFIBError();
        }
    } catch (const EFIBError& e) {
        if (!IsServicesUnavailable(e)) throw;
        ServerVersion = kServicesUnavailableMarker;
        ServerImplementation = kServicesUnavailableMarker;
    }
}

}  // namespace kv
