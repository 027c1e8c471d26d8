#pragma once
// Cell values of a row as variants, and the fast comparison used for sorting.

#include "platform/dataset/FieldType.h"
#include "platform/dataset/RecordStore.h"
#include "platform/dataset/Variant.h"

namespace platform {

// Value of a cell; Null for a NULL cell or an invalid row. `type` chooses between
// a 32-bit and a 64-bit integer variant for integer columns.
TVariant CellValue(RowView row, int col, TFieldType type = ftUnknown);

// Writes a value converted to the column's storage class; Null and Empty make the
// cell NULL. Conversion errors are the variant's (EConvertError).
void SetCell(RowBuffer& row, int col, const TVariant& value);

// Copies a cell between rows of columns of the same storage class (a BLOB column not at all):
// the value as stored, without conversion. A NULL cell stays NULL.
void CopyCell(RowView from, int fromCol, RowBuffer& to, int toCol);

// Three-way comparison of one column of two rows of the same layout, NULL first;
// texts with the Polish collation.
int CompareCells(RowView a, RowView b, int col, bool caseInsensitive);

}  // namespace platform
