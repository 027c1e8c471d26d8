// The parameter-block builders over any "name=value" lines. Input: one selector byte (DPB, TPB or
// SPB), then the lines. A block is built or FbClientError is raised, nothing else; a built block
// reads back item by item as the lines that made it, in their order, with nothing left over.

#include <cstdint>
#include <string>
#include <vector>

#include <ibase.h>

#include "fuzz/FuzzInput.h"
#include "platform/core/StringList.h"
#include "platform/core/TextCase.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/ParamBlocks.h"
#include "platform/firebird/Services.h"

namespace {

using kv::fuzz::Check;
using platform::fb::ParamKind;

enum class Block { Dpb, Tpb, Spb };

struct Item {
    int tag = 0;
    std::string value;  // a string's bytes, a number's four bytes, empty for a flag
    std::string line;   // the line it came from (expected items only)
};

std::string_view NameOf(std::string_view line) {
    return line.substr(0, line.find('='));
}
std::string ValueOf(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

int TagOf(Block block, std::string_view name) {
    return block == Block::Tpb ? platform::fb::TpbIndexOf(name) : platform::fb::DpbIndexOf(name);
}

ParamKind KindOf(Block block, int tag) {
    return block == Block::Tpb ? platform::fb::TpbNames()[tag].kind : platform::fb::DpbNames()[tag].kind;
}

// What each line must become, read from the lines with the name tables alone.
std::vector<Item> Expected(Block block, const platform::TStringList& lines) {
    std::vector<Item> items;
    for (const std::string& line : lines) {
        if (platform::Trim(line).empty()) continue;
        Item item;
        item.line = line;
        item.value = ValueOf(line);
        if (block == Block::Spb) {
            std::string name = platform::LowerCaseAscii(platform::Trim(NameOf(line)));
            if (name.rfind("isc_spb_", 0) == 0) name.erase(0, 8);
            item.tag = name == "user_name" ? isc_spb_user_name
                       : name == "password" ? isc_spb_password
                                            : isc_spb_sql_role_name;
        } else {
            item.tag = TagOf(block, NameOf(line));
            Check(item.tag > 0, "a line that made an item has a known name", line);
            switch (KindOf(block, item.tag)) {
                case ParamKind::Flag: item.value.clear(); break;
                case ParamKind::String: break;
                case ParamKind::Number: {
                    const auto n = static_cast<std::uint32_t>(std::stol(platform::Trim(item.value)));
                    item.value.clear();
                    for (int shift = 0; shift < 32; shift += 8) item.value.push_back(static_cast<char>(n >> shift));
                    break;
                }
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The block's items: after the version bytes, tag then length byte then value, except TPB flags,
// which are the tag alone.
std::vector<Item> Items(Block block, std::string_view bytes) {
    std::vector<Item> items;
    std::size_t pos = block == Block::Spb ? 2 : 1;
    while (pos < bytes.size()) {
        Item item;
        item.tag = static_cast<unsigned char>(bytes[pos++]);
        const bool tagAlone = block == Block::Tpb && item.tag >= 1 && item.tag <= platform::fb::kTpbNameCount &&
                              KindOf(block, item.tag) == ParamKind::Flag;
        if (!tagAlone) {
            Check(pos < bytes.size(), "an item has its length byte");
            const std::size_t length = static_cast<unsigned char>(bytes[pos++]);
            Check(pos + length <= bytes.size(), "an item's value lies inside the block");
            item.value = std::string(bytes.substr(pos, length));
            pos += length;
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::string Build(Block block, const platform::TStringList& lines) {
    switch (block) {
        case Block::Dpb: return platform::fb::BuildDpb(lines);
        case Block::Tpb: return platform::fb::BuildTpb(lines);
        case Block::Spb: return platform::fb::BuildSpb(lines);
    }
    return {};
}

std::string VersionOf(Block block) {
    switch (block) {
        case Block::Dpb: return {static_cast<char>(isc_dpb_version1)};
        case Block::Tpb: return {static_cast<char>(isc_tpb_version3)};
        case Block::Spb: return {static_cast<char>(isc_spb_version), static_cast<char>(isc_spb_current_version)};
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::fuzz::FuzzInput in(data, size);
    const auto block = static_cast<Block>(in.Byte() % 3);
    platform::TStringList lines;
    lines.SetText(in.Rest());

    std::string bytes;
    try {
        bytes = Build(block, lines);
    } catch (const platform::fb::FbClientError&) {
        return 0;  // an unknown name, a bad number, an over-long value
    }
    const std::string version = VersionOf(block);
    Check(bytes.compare(0, version.size(), version) == 0, "a block starts with its version");
    const std::vector<Item> items = Items(block, bytes);
    const std::vector<Item> expected = Expected(block, lines);
    Check(items.size() == expected.size(), "one item per non-blank line");
    for (std::size_t i = 0; i < items.size(); ++i) {
        Check(items[i].tag == expected[i].tag, "each item carries its line's tag", expected[i].line);
        Check(items[i].value == expected[i].value, "each item carries its line's value", expected[i].line);
    }
    if (block == Block::Dpb) {
        for (const Item& item : items) {
            if (KindOf(block, item.tag) != ParamKind::String) continue;
            Check(platform::fb::FindDpbString(bytes, item.tag) == item.value, "FindDpbString finds the first value",
                  item.value);
            break;
        }
    }
    return 0;
}
