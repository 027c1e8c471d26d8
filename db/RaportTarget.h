#pragma once
// Where the connection writes a report (the list of deactivated indexes): the report window
// implements it (db/ cannot see the windows).
#include <string>

namespace kv {

class IRaportTarget {
public:
    virtual void Clear() = 0;
    // One report position; withSeparator puts a separating line before it.
    virtual void AddPozycja(const std::string& text, bool withSeparator) = 0;

protected:
    ~IRaportTarget() = default;
};

}  // namespace kv
