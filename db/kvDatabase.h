#pragma once
// TkvDatabase: the suite's connection to its database.

#include "db/access/FIBDatabase.h"
#include "db/kvGlobals.h"

namespace kv {

class TkvDatabase : public TpFIBDatabase {
public:
    PLATFORM_COMPONENT_CLASS(TkvDatabase, TpFIBDatabase)

    explicit TkvDatabase(platform::TComponent* owner = nullptr);
    ~TkvDatabase() override;
};

}  // namespace kv
