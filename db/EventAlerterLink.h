#pragma once
// What the connection and the suite's queries need of the event alerter (which hears the
// server's events and closes the cached queries they name), and what the alerter needs of a
// query. db/ cannot see the query component (data/): the query implements IkvEventQuery.

#include <string>

namespace kv {

class TFIBDatabase;

// A cached query as the event alerter holds it (not owned). A query that registered with an
// alerter (AddQuery) calls the alerter's NilQuery when it is destroyed.
class IkvEventQuery {
public:
    // Closes the query (no options) so that its next use reads it afresh.
    virtual void CloseForEvent() = 0;
    // Whether an edit or insert is in progress (its typing is not saved yet).
    virtual bool EditInsertState() const = 0;
    // Closes the query once the edit or insert in progress ends (posted or cancelled).
    virtual void CloseWhenEditEnds() = 0;

protected:
    ~IkvEventQuery() = default;
};

// The event alerter of a connection, as the connection and the queries see it.
class IkvEventAlerterQuery {
public:
    virtual ~IkvEventAlerterQuery() = default;
    // Whether it listens (on every attachment of its connection; see TSIBfibEventAlerter).
    virtual bool Registered() const = 0;
    virtual void SetRegistered(bool registered) = 0;
    virtual TFIBDatabase* Connection() const = 0;
    virtual void SetConnection(TFIBDatabase* database) = 0;
    // Closes every registered query.
    virtual void CloseAllQuery() = 0;
    // Registers a query to be closed by the event aName (added before with AddEvent).
    virtual void AddQuery(const std::string& aName, IkvEventQuery* aQuery) = 0;
    // Forgets the query in every event's list; true when it was registered.
    virtual bool NilQuery(IkvEventQuery* aQuery) = 0;
};

}  // namespace kv
