#include "db/kvDatabase.h"

namespace kv {

TkvDatabase* DefaultDatabase = nullptr;
TkvDatabase* SecondaryDatabase = nullptr;
TkvTransaction* DefaultTransaction = nullptr;

TkvDatabase::TkvDatabase(platform::TComponent* owner) : TpFIBDatabase(owner) { SetSQLDialect(3); }

TkvDatabase::~TkvDatabase() {
    if (DefaultDatabase == this) DefaultDatabase = nullptr;
    if (SecondaryDatabase == this) SecondaryDatabase = nullptr;
}

}  // namespace kv
