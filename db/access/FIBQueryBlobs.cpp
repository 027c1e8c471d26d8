// TFIBQuery: the BLOB prefetch window. Reading a BLOB of a row without its contents runs the
// statement once more and takes the contents of the neighbouring rows along, so scrolling
// reads them in windows instead of row by row.
//
// The second run need not return the rows in the same order (without a unique ORDER BY it
// may not), so a fetched row gives its BLOBs only to the loaded row it is: the same non-BLOB
// values and the same BLOB ids. Any other loaded row keeps waiting and is read alone.

#include <cstring>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/core/TextCase.h"
#include "platform/dataset/Cells.h"
#include "platform/firebird/Blob.h"

namespace kv {

namespace fb = platform::fb;

namespace {

constexpr int kRowSetSize = 100;

bool LacksBlobs(platform::RowView row) { return !row.BlobsFetched(); }

// A row one of whose BLOBs is there already is left as it is.
bool AnyBlobFetched(platform::RowView row, const platform::RowLayout& layout) {
    for (int col = 0; col < layout.ColumnCount(); ++col)
        if (layout.Kind(col) == platform::StorageClass::Blob && !row.IsNull(col) && row.BlobFetched(col)) return true;
    return false;
}

}  // namespace

void TFIBQuery::FetchBlobs(int storeIndex, int onlyColumn, bool force) {
    const platform::RowView row = Store()->Row(storeIndex);
    if (!PrefetchBlobs || onlyColumn >= 0 || force || AnyBlobFetched(row, Store()->Layout()))
        return FetchRowBlobs(storeIndex, onlyColumn, force);
    try {
        PrefetchWindow(storeIndex);
    } catch (const EFIBInterBaseError& e) {
        if (e.IsConnectionLost()) throw;
        prefetchCursor_ = fb::Cursor();  // the window is only a help: the row is read alone below
    }
    if (LacksBlobs(Store()->Row(storeIndex))) FetchRowBlobs(storeIndex, -1, false);
}

bool TFIBQuery::SameRow(int storeIndex, const fb::OutputMessage& fetched) const {
    const platform::RowView loaded = Store()->Row(storeIndex);
    const platform::RowLayout& layout = Store()->Layout();
    platform::RowBuffer decoded(layout);
    for (unsigned i = 0; i < fetched.Count() && static_cast<int>(i) < layout.ColumnCount(); ++i) {
        const int col = static_cast<int>(i);
        if (fetched.IsNull(i) != loaded.IsNull(col)) return false;
        if (fetched.IsNull(i)) continue;
        if (layout.Kind(col) == platform::StorageClass::Blob) {
            const fb::BlobId id = fetched.GetBlobId(i);
            std::uint64_t raw;
            std::memcpy(&raw, &id, sizeof raw);
            if (raw != loaded.BlobId(col)) return false;
            continue;
        }
        platform::SetCell(decoded, col, OutputColumnValue(fetched, i));
        if (platform::CompareCells(loaded, decoded.View(), col, false) != 0) return false;
    }
    return true;
}

void TFIBQuery::PrefetchWindow(int storeIndex) {
    TFIBDatabase& db = RequireDatabase();
    TFIBTransaction& tx = EnsureTransaction();
    const int loaded = Store()->Count();
    const int recNo = storeIndex + 1;
    const bool backward = recNo >= 2 && LacksBlobs(Store()->Row(storeIndex - 1));
    const bool forward = storeIndex < loaded - 2 && LacksBlobs(Store()->Row(storeIndex + 1));
    int size = kRowSetSize;
    int start = backward ? std::max(0, recNo - size) : std::max(0, recNo - 1);
    if (forward && start > 0) size *= 2;
    int limit = size + 1;
    const std::string upper = platform::AnsiUpperCase(executedSQL_);
    if (upper.find("FIRST ") != std::string::npos || upper.find("ROWS ") != std::string::npos) {
        start = 0;  // the statement limits itself: all its rows
        limit = loaded;
    }

    // A cursor left by the previous window goes on when this one starts at or after its row.
    if (!prefetchCursor_.IsOpen() || start < prefetchNext_) {
        prefetchCursor_ = fb::Cursor();
        fb::Statement& statement =
            db.Run([&]() -> fb::Statement& { return prefetchCommand_.Prepare(db, tx, executedSQL_); }, this);
        prefetchCursor_ = db.Run([&] {
            BindParamValues(statement.Params(), prefetchCommand_.Parsed(),
                            [this](unsigned i, const std::string& name) -> const platform::TParam* {
                                if (!name.empty()) return params_.FindParam(name);
                                return static_cast<int>(i) < params_.Count() ? &params_[static_cast<int>(i)] : nullptr;
                            }, this);
            return statement.Open(tx.Handle());
        }, this);
        prefetchNext_ = 0;
        ++prefetchStatements_;
    }
    const auto next = [&] {
        const bool more = db.Run([&] { return prefetchCursor_.FetchNext(); }, this);
        if (!more) prefetchCursor_ = fb::Cursor();
        else ++prefetchNext_;
        return more;
    };
    while (prefetchNext_ < start)
        if (!next()) return;
    const platform::RowLayout& layout = Store()->Layout();
    for (int taken = 0; taken < limit && prefetchNext_ < loaded; ++taken) {
        if (!next()) return;
        const int index = prefetchNext_ - 1;
        const platform::RowView row = Store()->Row(index);
        if (!LacksBlobs(row) || AnyBlobFetched(row, layout)) continue;
        const fb::OutputMessage& fetched = prefetchCursor_.Row();
        if (!SameRow(index, fetched)) continue;
        for (int col = 0; col < layout.ColumnCount(); ++col) {
            if (layout.Kind(col) != platform::StorageClass::Blob || fetched.IsNull(static_cast<unsigned>(col))) continue;
            if (FieldDefs()[col].Name != prefetchCursor_.Row().Col(static_cast<unsigned>(col)).alias &&
                FieldDefs()[col].Name != prefetchCursor_.Row().Col(static_cast<unsigned>(col)).name)
                return;  // the columns no longer line up: stop copying
            LoadBlob(db, tx, index, col, fetched.GetBlobId(static_cast<unsigned>(col)));
        }
    }
}

std::unique_ptr<TFIBBlobStream> TFIBQuery::CreateBlobStream(platform::TField& field, TBlobStreamMode mode) {
    if (!FDeleteInProgress) kvActiveRowBlobsFetchNew(&field);
    return std::make_unique<TFIBBlobStream>(field, mode);
}

}  // namespace kv
