#pragma once
// Translations of the dictionary's texts (labels, descriptions, value descriptions) from a
// dataset of the columns KEY, PL and VALUE, where KEY and PL are hashes of the translation
// key and of the Polish text the translation was made from.

#include <cstdint>
#include <string_view>

namespace platform {
class TDataSet;
}

namespace kv {

// The string hash stored translations use: the text upper-cased, then h = rotl(h, 5) xor c
// over its UTF-16 code units.
std::uint32_t HashTekstu(std::string_view text);

// Nothing for "PL" or without a dataset; otherwise every registered definition's texts
// whose translation exists and was made from the current text.
void WczytajTlumaczeniaDefinicji(std::string_view jezyk, platform::TDataSet* tlumaczenia);

}  // namespace kv
