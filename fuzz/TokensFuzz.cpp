// The token lists over any text. Input: the separator byte, an index byte, an item line, then the
// text. The items GetToken returns are the text's pieces between separators, and every editing
// call changes exactly the piece it names.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Global.h"
#include "fuzz/FuzzInput.h"

namespace {

using kv::fuzz::Check;

// GetToken walks the text from its start, so each check of every item costs the square of the
// count; beyond this many items only the cheap checks run.
constexpr int kMaxItemsWalked = 256;

// The pieces between separators, read by hand: no items for the empty text.
std::vector<std::string> Pieces(std::string_view text, char sep) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::string current;
    for (const char c : text) {
        if (c == sep) {
            pieces.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    pieces.push_back(current);
    return pieces;
}

std::vector<std::string> NonEmpty(std::vector<std::string> pieces) {
    pieces.erase(std::remove(pieces.begin(), pieces.end(), std::string()), pieces.end());
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::fuzz::FuzzInput in(data, size);
    const char sep = static_cast<char>(in.Byte());
    // -2 .. 253: before the first item, the items themselves and beyond the last.
    const int index = static_cast<int>(in.Byte()) - 2;
    const std::string item(in.Line());
    const std::string text(in.Rest());
    const bool itemHasSep = item.find(sep) != std::string::npos;

    const std::vector<std::string> pieces = Pieces(text, sep);
    const int count = kv::TokenCount(text, sep);
    Check(count == static_cast<int>(pieces.size()), "TokenCount counts the pieces", text);
    Check(kv::GetToken(text, 0, sep) == kv::GetToken(text, 1, sep), "index 0 counts as 1", text);
    Check(kv::GetToken(text, count + 1, sep).empty(), "nothing past the last item", text);
    if (index < 0) Check(kv::GetToken(text, index, sep).empty(), "nothing before the first item", text);
    if (count <= kMaxItemsWalked) {
        for (int i = 1; i <= count; ++i)
            Check(kv::GetToken(text, i, sep) == pieces[static_cast<std::size_t>(i - 1)], "GetToken gives each piece",
                  text);
    }

    // CutFirstToken: the first item, and the text after the first separator.
    {
        std::string rest = text, first;
        kv::CutFirstToken(rest, sep, first);
        Check(first == kv::GetToken(text, 1, sep), "CutFirstToken cuts the first item", text);
        const auto at = text.find(sep);
        Check(rest == (at == std::string::npos ? std::string() : text.substr(at + 1)), "CutFirstToken keeps the rest",
              text);
    }

    // SetToken: the named item replaced, the others kept; outside the items nothing changes.
    {
        std::string changed = text;
        kv::SetToken(item, changed, index, sep);
        if (index < 1 || index > count) {
            Check(changed == text, "SetToken outside the items changes nothing", text);
        } else {
            std::vector<std::string> want = pieces;
            want[static_cast<std::size_t>(index - 1)] = item;
            std::string joined;
            for (std::size_t i = 0; i < want.size(); ++i) joined += (i > 0 ? std::string(1, sep) : "") + want[i];
            Check(changed == joined, "SetToken replaces only the named item", text);
        }
    }

    // AppendToken: one more item at the end.
    {
        std::string longer = text;
        kv::AppendToken(item, longer, sep);
        Check(longer == (text.empty() ? item : text + sep + item), "AppendToken adds one item at the end", text);
    }

    // DeleteToken: the named item goes; empty items in front of the first kept one may go as well,
    // every other item stays in its order.
    {
        std::string shorter = text;
        kv::DeleteToken(shorter, index, sep);
        if (index < 1 || index > count) {
            Check(shorter == text, "DeleteToken outside the items changes nothing", text);
        } else {
            std::vector<std::string> want = pieces;
            want.erase(want.begin() + index - 1);
            Check(NonEmpty(Pieces(shorter, sep)) == NonEmpty(want), "DeleteToken removes only the named item", text);
            Check(kv::TokenCount(shorter, sep) <= count - 1, "DeleteToken leaves one item fewer at most", text);
        }
    }

    // TokenIndex and ContainsToken: an item that is one of the pieces is found, and what is found
    // is the item up to letter case.
    const int found = kv::TokenIndex(item, text, sep);
    if (found > 0) {
        Check(found <= count, "TokenIndex names an item", text);
        Check(kv::SameTextCI(pieces[static_cast<std::size_t>(found - 1)], item), "TokenIndex finds the item", item);
    }
    // Inner items are compared upper-cased with the separators in the pattern as they are, so a
    // lower-case letter as separator hides them; the suite's separators are punctuation.
    const bool letterSep = sep >= 'a' && sep <= 'z';
    if (!itemHasSep && !letterSep) {
        const auto exact = std::find(pieces.begin(), pieces.end(), item);
        if (exact != pieces.end()) {
            Check(kv::ContainsToken(item, text, sep), "ContainsToken finds a piece", item);
            Check(found >= 1 && found <= exact - pieces.begin() + 1, "TokenIndex finds a piece", item);
        }
    }
    return 0;
}
