#pragma once
// Field objects made from definitions: the class by the data type, the definition's values,
// the formats of its display kind.

#include <string>

#include "data/BlobFields.h"
#include "data/DateTimeField.h"
#include "data/DecimalFields.h"
#include "data/DefFields.h"
#include "data/IntegerFields.h"
#include "data/StringFields.h"
#include "platform/dataset/DataSet.h"

namespace kv {

// Creates the field of definition fd in the (closed) dataset, owned by it, with the table
// alias and, when given, another name. A yes/no or month display kind on a type other than
// small integer is a programming error and leaves nothing behind; a type without a field
// class is a platform::Exception.
platform::TField* UtworzPole(platform::TDataSet& dataSet, const PdefPola& fd, const std::string& AliasTab,
                             const std::string& name = {});

// A string default as the field keeps it: enclosing apostrophes off, then quoted twice in
// SQL style (abc and 'abc' give '''abc''').
std::string PodwojnieCytowane(const std::string& defaultExpression);

}  // namespace kv
