#pragma once
// An object that keeps cached queries (the suite's cache objects) as a transaction sees it
// when the object registers with it: whether caching is on, and the queries it keeps. A
// transaction that ends its life frees the object's queries that run in it.

#include <memory>
#include <vector>

namespace kv {

class TFIBQuery;

class ICacheQueryObject {
public:
    // The object's own on/off switch.
    virtual bool CacheQueryOn() const = 0;
    // The object's queries; the list owns them.
    virtual std::vector<std::unique_ptr<TFIBQuery>>& CacheQueryList() = 0;

protected:
    ~ICacheQueryObject() = default;
};

}  // namespace kv
