#pragma once
// TkvEventAlerterQuery: the event alerter of the suite's connection. Every event name added
// has a list of cached queries that the event closes, so that each is read afresh on its next
// use. Two names are signals: "WYLOGUJ" asks the user to log out, "IS_GOOGLE_SYNCH_RUNING"
// tells that the calendar synchronisation runs (and closes its queries like any other name).
// Names are compared case-sensitively.
//
// The query lists hold references only: a registered query calls NilQuery before it goes.

#include <functional>
#include <string>
#include <vector>

#include "db/EventAlerterLink.h"
#include "db/access/SIBFIBEA.h"

namespace kv {

using TWylogujOnEvent = std::function<void()>;
using TIsGoogleSynchRuningOnEvent = std::function<void()>;

inline constexpr const char* kEventWyloguj = "WYLOGUJ";
inline constexpr const char* kEventGoogleSynch = "IS_GOOGLE_SYNCH_RUNING";

class TkvEventAlerterQuery : public TSIBfibEventAlerter, public IkvEventAlerterQuery {
public:
    PLATFORM_COMPONENT_CLASS(TkvEventAlerterQuery, TSIBfibEventAlerter)

    explicit TkvEventAlerterQuery(platform::TComponent* owner = nullptr);

    // A new entry (with an empty query list) for the name, which is added to Events. The same
    // name added twice has two entries: the first one counts. Refused (EFIBClientError) for
    // a name that an event block cannot carry.
    void AddEvent(const std::string& aName);
    // Appends the query to the list of the first entry named exactly aName (a query may be
    // there more than once). An assertion failure when there is no such entry.
    void AddQuery(const std::string& aName, IkvEventQuery* aQuery) override;
    bool NilQuery(IkvEventQuery* aQuery) override;
    void CloseAllQuery() override;

    TWylogujOnEvent WylogujOnEvent;
    TIsGoogleSynchRuningOnEvent IsGoogleSynchRuningOnEvent;

    // The entries, in the order added.
    struct TEventEntry {
        std::string name;
        std::vector<IkvEventQuery*> queries;  // nullptr: a place emptied by NilQuery
    };
    const std::vector<TEventEntry>& Entries() const { return fStringList; }

    // The dispatcher (the alerter's own onEventAlert).
    void Dispatch(const std::string& aName);

    // ---- IkvEventAlerterQuery
    bool Registered() const override { return TSIBfibEventAlerter::Registered(); }
    void SetRegistered(bool registered) override { TSIBfibEventAlerter::SetRegistered(registered); }
    TFIBDatabase* Connection() const override { return DataBase(); }
    void SetConnection(TFIBDatabase* database) override { SetDataBase(database); }

protected:
    // Events of the gap before the new subscription were missed: every query is read afresh.
    void EventsRequeued() override { CloseAllQuery(); }

private:
    static void CloseQuery(IkvEventQuery& query);
    TEventEntry* FirstEntry(const std::string& aName);

    std::vector<TEventEntry> fStringList;
};

}  // namespace kv
