/*
 * Reads the current row's key from the ";"-joined key columns, one value per column in list order,
 * with -1 standing both for no current row and for a NULL or empty stored value.
 */
#include "data/kvRowKey.h"

#include <vector>

#include "platform/core/Exceptions.h"

namespace kv {

platform::TVariant KeyOfCurrentRow(platform::TDataSet& dataSet, const std::string& idColumns) {
    KV_ASSERT(!idColumns.empty(), "Nie określiłeś IdColumns!");
    const std::vector<std::string> columns = platform::SplitFieldNames(idColumns);
    // The qualified call runs the base TDataSet::IsEmpty, so no override of it in the dataset's
    // class takes part in deciding whether there is a row.
    const bool noRow = !dataSet.Active() || dataSet.platform::TDataSet::IsEmpty();
    std::vector<platform::TVariant> values;
    for (const std::string& column : columns) {
        platform::TVariant value = -1;
        if (!noRow) {
            // The value stored in the row: a sensitive field's getters give only its mask.
            const platform::TVariant stored = dataSet.FieldByName(column).platform::TField::AsVariant();
            if (!stored.IsNullOrEmpty()) value = stored;
        }
        values.push_back(value);
    }
    // One column gives the bare value; with "ID;NR" on a row holding 5 and NULL the result is the
    // array [5, -1].
    if (columns.size() == 1) return values.front();
    return platform::TVariant::Array(std::move(values));
}

}  // namespace kv
