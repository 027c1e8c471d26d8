// The one reader of the client's information answers, on answers laid out by hand as the
// client interface defines them: tag, 16-bit little-endian length, data; isc_info_end last.
#include <gtest/gtest.h>
#include <ibase.h>

#include <string>

#include "platform/firebird/FbError.h"
#include "platform/firebird/InfoBuffer.h"

namespace platform::fb::detail {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

TEST(InfoBuffer, ItemsUpToTheEndMarker) {
    const std::string answer = Bytes({isc_info_page_size, 4, 0, 0x00, 0x20, 0, 0,  // 8192
                                      isc_info_ods_version, 1, 0, 12, isc_info_end, 0x55});
    const auto items = ParseInfo(answer);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].tag, isc_info_page_size);
    EXPECT_EQ(InfoInteger(items[0].data), 8192);
    EXPECT_EQ(items[1].tag, isc_info_ods_version);
    EXPECT_EQ(InfoInteger(items[1].data), 12);
}

TEST(InfoBuffer, NestedListHasNoEndMarker) {
    // isc_info_sql_records: the four counts, each as its own item.
    const std::string inner = Bytes({isc_info_req_insert_count, 4, 0, 3, 0, 0, 0,
                                     isc_info_req_delete_count, 2, 0, 0xFF, 0xFF});
    const auto items = ParseInfoList(inner);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(InfoInteger(items[0].data), 3);
    EXPECT_EQ(InfoInteger(items[1].data), -1);  // sign-extended from its width
}

TEST(InfoBuffer, TruncatedAndMalformedAnswersAreErrors) {
    const struct {
        const char* name;
        std::string answer;
    } cases[] = {
        {"truncated", Bytes({isc_info_page_size, 4, 0, 0, 0x20, 0, 0, isc_info_truncated})},
        {"length past the end", Bytes({isc_info_page_size, 9, 0, 0, 0x20})},
        {"no end marker", Bytes({isc_info_ods_version, 1, 0, 12})},
        {"cut inside the length", Bytes({isc_info_ods_version, 1})},
    };
    for (const auto& c : cases) EXPECT_THROW(ParseInfo(c.answer), FbClientError) << c.name;
    EXPECT_THROW(ParseInfoList(Bytes({isc_info_req_insert_count, 4, 0, 3})), FbClientError);
}

TEST(InfoBuffer, VersionStrings) {
    const std::string data = Bytes({2, 3, 'a', 'b', 'c', 1, 'd'});
    EXPECT_EQ(InfoStrings(data), (std::vector<std::string>{"abc", "d"}));
    EXPECT_THROW(InfoStrings(Bytes({1, 5, 'a'})), FbClientError);
}

}  // namespace
}  // namespace platform::fb::detail
