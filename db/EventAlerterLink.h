#pragma once
// What the connection needs of its event alerter (which hears the server's events and refreshes
// the cached queries they name): registration with the server while the connection is open, and
// closing every query it holds.

namespace kv {

// The event alerter of a connection, as the connection sees it: registered with the server
// while the connection is open, and holding the cached queries it refreshes.
class IkvEventAlerterQuery {
public:
    virtual ~IkvEventAlerterQuery() = default;
    virtual bool Registered() const = 0;
    virtual void SetRegistered(bool registered) = 0;
    virtual void CloseAllQuery() = 0;
};

}  // namespace kv
