#include "db/access/SIBFIBEA.h"

#include <exception>
#include <vector>

#include "common/GlobalInterface.h"
#include "common/MainThread.h"
#include "platform/core/Exceptions.h"
#include "platform/firebird/FbError.h"

namespace kv {

TSIBfibEventAlerter::TSIBfibEventAlerter(platform::TComponent* owner)
    : TComponent(owner), FToken(std::make_shared<TSIBfibEventAlerter*>(this)) {}

TSIBfibEventAlerter::~TSIBfibEventAlerter() {
    FToken.reset();
    Unsubscribe();
    SetDataBase(nullptr);
}

void TSIBfibEventAlerter::SetEvents(const platform::TStringList& events) {
    const platform::fb::WireText coding = FDataBase != nullptr && FDataBase->Connected()
                                              ? FDataBase->Attachment().Coding()
                                              : platform::fb::WireText::Win1250;
    try {
        for (const std::string& name : events) platform::fb::CheckEventName(coding, name);
    } catch (...) {
        RethrowAsFIBError(this);
    }
    FEvents = events;
    if (FSubscription.Active()) Resubscribe();
}

void TSIBfibEventAlerter::AddEventName(const std::string& name) {
    platform::TStringList events;
    events = FEvents;
    events.Add(name);
    SetEvents(events);
}

void TSIBfibEventAlerter::SetDataBase(TFIBDatabase* database) {
    if (database == FDataBase) return;
    Unsubscribe();
    if (FDataBase != nullptr) {
        FDataBase->RemoveAttachmentFollower(this);
        RemoveFreeNotification(FDataBase);
    }
    FDataBase = database;
    if (database == nullptr) return;
    FreeNotification(database);
    database->AddAttachmentFollower(this);
    FKind = "Events";  // the only kind of a Firebird connection
    if (FRegistered && database->Connected()) Subscribe();
}

void TSIBfibEventAlerter::Notification(platform::TComponent* component, platform::TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == platform::TOperation::opRemove && component == FDataBase) {
        Unsubscribe();
        FDataBase = nullptr;
    }
}

void TSIBfibEventAlerter::SetRegistered(bool registered) {
    if (registered == FRegistered) return;
    if (!registered) {
        FRegistered = false;
        Unsubscribe();
        return;
    }
    if (FDataBase == nullptr) throw EFIBClientError(TFIBClientErrorKind::NoDatabase, {}, this);
    if (FDataBase->Connected()) Subscribe();
    FRegistered = true;
}

void TSIBfibEventAlerter::Subscribe() {
    Unsubscribe();
    if (FEvents.Count() == 0) return;
    std::vector<std::string> names(FEvents.begin(), FEvents.end());
    std::weak_ptr<TSIBfibEventAlerter*> token = FToken;
    auto wake = [token] {
        PostToMainThread([token] {
            if (auto alive = token.lock()) (*alive)->DeliverAlerts();
        });
    };
    FSubscription = FDataBase->Run(
        [&] { return platform::fb::EventSubscription::Start(FDataBase->Attachment(), names, wake); }, this);
}

void TSIBfibEventAlerter::Unsubscribe() noexcept { FSubscription.Stop(); }

void TSIBfibEventAlerter::Resubscribe() {
    Subscribe();
    EventsRequeued();
}

void TSIBfibEventAlerter::AttachmentGoing(TFIBDatabase&) { Unsubscribe(); }

void TSIBfibEventAlerter::AttachmentCame(TFIBDatabase&, bool) {
    if (FRegistered) Resubscribe();
}

void TSIBfibEventAlerter::CheckConnection() {
    if (!FRegistered || FCheckInterval <= 0 || FDataBase == nullptr || !FDataBase->Connected()) return;
    try {
        // A lost connection is attached again here; the alerter hears of it (AttachmentCame).
        FDataBase->CheckConnected();
        if (FRegistered && FDataBase->Connected() && (!FSubscription.Active() || FSubscription.Lost())) Resubscribe();
    } catch (const std::exception& e) {
        LogMsg(std::string("[LV200] TSIBfibEventAlerter: sprawdzenie połączenia: ") + e.what(), 200);
    }
}

void TSIBfibEventAlerter::DeliverAlerts() {
    for (const platform::fb::EventAlert& alert : FSubscription.Collect()) Alert(alert.name);
}

// The handler's errors end here: the main thread's event loop must not see them.
void TSIBfibEventAlerter::Alert(const std::string& name) {
    try {
        if (onEventAlert) onEventAlert(*this, name, FCount);
    } catch (const platform::EAbort&) {
        // a silent abort stays silent
    } catch (const std::exception& e) {
        LogMsg("[LV200] TSIBfibEventAlerter: zdarzenie " + name + ": " + e.what(), 200);
        ShowErrorMsg(e.what());
    } catch (...) {
        LogMsg("[LV200] TSIBfibEventAlerter: zdarzenie " + name + ": nieznany błąd", 200);
        ShowErrorMsg("Nieznany błąd obsługi zdarzenia " + name);
    }
    ++FCount;
}

}  // namespace kv
