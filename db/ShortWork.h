#pragma once
// A short transaction and statement of a connection's own (read committed: it sees what others
// commit meanwhile), committed in every case. For the connection's one-statement questions.
#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"

namespace kv {

class ShortWork {
public:
    explicit ShortWork(TFIBDatabase& db) {
        transaction_.SetMainDatabase(&db);
        transaction_.SetIsolation(TxIsolation::ReadCommitted);
        query_.SetTransaction(&transaction_);
        query_.SetDatabase(&db);
        transaction_.StartTransaction();
    }
    ~ShortWork() {
        try {
            query_.Close();
            if (transaction_.Active()) transaction_.Commit();
        } catch (...) {
            // the error that ended the work is the one that goes on
        }
    }
    ShortWork(const ShortWork&) = delete;
    ShortWork& operator=(const ShortWork&) = delete;
    TFIBQuery& Query() { return query_; }
    TFIBTransaction& Transaction() { return transaction_; }

private:
    TpFIBTransaction transaction_;
    TpFIBQuery query_;
};

}  // namespace kv
