#pragma once
// TkvUpdateSQL: the holder of a query's four modification statements (insert, update, delete,
// refresh). It is a dataset only to reuse the dataset's statement lists; it is never opened.
// The query it belongs to (DataSetForUpdateSQL) is not owned; when that query goes first the
// holder forgets it.

#include "db/access/FIBQuery.h"

namespace kv {

enum TUpdateKind { ukModify, ukInsert, ukDelete };

class TkvUpdateSQL : public TpFIBDataSet {
public:
    PLATFORM_COMPONENT_CLASS(TkvUpdateSQL, TpFIBDataSet)

    // Not bound to any dataset; NullApllyUpdates false.
    explicit TkvUpdateSQL(platform::TComponent* owner = nullptr);
    ~TkvUpdateSQL() override;

    TFIBQuery* DataSetForUpdateSQL() const { return FDataSetForUpdateSQL; }
    // Stores the dataset; nothing else.
    void SetDataSetForUpdateSQL(TFIBQuery* dataSet);

    bool NullApllyUpdates() const { return FNullApllyUpdates; }
    // True: the holder's insert, update and delete texts, and those of the bound dataset,
    // become a single empty line each. False changes no statement.
    void SetNullApllyUpdates(bool value);

    // Nothing while NullApllyUpdates is true; otherwise runs the bound dataset's statement of
    // that kind for its current row (TFIBQuery::ApplyRowStatement). Unbound: an assertion
    // failure.
    void Apply(TUpdateKind updateKind);

    // Empties the bound dataset's insert, update and delete texts and unbinds, then frees
    // the holder and clears the pointer; a null holder is ignored.
    static void Free(TkvUpdateSQL*& holder);

protected:
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    bool FNullApllyUpdates = false;
    TFIBQuery* FDataSetForUpdateSQL = nullptr;
};

}  // namespace kv
