#pragma once
// Hooks through which units that know nothing of the data dictionary ask about a field (its
// definition's name and table, both upper-cased) and load translations of the dictionary's
// texts. The dictionary's start-up fills them; each may be empty before that and every caller
// tolerates an empty one.

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class TField;
class TDataSet;
}  // namespace platform

namespace kv {

struct TFieldHooks {
    // Empty for a field without a definition.
    std::function<std::string(const platform::TField&)> NazwaPolaDef;
    std::function<std::string(const platform::TField&)> NazwaTabeliPola;
    // Language code and a dataset of translations (may be nullptr).
    std::function<void(std::string_view jezyk, platform::TDataSet* tlumaczenia)> WczytajTlumaczenia;
};

// The process-wide hooks, filled by the dictionary's start-up before they are returned.
TFieldHooks& FieldHooks();

// Part of the dictionary's start-up: installs the dictionary's three hooks.
void RegisterFieldHooks();

}  // namespace kv
