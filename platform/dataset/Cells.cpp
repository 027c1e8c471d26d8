#include "platform/dataset/Cells.h"

#include <limits>

#include "platform/core/TextCase.h"

namespace platform {

TVariant CellValue(RowView row, int col, TFieldType type) {
    if (!row.Valid() || row.IsNull(col)) return TVariant::Null();
    switch (row.Layout().Kind(col)) {
        case StorageClass::Int: {
            const std::int64_t v = row.Int(col);
            const bool wide = type == ftLargeint || type == ftLongWord || type == ftUnknown;
            if (!wide && v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                return TVariant(static_cast<int>(v));
            return TVariant(v);
        }
        case StorageClass::Float: return TVariant(row.Float(col));
        case StorageClass::Currency: return TVariant(Currency::FromRaw(row.CurrencyRaw(col)));
        case StorageClass::DateTime: return TVariant::FromDateTime(row.DateTime(col));
        case StorageClass::Bool: return TVariant(row.Bool(col));
        case StorageClass::String: return TVariant(row.String(col));
        case StorageClass::Blob: return TVariant(row.BlobData(col));
        case StorageClass::None: break;
    }
    return TVariant::Null();
}

void SetCell(RowBuffer& row, int col, const TVariant& value) {
    if (value.IsNullOrEmpty()) {
        row.SetNull(col);
        return;
    }
    switch (row.Layout().Kind(col)) {
        case StorageClass::Int: row.SetInt64(col, value.AsInt64()); break;
        case StorageClass::Float: row.SetDouble(col, value.AsDouble()); break;
        case StorageClass::Currency: row.SetCurrencyRaw(col, value.AsCurrency().raw); break;
        case StorageClass::DateTime: row.SetDateTime(col, value.AsDateTime()); break;
        case StorageClass::Bool: row.SetBool(col, value.AsBoolean()); break;
        case StorageClass::String: row.SetString(col, value.AsString()); break;
        case StorageClass::Blob: row.SetBlobData(col, value.AsString()); break;
        case StorageClass::None: row.SetNull(col); break;
    }
}

void CopyCell(RowView from, int fromCol, RowBuffer& to, int toCol) {
    if (from.IsNull(fromCol)) {
        to.SetNull(toCol);
        return;
    }
    switch (from.Layout().Kind(fromCol)) {
        case StorageClass::Int: to.SetInt64(toCol, from.Int(fromCol)); break;
        case StorageClass::Float: to.SetDouble(toCol, from.Float(fromCol)); break;
        case StorageClass::Currency: to.SetCurrencyRaw(toCol, from.CurrencyRaw(fromCol)); break;
        case StorageClass::DateTime: to.SetDateTime(toCol, from.DateTime(fromCol)); break;
        case StorageClass::Bool: to.SetBool(toCol, from.Bool(fromCol)); break;
        case StorageClass::String: to.SetString(toCol, from.String(fromCol)); break;
        case StorageClass::Blob:
        case StorageClass::None: to.SetNull(toCol); break;
    }
}

namespace {
template <class T>
int Cmp(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
}  // namespace

int CompareCells(RowView a, RowView b, int col, bool caseInsensitive) {
    const bool na = a.IsNull(col), nb = b.IsNull(col);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    switch (a.Layout().Kind(col)) {
        case StorageClass::Int:
        case StorageClass::Currency:
        case StorageClass::Bool: return Cmp(a.Int(col), b.Int(col));
        case StorageClass::Float:
        case StorageClass::DateTime: return Cmp(a.Float(col), b.Float(col));
        case StorageClass::String:
            return Sign(caseInsensitive ? AnsiCompareText(a.String(col), b.String(col))
                                        : AnsiCompareStr(a.String(col), b.String(col)));
        case StorageClass::Blob: return Cmp(a.BlobData(col), b.BlobData(col));
        case StorageClass::None: break;
    }
    return 0;
}

}  // namespace platform
