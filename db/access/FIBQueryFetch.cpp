// TFIBQuery: preparing, binding parameters, describing columns and fetching rows.

#include <ibase.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "db/access/FIBBCDField.h"
#include "db/access/FIBCommand.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/access/FieldExtensions.h"
#include "common/GlobalInterface.h"
#include "platform/core/Win1250.h"
#include "platform/firebird/Blob.h"
#include "platform/firebird/Text.h"
#include "platform/firebird/Values.h"

namespace kv {

using platform::TField;
using platform::TParam;
using platform::TVariant;
namespace fb = platform::fb;

namespace {

// Text in the store is UTF-8: plain ASCII goes in as it is, anything else through the
// platform's decoder into a buffer sized for the worst case.
void PutWin1250(platform::RowWriter& w, int col, const char* data, std::size_t len, std::string& buffer) {
    const std::string_view bytes(data, len);
    // When every byte is ASCII, the Win1250 text is already valid UTF-8, so it is stored as it is
    // and the decoder and the buffer are skipped.
    if (platform::AsciiPrefixLength(bytes) == len) return w.SetString(col, data, len);
    // The buffer only grows and is kept across rows in textBuffer_. Sizing it for the worst case
    // means the decoder never needs to write past its end. The decoder's return value is the byte
    // count handed to SetString.
    if (buffer.size() < platform::Win1250MaxUtf8Size(len)) buffer.resize(platform::Win1250MaxUtf8Size(len));
    w.SetString(col, buffer.data(), platform::Win1250ToUtf8(bytes, buffer.data()));
}

// CHAR columns arrive blank-padded to their full byte length. For example, "AB" in a five-byte
// column comes as "AB   " and is stored with length 2. A value of only spaces becomes empty, and
// trailing spaces the value really had are lost too.
std::size_t TrimPadding(const char* data, std::size_t len) {
    while (len > 0 && data[len - 1] == ' ') --len;
    return len;
}

// The message buffer holds values at arbitrary offsets, so they are copied out with memcpy rather
// than read through a cast pointer. That avoids misaligned and aliasing reads.
template <class T>
T Load(const unsigned char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Turns a column's byte length into a character count. For example, a UTF8 column of length 160
// gives 40 characters. Any character set not listed counts one byte per character.
int BytesPerChar(unsigned charSet) {
    switch (charSet) {
        case fb::charsets::kUtf8: return 4;
        case fb::charsets::kUnicodeFss: return 3;
        default: return 1;
    }
}

// kPowers is indexed by 4 + scale and scales a value up to the four implied decimals of the
// currency raw form. For example, NUMERIC(9,2) raw 12345 (123.45) times kPowers[2] = 100 gives
// 1234500, which is 123.4500. kDoublePowers is indexed by -scale for the scales below -4.
constexpr std::int64_t kPowers[] = {1, 10, 100, 1000, 10000};
constexpr double kDoublePowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                                    1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

}  // namespace

// ---- preparing and parameters ----------------------------------------------------------------

void TFIBQuery::PrepareText(const std::string& sql) {
    TFIBTransaction& tx = EnsureTransaction();
    TFIBDatabase& db = RequireDatabase();
    // A statement is prepared again only when the text or the connection serial has changed. A new
    // serial means the old handles belong to another connection.
    if (statement_.Prepared() && preparedSQL_ == sql && preparedSerial_ == db.ConnectionSerial()) return;
    // The cursor is released before its statement. preparedSQL_ is cleared so that a prepare that
    // throws leaves nothing that matches the early return on the next call.
    cursor_ = fb::Cursor();
    statement_ = fb::Statement();
    preparedSQL_.clear();
    // Named placeholders are rewritten in parsed_.sql, which is what gets prepared. parsed_.names
    // keeps them for binding.
    parsed_ = fb::ParseNamedParams(sql);
    statement_ = db.Run([&] { return fb::Statement::Prepare(db.Attachment(), tx.Handle(), parsed_.sql); }, this, sql);
    preparedSQL_ = sql;
    preparedSerial_ = db.ConnectionSerial();
    // Each named placeholder that has a matching TParam gets its SqlType from its DataType. Names
    // without a parameter are passed over.
    for (const std::string& name : parsed_.names)
        if (TParam* p = params_.FindParam(name)) p->SqlType = FIBSqlTypeOf(p->DataType);
}

void TFIBQuery::BindParams() {
    // Named placeholders are looked up by name and positional ones by index. An index past the
    // parameter count yields nullptr.
    BindParamValues(statement_.Params(), parsed_, [this](unsigned i, const std::string& name) -> const TParam* {
        if (!name.empty()) return params_.FindParam(name);
        return static_cast<int>(i) < params_.Count() ? &params_[static_cast<int>(i)] : nullptr;
    }, this);
}

// What an EXECUTE PROCEDURE or a RETURNING clause gives back lands in output parameters.
void TFIBQuery::StoreOutputParams() {
    const fb::OutputMessage& out = statement_.Output();
    // Only statements without a cursor fill parameters here. Rows of a cursor go through FetchMore
    // instead.
    if (out.Count() == 0 || statement_.HasCursor()) return;
    for (unsigned i = 0; i < out.Count(); ++i) {
        const fb::Column& c = out.Col(i);
        // The parameter is matched by alias, falling back to the column name. A missing one is
        // created as an output parameter. An input or unknown one becomes input-output, and an
        // output parameter keeps its kind.
        const std::string name = c.alias.empty() ? c.name : c.alias;
        TParam* p = params_.FindParam(name);
        if (p == nullptr) p = &params_.CreateParam(platform::ftUnknown, name, platform::ptOutput);
        else if (p->ParamType == platform::ptInput || p->ParamType == platform::ptUnknown) p->ParamType = platform::ptInputOutput;
        if (out.IsNull(i)) {
            p->Clear();
            continue;
        }
        switch (c.type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // Scales -1 to -4 become exact currency and lower scales a double. For example,
                // NUMERIC(18,6) is returned as a double, while scale 0 gives a 64-bit integer.
                if (c.scale < 0 && c.scale >= -4) p->SetValue(TVariant(out.GetCurrency(i)));
                else if (c.scale < 0) p->SetValue(TVariant(out.GetDouble(i)));
                else p->SetValue(TVariant(static_cast<long long>(out.GetInt64(i))));
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT: p->SetValue(TVariant(out.GetDouble(i))); break;
            case SQL_TIMESTAMP:
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIME: p->SetValue(TVariant::FromDateTime(out.GetDateTime(i))); break;
            case SQL_BOOLEAN: p->SetValue(TVariant(out.GetBool(i))); break;
            case SQL_BLOB: {
                // The whole BLOB is read into the parameter value in the query's transaction. It
                // is decoded according to BlobTextOf for the column.
                TFIBDatabase& db = RequireDatabase();
                const fb::BlobId id = out.GetBlobId(i);
                p->SetValue(TVariant(db.Run([&] {
                    return fb::Blob::ReadValue(db.Attachment(), transaction_->Handle(), id, fb::BlobTextOf(c));
                }, this, executedSQL_)));
                break;
            }
            // Every other type, text included, is taken as a string.
            default: p->SetValue(TVariant(out.GetString(i))); break;
        }
    }
}

// ---- describing the columns ------------------------------------------------------------------

void TFIBQuery::InternalInitFieldDefs() {
    EnsureTransaction();
    PrepareText(executedSQL_);
    if (!statement_.HasCursor()) {
        // When the open was meant as open-or-execute, a statement without a result set is
        // executed. The open is then cut short with DataSetOpenAborted.
        if (openOrExecute_) {
            Execute();
            throw DataSetOpenAborted();
        }
        // What the platform reports as its error 308: a command without result set opened.
        LogMsg("TFIBQuery.OpenCursor - błąd 308; " + CommandKindText() + "\r\n" + "Command = " + executedSQL_, 100);
        const fb::StatementType type = statement_.Type();
        // After the log entry, only INSERT, UPDATE and DELETE are still executed. Any other
        // statement without a cursor fails with NoResultSet.
        if (type == fb::StatementType::Insert || type == fb::StatementType::Update ||
            type == fb::StatementType::Delete) {
            Execute();
            throw DataSetOpenAborted();
        }
        throw EFIBClientError(TFIBClientErrorKind::NoResultSet, {}, this);
    }
    BuildFieldDefs();
}

// Types as the suite's defaults have them: TIMESTAMP is a date-time, NUMERIC/DECIMAL with up
// to four decimals an exact currency (BCD), with more a floating decimal.
void TFIBQuery::BuildFieldDefs() {
    platform::TFieldDefs& defs = FieldDefs();
    // The field definitions, plan_ and the output columns are kept in the same order. Column i of
    // the message is plan_[i] and field definition i, which FetchMore relies on.
    defs.Clear();
    plan_.clear();
    wideDecimalColumns_.clear();
    const fb::OutputMessage& out = statement_.Output();
    for (unsigned i = 0; i < out.Count(); ++i) {
        const fb::Column& c = out.Col(i);
        // Each plan starts as Null with factor 1 and takes the column's offsets, scale and length.
        // The switch below sets the kind.
        ColumnPlan plan{ColumnPlan::Null, c.offset, c.nullOffset, 1, c.scale, c.length};
        platform::TFieldType type = platform::ftString;
        int size = 0, precision = 0;
        switch (c.type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // The precision is the decimal digits each integer width always holds: 4, 9 and
                // 18.
                precision = c.type == SQL_SHORT ? 4 : c.type == SQL_LONG ? 9 : 18;
                if (c.scale == 0) {
                    type = c.type == SQL_SHORT ? platform::ftSmallint : c.type == SQL_LONG ? platform::ftInteger : platform::ftLargeint;
                    plan.kind = c.type == SQL_SHORT ? ColumnPlan::Int16 : c.type == SQL_LONG ? ColumnPlan::Int32 : ColumnPlan::Int64;
                } else if (c.scale >= -4) {
                    type = platform::ftBCD;
                    size = -c.scale;
                    plan.kind = c.type == SQL_SHORT ? ColumnPlan::Scaled16 : c.type == SQL_LONG ? ColumnPlan::Scaled32 : ColumnPlan::Scaled64;
                    // Only scales -1 to -4 reach this branch, so the index runs from 0 to 3.
                    plan.factor = kPowers[4 + c.scale];
                    // Only a 64-bit value multiplied by 10, 100 or 1000 can overflow int64. 16-
                    // and 32-bit values times at most 1000 always fit, and scale -4 has factor 1.
                    if (plan.kind == ColumnPlan::Scaled64 && plan.factor > 1) wideDecimalColumns_.push_back(static_cast<int>(i));
                } else {
                    type = platform::ftFMTBcd;
                    size = -c.scale;
                    plan.kind = ColumnPlan::ScaledDouble;
                }
                break;
            case SQL_FLOAT: type = platform::ftFloat; plan.kind = ColumnPlan::Float; break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT: type = platform::ftFloat; plan.kind = ColumnPlan::Double; break;
            case SQL_TIMESTAMP: type = platform::ftDateTime; plan.kind = ColumnPlan::Timestamp; break;
            case SQL_TYPE_DATE: type = platform::ftDate; plan.kind = ColumnPlan::Date; break;
            case SQL_TYPE_TIME: type = platform::ftTime; plan.kind = ColumnPlan::Time; break;
            case SQL_BOOLEAN: type = platform::ftBoolean; plan.kind = ColumnPlan::Boolean; break;
            case SQL_TEXT:
                type = platform::ftFixedChar;
                // The field size is in characters, and the plan keeps the byte length for
                // trimming. Win1250 columns are decoded, others are stored as raw bytes.
                size = static_cast<int>(c.length) / BytesPerChar(c.charSet);
                plan.kind = fb::IsWin1250CharSet(c.charSet) ? ColumnPlan::FixedText : ColumnPlan::FixedRawText;
                break;
            case SQL_VARYING:
                type = platform::ftString;
                size = static_cast<int>(c.length) / BytesPerChar(c.charSet);
                plan.kind = fb::IsWin1250CharSet(c.charSet) ? ColumnPlan::Text : ColumnPlan::RawText;
                break;
            case SQL_BLOB:
                // Sub-type 1 is text and becomes a memo. The plan decides whether contents are
                // later decoded from Win1250.
                type = c.subType == 1 ? platform::ftMemo : platform::ftBlob;
                plan.kind = fb::BlobTextOf(c) == fb::BlobText::Win1250 ? ColumnPlan::TextBlob : ColumnPlan::Blob;
                break;
            // A column typed SQL_NULL is a string field that is never written, so it always reads
            // as NULL.
            case SQL_NULL: type = platform::ftString; plan.kind = ColumnPlan::Null; break;
            default:
                throw EFIBClientError(TFIBClientErrorKind::UnsupportedType, {fb::TypeName(c), c.alias}, this);
        }
        // Names are chosen as alias, then name, then COLUMN<i+1>. A duplicate gets _1, _2 and so
        // on until it is unique. For example, two columns called ID become ID and ID_1.
        std::string name = !c.alias.empty() ? c.alias : !c.name.empty() ? c.name : "COLUMN" + std::to_string(i + 1);
        for (int n = 1; defs.IndexOf(name) >= 0; ++n) name = (c.alias.empty() ? c.name : c.alias) + "_" + std::to_string(n);
        // The last argument marks the field required when the column is not nullable.
        platform::TFieldDef& def = defs.Add(name, type, size, !c.nullable);
        def.Precision = precision;
        def.Scale = c.scale < 0 ? -c.scale : 0;
        def.RelationName = c.relation;
        if (!c.relation.empty() && !c.name.empty()) def.Origin = c.relation + "." + c.name;
        plan_.push_back(plan);
    }
    // With no BLOB column, PrepareFieldRead returns at once.
    hasBlobColumns_ = std::any_of(plan_.begin(), plan_.end(), [](const ColumnPlan& p) {
        return p.kind == ColumnPlan::Blob || p.kind == ColumnPlan::TextBlob;
    });
}

// ---- opening and fetching --------------------------------------------------------------------

void TFIBQuery::InternalOpen() {
    // Field binding: a decimal field on a BIGINT column compares with all its digits, and a
    // field narrower than its column takes the column's size.
    for (TField* field : Fields()) {
        if (field->FieldKind() != platform::fkData) continue;
        const platform::TFieldDef* def = FieldDefs().Find(field->FieldName());
        if (def == nullptr) continue;
        if (auto* bcd = dynamic_cast<TFIBBCDField*>(field); bcd && def->DataType == platform::ftLargeint)
            bcd->SetFullCompForLargeInt(true);
        if (platform::IsStringType(def->DataType) && field->Size() < def->Size) field->SetSize(def->Size);
    }
    // The writer exists before the cursor opens. FetchMore returns 0 without one, and
    // InternalClose resets it.
    writer_ = std::make_unique<platform::RowWriter>(*Store());
    OpenCursor();
}

// Prepares and binds the statement, opens its cursor in the query's transaction and skips the rows
// the query is told to skip.
void TFIBQuery::OpenCursor() {
    TFIBTransaction& tx = EnsureTransaction();
    TFIBDatabase& db = RequireDatabase();
    // A row fetched by an earlier cursor but never stored must not be committed into this one.
    pendingRow_ = false;
    cursor_ = db.Run([&] {
        PrepareText(executedSQL_);
        BindParams();
        return statement_.Open(tx.Handle());
    }, this, executedSQL_);
    // Skipped rows are fetched and thrown away. The loop ends early when the cursor runs out.
    for (int skipped = 0; skipped < RecsSkip; ++skipped)
        if (!db.Run([&] { return cursor_.FetchNext(); }, this, executedSQL_)) break;
}

void TFIBQuery::InternalClose() {
    // After the reset, FetchMore returns 0. The prefetch cursor is dropped as well, so no window
    // outlives the open.
    pendingRow_ = false;
    writer_.reset();
    prefetchCursor_ = fb::Cursor();
    cursor_ = fb::Cursor();  // closes quietly; a failing close has nothing left to tell
    DiscardFieldHolders(*this);
}

int TFIBQuery::FetchMore(int count) {
    if (!cursor_.IsOpen() || !writer_) return 0;
    TFIBDatabase& db = RequireDatabase();
    platform::RowWriter& w = *writer_;
    // The pointer is taken once and read after every FetchNext, so each fetch is expected to fill
    // this same buffer.
    const unsigned char* row = cursor_.Row().Data();
    const ColumnPlan* plans = plan_.data();
    const int columns = static_cast<int>(plan_.size());
    int fetched = 0;
    // Returns how many rows were stored, which is fewer than count when the cursor ends. The
    // cursor is then released, so later calls return 0.
    while (fetched < count) {
        if (!pendingRow_) {
            if (!db.Run([this] { return cursor_.FetchNext(); }, this, executedSQL_)) {
                cursor_ = fb::Cursor();
                break;
            }
            // pendingRow_ is set before the row is stored. If the overflow check throws, the next
            // call stores the same row without fetching another.
            pendingRow_ = true;
        }
        // Checked before the row is begun: a row that cannot be stored stays in the buffer.
        for (const int col : wideDecimalColumns_) {
            const ColumnPlan& p = plans[col];
            std::int64_t raw;
            // A zero null indicator means a value is there. The 64-bit raw value times the factor
            // must fit int64. For example, with factor 100, any raw value above about 9.22e16
            // throws.
            if (Load<std::int16_t>(row + p.nullOffset) == 0 &&
                __builtin_mul_overflow(Load<std::int64_t>(row + p.offset), p.factor, &raw))
                throw EFIBClientError(TFIBClientErrorKind::Other,
                                      {"NUMERIC value beyond the currency range in column " + FieldDefs()[col].Name},
                                      this);
        }
        w.BeginRow();
        for (int col = 0; col < columns; ++col) {
            const ColumnPlan& p = plans[col];
            // A non-zero indicator marks NULL. The column is left as BeginRow made it.
            if (Load<std::int16_t>(row + p.nullOffset) != 0) continue;  // the row starts all NULL
            const unsigned char* v = row + p.offset;
            switch (p.kind) {
                case ColumnPlan::Int16: w.SetInt64(col, Load<std::int16_t>(v)); break;
                case ColumnPlan::Int32: w.SetInt64(col, Load<std::int32_t>(v)); break;
                case ColumnPlan::Int64: w.SetInt64(col, Load<std::int64_t>(v)); break;
                case ColumnPlan::Scaled16: w.SetCurrencyRaw(col, Load<std::int16_t>(v) * p.factor); break;
                case ColumnPlan::Scaled32: w.SetCurrencyRaw(col, Load<std::int32_t>(v) * p.factor); break;
                case ColumnPlan::Scaled64:  // within the range: checked above
                    // The product is computed unsigned to avoid signed overflow. Since the range
                    // was checked, the result equals the signed product.
                    w.SetCurrencyRaw(col, static_cast<std::int64_t>(static_cast<std::uint64_t>(Load<std::int64_t>(v)) *
                                                                    static_cast<std::uint64_t>(p.factor)));
                    break;
                case ColumnPlan::ScaledDouble: {
                    // One division by an exact power of ten: the nearest double to the value.
                    const std::int64_t raw = p.length == 2   ? Load<std::int16_t>(v)
                                             : p.length == 4 ? Load<std::int32_t>(v)
                                                             : Load<std::int64_t>(v);
                    // For example, raw 1234567 at scale -6 becomes 1234567 / 1e6 = 1.234567.
                    w.SetDouble(col, static_cast<double>(raw) / kDoublePowers[-p.scale]);
                    break;
                }
                case ColumnPlan::Float: w.SetDouble(col, Load<float>(v)); break;
                case ColumnPlan::Double: w.SetDouble(col, Load<double>(v)); break;
                case ColumnPlan::Timestamp:
                    // A timestamp is a date word followed by a time word.
                    w.SetDateTime(col, fb::ToDateTime(Load<ISC_DATE>(v), Load<ISC_TIME>(v + sizeof(ISC_DATE))));
                    break;
                case ColumnPlan::Date: w.SetDateTime(col, fb::ToDateTime(Load<ISC_DATE>(v), 0)); break;
                // A time-only value is placed on the fixed day-zero date.
                case ColumnPlan::Time: w.SetDateTime(col, fb::ToDateTime(fb::kDateOfDayZero, Load<ISC_TIME>(v))); break;
                case ColumnPlan::Boolean: w.SetBool(col, *v != 0); break;
                case ColumnPlan::Text: {
                    // A VARYING value is a two-byte length followed by that many bytes.
                    const auto len = Load<std::uint16_t>(v);
                    PutWin1250(w, col, reinterpret_cast<const char*>(v + 2), len, textBuffer_);
                    break;
                }
                case ColumnPlan::FixedText: {
                    const auto* text = reinterpret_cast<const char*>(v);
                    const std::size_t len = TrimPadding(text, p.length);
                    PutWin1250(w, col, text, len, textBuffer_);
                    break;
                }
                case ColumnPlan::RawText:
                    w.SetString(col, reinterpret_cast<const char*>(v + 2), Load<std::uint16_t>(v));
                    break;
                case ColumnPlan::FixedRawText: {
                    const auto* text = reinterpret_cast<const char*>(v);
                    w.SetString(col, text, TrimPadding(text, p.length));
                    break;
                }
                case ColumnPlan::Blob:
                // Only the BLOB id is stored here. The contents are read later through FetchBlobs
                // or FetchRowBlobs.
                case ColumnPlan::TextBlob: w.SetBlobId(col, v); break;
                case ColumnPlan::Null: break;
            }
        }
        w.CommitRow();
        pendingRow_ = false;
        ++fetched;
    }
    return fetched;
}

// ---- BLOB contents ---------------------------------------------------------------------------

void TFIBQuery::PrepareFieldRead(const TField& field) {
    // Returns early when there is nothing to load: no BLOB columns, a delete in progress, a
    // non-data field, no field number, or no store.
    if (!hasBlobColumns_ || FDeleteInProgress || field.FieldKind() != platform::fkData || field.FieldNo() <= 0 || !Store()) return;
    // FieldNo is 1-based, while store columns start at 0.
    const int col = field.FieldNo() - 1;
    if (Store()->Layout().Kind(col) != platform::StorageClass::Blob) return;
    const int index = CurrentStoreIndex();
    if (index < 0 || Store()->Row(index).BlobFetched(col)) return;
    // -1 asks for every BLOB of the row. This path may also fill neighbouring rows through the
    // prefetch window.
    FetchBlobs(index, -1, false);
}

// With onlyColumn at -1, every BLOB column of the row is loaded; otherwise only that one. NULL
// BLOBs are skipped. Already fetched ones are skipped unless force is set.
void TFIBQuery::FetchRowBlobs(int storeIndex, int onlyColumn, bool force) {
    TFIBDatabase& db = RequireDatabase();
    TFIBTransaction& tx = EnsureTransaction();
    const platform::RowLayout& layout = Store()->Layout();
    for (int col = 0; col < layout.ColumnCount(); ++col) {
        if (layout.Kind(col) != platform::StorageClass::Blob || (onlyColumn >= 0 && col != onlyColumn)) continue;
        const platform::RowView row = Store()->Row(storeIndex);  // each write rewrites the row
        if (row.IsNull(col) || (!force && row.BlobFetched(col))) continue;
        // The row keeps the id as a 64-bit value, which is copied back into the client's BlobId
        // form.
        fb::BlobId id{};
        const std::uint64_t raw = row.BlobId(col);
        std::memcpy(&id, &raw, sizeof id);
        LoadBlob(db, tx, storeIndex, col, id);
    }
}

void TFIBQuery::LoadBlob(TFIBDatabase& db, TFIBTransaction& tx, int storeIndex, int col, const fb::BlobId& id) {
    // TextBlob columns are decoded from Win1250. All other BLOBs are read as bytes.
    const fb::BlobText text =
        plan_[static_cast<std::size_t>(col)].kind == ColumnPlan::TextBlob ? fb::BlobText::Win1250 : fb::BlobText::Bytes;
    const std::string value =
        db.Run([&] { return fb::Blob::ReadValue(db.Attachment(), tx.Handle(), id, text); }, this, executedSQL_);
    StoreBlobData(storeIndex, col, value.data(), value.size());
}

bool TFIBQuery::kvActiveRowFeched() {
    // Reports true when there is no current row, whether the query is inactive or the index is
    // negative. Otherwise it reports whether all BLOBs of that row are fetched.
    const int index = Active() ? CurrentStoreIndex() : -1;
    return index < 0 || Store()->Row(index).BlobsFetched();
}

void TFIBQuery::kvActiveRowBlobsFetch(bool force) {
    const int index = Active() ? CurrentStoreIndex() : -1;
    if (index < 0 || FDeleteInProgress) return;
    // With force set, FetchBlobs skips the window and reloads every BLOB of the row, even fetched
    // ones.
    if (force || !Store()->Row(index).BlobsFetched()) FetchBlobs(index, -1, force);
}

void TFIBQuery::kvActiveRowBlobsFetchNew(TField* field) {
    const int index = Active() ? CurrentStoreIndex() : -1;
    if (index < 0 || FDeleteInProgress) return;
    // When the field is an unfetched BLOB column, only that column is read. FetchBlobs reads a
    // single column alone, without the window. Any other field falls through to loading the whole
    // row.
    if (field != nullptr && field->FieldKind() == platform::fkData && field->FieldNo() > 0) {
        const int col = field->FieldNo() - 1;
        if (Store()->Layout().Kind(col) == platform::StorageClass::Blob && !Store()->Row(index).BlobFetched(col))
            return FetchBlobs(index, col, false);
    }
    kvActiveRowBlobsFetch(false);
}

}  // namespace kv
