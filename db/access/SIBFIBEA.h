#pragma once
// TSIBfibEventAlerter: the access layer's event alerter in the shape the suite's code expects.
// It listens to the names in Events on its connection's attachment while Registered, and
// calls onEventAlert on the main thread for every name whose count grew (the client library
// delivers on a thread of its own; the alerts reach the main thread through PostToMainThread).
//
// Registered is the wish to listen: it holds across closes and losses of the connection. The
// alerter follows the attachment: it stops listening before the attachment goes and listens
// again on every new one (a connect, or a lost connection attached again), after which
// EventsRequeued runs (events posted in the gap were missed).
//
// The client does not report a lost event channel while the attachment idles: the host's
// timer calls CheckConnection every CheckInterval seconds, which pings the server (a lost
// connection is attached again and the events queued again) and re-subscribes a channel the
// client gave up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "db/access/FIBDatabase.h"
#include "platform/core/StringList.h"
#include "platform/dataset/Component.h"
#include "platform/firebird/Events.h"

namespace kv {

class TSIBfibEventAlerter;
using TSIBAlertEvent = std::function<void(TSIBfibEventAlerter& Sender, const std::string& EventName, int EventCount)>;

class TSIBfibEventAlerter : public platform::TComponent, private IFIBAttachmentFollower {
public:
    PLATFORM_COMPONENT_CLASS(TSIBfibEventAlerter, platform::TComponent)

    explicit TSIBfibEventAlerter(platform::TComponent* owner = nullptr);
    ~TSIBfibEventAlerter() override;

    // The names to listen to. Assigning copies the list; a change while listening
    // re-subscribes. Each name is checked when assigned: an empty one, or one longer than an
    // event block carries, raises EFIBClientError and changes nothing.
    const platform::TStringList& Events() const { return FEvents; }
    void SetEvents(const platform::TStringList& events);
    void AddEventName(const std::string& name);

    TSIBAlertEvent onEventAlert;

    TFIBDatabase* DataBase() const { return FDataBase; }
    void SetDataBase(TFIBDatabase* database);
    // The platform alerter's kind: "Events" for the Firebird connections of this layer.
    const std::string& Kind() const { return FKind; }

    bool Registered() const { return FRegistered; }
    // True without a connection raises EFIBClientError; with a closed one the alerter starts
    // listening at the connect.
    void SetRegistered(bool registered);
    // Whether a subscription is queued with the server now.
    bool Listening() const { return FSubscription.Active() && !FSubscription.Lost(); }

    // Alerts handed to onEventAlert so far (also those whose handler failed).
    int FCount = 0;

    // Seconds between connection checks; 0 switches them off.
    int CheckInterval() const { return FCheckInterval; }
    void SetCheckInterval(int seconds) { FCheckInterval = seconds < 0 ? 0 : seconds; }
    // Main thread (the host's timer): see the header comment. Nothing to do while not
    // registered, without a connection or with CheckInterval 0. Errors are logged.
    void CheckConnection();

    // Main thread: hands every collected alert to onEventAlert. Posted by the subscription;
    // programs without an event loop may call it (or DrainMainThreadQueue) themselves.
    void DeliverAlerts();

protected:
    // After the events were queued again on a new attachment or a new channel.
    virtual void EventsRequeued() {}
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    void AttachmentGoing(TFIBDatabase& database) override;
    void AttachmentCame(TFIBDatabase& database, bool reattached) override;
    void Subscribe();
    void Unsubscribe() noexcept;
    void Resubscribe();
    void Alert(const std::string& name);

    platform::TStringList FEvents;
    TFIBDatabase* FDataBase = nullptr;
    std::string FKind;
    bool FRegistered = false;
    int FCheckInterval = 30;
    platform::fb::EventSubscription FSubscription;
    // Posted deliveries find the alerter through this token; they do nothing once it is gone.
    std::shared_ptr<TSIBfibEventAlerter*> FToken;
};

}  // namespace kv
