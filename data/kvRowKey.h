#pragma once
// The key of a dataset's current row by its key columns (";"-joined), as the query and the
// in-memory table give it: one column gives its value, several a variant array in list order;
// no current row gives -1 (in every element), and a NULL value is -1 as well. Empty key
// columns are the programming error "Nie określiłeś IdColumns!".

#include <string>

#include "platform/dataset/DataSet.h"

namespace kv {

[[nodiscard]] platform::TVariant KeyOfCurrentRow(platform::TDataSet& dataSet, const std::string& idColumns);

}  // namespace kv
