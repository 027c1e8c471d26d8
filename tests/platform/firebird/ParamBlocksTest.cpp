// DPB/TPB names follow ibase.h's constants, and the blocks carry each item in its kind.
#include <gtest/gtest.h>
#include <ibase.h>

#include "platform/firebird/FbError.h"
#include "platform/firebird/ParamBlocks.h"

namespace platform::fb {
namespace {

platform::TStringList Lines(std::initializer_list<const char*> lines) {
    platform::TStringList list;
    for (const char* line : lines) list.Add(line);
    return list;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

TEST(DpbNames, IndicesAreTheClientInterfaceConstants) {
    const struct {
        const char* name;
        int constant;
    } cases[] = {
        {"cdd_pathname", isc_dpb_cdd_pathname},   {"page_size", isc_dpb_page_size},
        {"num_buffers", isc_dpb_num_buffers},     {"sweep_interval", isc_dpb_sweep_interval},
        {"force_write", isc_dpb_force_write},     {"user_name", isc_dpb_user_name},
        {"password", isc_dpb_password},           {"lc_messages", isc_dpb_lc_messages},
        {"lc_ctype", isc_dpb_lc_ctype},           {"connect_timeout", isc_dpb_connect_timeout},
        {"sql_role_name", isc_dpb_sql_role_name}, {"set_page_buffers", isc_dpb_set_page_buffers},
        {"sql_dialect", isc_dpb_sql_dialect},     {"set_db_charset", isc_dpb_set_db_charset},
        {"no_db_triggers", isc_dpb_no_db_triggers}, {"process_name", isc_dpb_process_name},
        {"utf8_filename", isc_dpb_utf8_filename}, {"os_user", isc_dpb_os_user},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DpbIndexOf(c.name), c.constant);
        EXPECT_EQ(DpbNames()[c.constant].name, c.name);
    }
    EXPECT_EQ(isc_dpb_os_user, kDpbNameCount);
    EXPECT_EQ(DpbNames().size(), static_cast<std::size_t>(kDpbNameCount + 1));
}

TEST(DpbNames, LookupIgnoresCaseAndThePrefixAndRejectsUnknownNames) {
    EXPECT_EQ(DpbIndexOf("USER_NAME"), isc_dpb_user_name);
    EXPECT_EQ(DpbIndexOf("isc_dpb_lc_ctype"), isc_dpb_lc_ctype);
    EXPECT_EQ(DpbIndexOf("ISC_DPB_Password"), isc_dpb_password);
    EXPECT_EQ(DpbIndexOf(" sql_role_name "), isc_dpb_sql_role_name);
    for (const char* unknown : {"", "user", "isc_dpb_", "specific_auth_data", "nowait", "lc_ctype2"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(DpbIndexOf(unknown), -1);
    }
    // Every name of the table is unique and found at its own index.
    for (int i = 1; i <= kDpbNameCount; ++i) EXPECT_EQ(DpbIndexOf(DpbNames()[i].name), i);
}

TEST(TpbNames, IndicesAreTheClientInterfaceConstants) {
    const struct {
        const char* name;
        int constant;
    } cases[] = {
        {"consistency", isc_tpb_consistency}, {"concurrency", isc_tpb_concurrency},
        {"shared", isc_tpb_shared},           {"protected", isc_tpb_protected},
        {"wait", isc_tpb_wait},               {"nowait", isc_tpb_nowait},
        {"read", isc_tpb_read},               {"write", isc_tpb_write},
        {"lock_read", isc_tpb_lock_read},     {"lock_write", isc_tpb_lock_write},
        {"read_committed", isc_tpb_read_committed}, {"rec_version", isc_tpb_rec_version},
        {"no_rec_version", isc_tpb_no_rec_version}, {"no_auto_undo", isc_tpb_no_auto_undo},
        {"lock_timeout", isc_tpb_lock_timeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TpbIndexOf(c.name), c.constant);
    }
    EXPECT_EQ(isc_tpb_lock_timeout, kTpbNameCount);
    EXPECT_EQ(TpbIndexOf("ISC_TPB_NOWAIT"), isc_tpb_nowait);
    EXPECT_EQ(TpbIndexOf("user_name"), -1);
    for (int i = 1; i <= kTpbNameCount; ++i) EXPECT_EQ(TpbIndexOf(TpbNames()[i].name), i);
}

TEST(BuildDpb, WritesStringsNumbersAndFlagsInLineOrder) {
    const std::string dpb = BuildDpb(Lines({"user_name=SYSDBA", "", "sql_dialect=3", "no_garbage_collect",
                                            "password=a=b", "set_page_buffers = 2048 "}));
    const std::string expected =
        Bytes({isc_dpb_version1, isc_dpb_user_name, 6}) + "SYSDBA" +
        Bytes({isc_dpb_sql_dialect, 4, 3, 0, 0, 0}) + Bytes({isc_dpb_no_garbage_collect, 0}) +
        Bytes({isc_dpb_password, 3}) + "a=b" + Bytes({isc_dpb_set_page_buffers, 4, 0, 8, 0, 0});
    EXPECT_EQ(dpb, expected);
    EXPECT_EQ(FindDpbString(dpb, isc_dpb_password), "a=b");
    EXPECT_EQ(FindDpbString(dpb, isc_dpb_lc_ctype), "");
}

TEST(BuildDpb, RejectsUnknownNamesBadNumbersAndLongStrings) {
    const struct {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"user_nam=SYSDBA", "user_nam"},
        {"sql_dialect=three", "sql_dialect"},
        {"sql_dialect=", "sql_dialect"},
        {"page_size=99999999999", "page_size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            (void)BuildDpb(Lines({"user_name=SYSDBA", c.line}));
            ADD_FAILURE() << "no error";
        } catch (const FbClientError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    platform::TStringList longValue;
    longValue.Add("password=" + std::string(256, 'x'));
    EXPECT_THROW(BuildDpb(longValue), FbClientError);
}

// A value without a name is an unknown parameter, not a blank line to skip: dropping it would
// silently lose a setting the caller meant to pass.
TEST(BuildDpb, RefusesAValueWithoutAName) {
    for (const char* line : {"=SYSDBA", "  = 3", "\t=x"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(BuildDpb(Lines({"user_name=SYSDBA", line})), FbClientError);
        EXPECT_THROW(BuildTpb(Lines({"write", line})), FbClientError);
    }
    EXPECT_EQ(BuildDpb(Lines({"user_name=SYSDBA", " ", "\t"})),
              Bytes({isc_dpb_version1, isc_dpb_user_name, 6}) + "SYSDBA");  // blank lines are skipped
}

TEST(BuildTpb, FlagsAreBareTagsAndTablesAndTimeoutsCarryValues) {
    EXPECT_EQ(BuildTpb(Lines({"write", "nowait", "read_committed", "rec_version"})),
              Bytes({isc_tpb_version3, isc_tpb_write, isc_tpb_nowait, isc_tpb_read_committed, isc_tpb_rec_version}));
    EXPECT_EQ(BuildTpb(Lines({"concurrency", "lock_write=KLIENCI", "protected", "lock_timeout=5"})),
              Bytes({isc_tpb_version3, isc_tpb_concurrency, isc_tpb_lock_write, 7}) + "KLIENCI" +
                  Bytes({isc_tpb_protected, isc_tpb_lock_timeout, 4, 5, 0, 0, 0}));
    EXPECT_EQ(BuildTpb({}), Bytes({isc_tpb_version3}));
    EXPECT_THROW(BuildTpb(Lines({"read", "no_wait"})), FbClientError);
}

}  // namespace
}  // namespace platform::fb
