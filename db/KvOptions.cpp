#include "db/KvOptions.h"

namespace kv {

bool HasKvOption(std::string_view options, std::string_view option) {
    return !option.empty() && options.find(option) != std::string_view::npos;
}

}  // namespace kv
