/*
 * Keeps, for each event name, the cached queries to close when that event arrives, and routes
 * every alert through Dispatch. AddEvent registers the name with the alerter and appends an entry,
 * AddQuery attaches queries to the first entry of a name, and NilQuery blanks a query's places
 * before it goes away. Dispatch handles the two signal names first, then closes each live query of
 * the first entry matching the name, either at once or when its edit ends.
 */
#include "db/kvEventAlerterQuery.h"

#include <algorithm>

#include "common/HostHooks.h"
#include "platform/core/Exceptions.h"

namespace kv {

namespace {
constexpr int kInfoSeconds = 30;
}

TkvEventAlerterQuery::TkvEventAlerterQuery(platform::TComponent* owner) : TSIBfibEventAlerter(owner) {
    // Every alert goes to Dispatch and the count argument is ignored, so an event posted several
    // times is handled like one posted once.
    onEventAlert = [this](TSIBfibEventAlerter&, const std::string& name, int) { Dispatch(name); };
}

void TkvEventAlerterQuery::AddEvent(const std::string& aName) {
    // The name is registered before the entry is appended, so a refused name throws and leaves no
    // entry behind.
    AddEventName(aName);  // checks the name first
    fStringList.push_back({aName, {}});
}

TkvEventAlerterQuery::TEventEntry* TkvEventAlerterQuery::FirstEntry(const std::string& aName) {
    auto it = std::find_if(fStringList.begin(), fStringList.end(), [&](const TEventEntry& e) { return e.name == aName; });
    // The pointer points into fStringList and stops being valid once a later AddEvent makes the
    // vector reallocate.
    return it == fStringList.end() ? nullptr : &*it;
}

void TkvEventAlerterQuery::AddQuery(const std::string& aName, IkvEventQuery* aQuery) {
    TEventEntry* entry = FirstEntry(aName);
    KV_ASSERT(entry != nullptr, "Próba dodania query cashowanego do eventa którego nie ma. Event:" + aName);
    entry->queries.push_back(aQuery);
}

bool TkvEventAlerterQuery::NilQuery(IkvEventQuery* aQuery) {
    bool found = false;
    for (TEventEntry& entry : fStringList)
        for (IkvEventQuery*& q : entry.queries)
            if (q == aQuery && q != nullptr) {
                q = nullptr;
                found = true;
            }
    return found;
}

// A query in edit or insert keeps the operator's typing: it is closed when the edit ends.
void TkvEventAlerterQuery::CloseQuery(IkvEventQuery& query) {
    if (query.EditInsertState())
        query.CloseWhenEditEnds();
    else
        query.CloseForEvent();
}

void TkvEventAlerterQuery::CloseAllQuery() {
    for (TEventEntry& entry : fStringList)
        for (IkvEventQuery* q : std::vector<IkvEventQuery*>(entry.queries))
            if (q != nullptr) CloseQuery(*q);
}

void TkvEventAlerterQuery::Dispatch(const std::string& aName) {
    // After the callback this name falls through and closes its queries like any other name.
    if (aName == kEventGoogleSynch && IsGoogleSynchRuningOnEvent) IsGoogleSynchRuningOnEvent();
    if (aName == kEventWyloguj) {
        // A logout with no handler or no main window does nothing and closes no queries.
        if (!WylogujOnEvent || !HostMainWindowExists()) return;
        // While a modal window is open the user is only asked to log out, and the handler is not
        // called.
        if (HostOpenModalCount() > 0) {
            HostKomInfCzas("Proszę o wylogowanie się z systemu.", kInfoSeconds);
            return;
        }
        HostKomInfCzas("Zostajesz wylogowany. Nastąpi aktualizacja programu", kInfoSeconds);
        WylogujOnEvent();
        return;
    }
    // Only the first entry with this exact name is served.
    TEventEntry* entry = FirstEntry(aName);
    if (entry == nullptr) return;
    for (IkvEventQuery* q : std::vector<IkvEventQuery*>(entry->queries))
        if (q != nullptr) CloseQuery(*q);
}

}  // namespace kv
