// TFIBQuery: refreshing the active row through RefreshSQL, or the whole result.

#include <ibase.h>

#include <memory>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/Cells.h"
#include "platform/dataset/DbErrors.h"
#include "platform/firebird/Values.h"

namespace kv {

using platform::TField;
using platform::TParam;
using platform::TVariant;
namespace fb = platform::fb;

void TFIBQuery::InternalRefresh() {
    if (UpdatesPending()) throw EFIBClientError(TFIBClientErrorKind::UpdatesPending, {}, this);
    UpdateObject();  // (re)bound with the connection
    if (platform::Trim(updateObject_->FetchRowSQL.Text()).empty() || !kvRefreshOneRow()) FullRefresh();
}

// The statement runs again and as many rows as were loaded are loaded again; the cursor keeps
// its position.
void TFIBQuery::FullRefresh() {
    const int loaded = Store()->Count();
    cursor_ = fb::Cursor();
    prefetchCursor_ = fb::Cursor();
    Store()->Clear();
    OpenCursor();
    const int want = std::max(loaded, std::max(1, FetchBlockSize));
    SetAllFetched(FetchMore(want) < want);
}

bool TFIBQuery::kvRefreshOneRow() {
    const int index = Active() ? CurrentStoreIndex() : -1;
    if (index < 0 || !updateObject_) return false;
    // A row with a change that waits for ApplyUpdates keeps it.
    if (Store()->Row(index).Status() != platform::usUnmodified) return false;
    const std::string sql = updateObject_->FetchRowSQL.Text();
    if (platform::Trim(sql).empty()) return false;
    try {
        TFIBDatabase& db = RequireDatabase();
        // The query's transaction, else the connection's, else one of its own for this read.
        TFIBTransaction* tx = transaction_ != nullptr ? transaction_ : db.DefaultTransaction();
        std::unique_ptr<TFIBTransaction> own;
        if (tx == nullptr) {
            own = std::make_unique<TFIBTransaction>();
            own->SetMainDatabase(&db);
            own->SetIsReadOnly(true);
            tx = own.get();
        }
        fb::Statement& statement =
            db.Run([&]() -> fb::Statement& { return refreshCommand_.Prepare(db, *tx, sql); }, this, sql);
        // The query's parameters first; what stays null takes the field of that name.
        std::vector<TParam> values;
        for (const std::string& name : refreshCommand_.Parsed().names) {
            const TParam* queryParam = params_.FindParam(name);
            values.push_back(queryParam != nullptr && !queryParam->IsNull() ? *queryParam : UpdateParamValue(name));
        }
        platform::RowBuffer row(Store()->Layout());
        row.Load(Store()->Row(index));
        const bool found = db.Run([&] {
            BindParamValues(statement.Params(), refreshCommand_.Parsed(),
                            [&](unsigned i, const std::string&) -> const TParam* {
                                return i < values.size() ? &values[i] : nullptr;
                            }, this);
            fb::Cursor cursor = statement.Open(tx->Handle());
            if (!cursor.FetchNext()) return false;
            const fb::OutputMessage& out = cursor.Row();
            for (unsigned i = 0; i < out.Count(); ++i) {
                const fb::Column& c = out.Col(i);
                const TField* field = FindField(c.alias.empty() ? c.name : c.alias);
                if (field == nullptr || field->FieldKind() != platform::fkData || field->FieldNo() <= 0) continue;
                const int col = field->FieldNo() - 1;
                if (out.IsNull(i)) {
                    row.SetNull(col);
                } else if (c.type == SQL_BLOB) {
                    const fb::BlobId id = out.GetBlobId(i);
                    row.SetBlobId(col, &id);
                } else {
                    platform::SetCell(row, col, OutputColumnValue(out, i));
                }
            }
            return true;
        }, this, sql);
        if (own) own->Rollback();
        if (!found) return false;
        Store()->Replace(index, row);
        Store()->ClearBlobsFetched(index);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TFIBQuery::Resync() {
    if (FResyncOverride) {
        FResyncOverride = false;
        return;
    }
    TDataSet::Resync();
}

}  // namespace kv
