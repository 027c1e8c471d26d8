#pragma once
// What the suite's data components hand to the error policy with a failure, beside the error
// itself: their parameters as text.

#include <string>

#include "platform/dataset/Params.h"

namespace kv {

// "name=value" lines of the parameters, in order ("" for none; NULL values as empty texts).
[[nodiscard]] std::string ParamsSQLText(const platform::TParams& params);

}  // namespace kv
