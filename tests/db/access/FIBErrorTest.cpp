// EFIBError: how its text is composed from its parts, the process-wide part flags, the
// per-thread error code and the conversions of the binding's errors.

#include <gtest/gtest.h>
#include <ibase.h>

#include <thread>

#include "db/access/FIBError.h"
#include "platform/core/Exceptions.h"
#include "platform/dataset/Component.h"
#include "platform/firebird/FbError.h"

namespace kv {
namespace {

platform::fb::FbError ServerError() {
    platform::fb::FbError::Parts parts;
    parts.codes = {335544569, 335544436, 335544634};
    parts.sqlCode = -104;
    parts.sqlMessage = "invalid request BLR at offset\nsecond line";
    parts.messages = {"dynamic SQL Error", "SQL error code = -104", "token unknown - line 1, column 8", "źle."};
    return platform::fb::FbError(parts);
}

class PartsGuard {
public:
    PartsGuard() : saved_(FIBErrorMessageParts()) {}
    ~PartsGuard() { SetFIBErrorMessageParts(saved_); }

private:
    unsigned saved_;
};

TEST(FIBErrorTest, ServerTextsBecomeSentences) {
    const EFIBInterBaseError e(ServerError());
    EXPECT_EQ(e.SQLMessage(), "Invalid request BLR at offset second line.\r\n");
    EXPECT_EQ(e.IBMessage(),
              "Dynamic SQL Error.\r\nSQL error code = -104.\r\nToken unknown - line 1, column 8.\r\nŹle.\r\n");
    EXPECT_EQ(e.SQLCode(), -104);
    EXPECT_EQ(e.IBErrorCode(), 335544569);
    EXPECT_EQ(e.Codes().size(), 3u);
    EXPECT_TRUE(e.HasCode(335544634));
}

TEST(FIBErrorTest, VisibleTextFollowsThePartFlags) {
    PartsGuard guard;
    platform::TComponent raiser;
    raiser.SetName("QKlienci");
    const std::string sql = "Invalid request BLR at offset second line.\r\n";
    const std::string ib =
        "Dynamic SQL Error.\r\nSQL error code = -104.\r\nToken unknown - line 1, column 8.\r\nŹle.\r\n";
    const struct {
        unsigned parts;
        std::string expected;
    } cases[] = {
        {kAllFIBErrorMessageParts, "QKlienci:\r\n" + sql + ib + "własny"},
        {empSQLMessage | empIBMessage, sql + ib + "własny"},
        {empRaiserName, "QKlienci:\r\nwłasny"},
        {empIBMessage, ib + "własny"},
        {0, "własny"},
    };
    for (const auto& c : cases) {
        SetFIBErrorMessageParts(c.parts);
        EFIBInterBaseError e(ServerError(), &raiser);
        e.SetCustomMessage("własny");
        EXPECT_EQ(e.Message(), c.expected) << c.parts;
        EXPECT_STREQ(e.what(), c.expected.c_str());
    }
}

TEST(FIBErrorTest, EveryPartChangeRebuildsTheText) {
    PartsGuard guard;
    SetFIBErrorMessageParts(kAllFIBErrorMessageParts);
    platform::TComponent shortName;
    shortName.SetName("Q");  // one character: no raiser part
    EFIBError e(-1, "koniec", &shortName);
    EXPECT_EQ(e.Message(), "koniec");
    e.SetSQLMessage("S.\r\n");
    e.SetIBMessage("I.\r\n");
    e.SetCustomMessage("C ");
    EXPECT_EQ(e.Message(), "S.\r\nI.\r\nC koniec");
    e.SetRaiserName("Baza");
    e.SetMsg("!");
    EXPECT_EQ(e.Message(), "Baza:\r\nS.\r\nI.\r\nC !");
    EXPECT_EQ(e.RaiserName(), "Baza");
}

// An error built from the thread's last status takes its code; an error of the layer itself
// has no server status behind it and carries none, whatever failed before it.
TEST(FIBErrorTest, ErrorCodeIsTheCallingThreadsLastOneButNotAClientErrors) {
    struct ClearAtEnd {
        ~ClearAtEnd() { ClearFIBLastErrorCode(); }
    } clearAtEnd;
    const ISC_STATUS status[] = {isc_arg_gds, 335544345, isc_arg_end};
    EXPECT_THROW(platform::fb::RaiseStatus(status), platform::fb::FbError);
    EXPECT_EQ(FIBLastErrorCode(), 335544345);
    EXPECT_EQ(EFIBError(0, "x").IBErrorCode(), 335544345);
    EXPECT_EQ(EFIBClientError(TFIBClientErrorKind::NotConnected).IBErrorCode(), 0);

    std::int32_t otherThreadCode = -1;
    std::thread([&] { otherThreadCode = EFIBError(0, "x").IBErrorCode(); }).join();
    EXPECT_EQ(otherThreadCode, 0);

    ClearFIBLastErrorCode();
    EXPECT_EQ(EFIBError(0, "x").IBErrorCode(), 0);
}

TEST(FIBErrorTest, ClientErrorsComeFromTheFormatTable) {
    const EFIBClientError e(TFIBClientErrorKind::UnsupportedType, {"ARRAY", "POLE"});
    EXPECT_EQ(e.Msg(), "Unsupported SQL type ARRAY of column POLE");
    EXPECT_EQ(e.Kind(), TFIBClientErrorKind::UnsupportedType);
    EXPECT_EQ(e.SQLCode(), 0);
    EXPECT_EQ(EFIBClientError(TFIBClientErrorKind::NotConnected).Msg(), "Database not connected");
}

TEST(FIBErrorTest, LockConflictCodesAreThoseTheServerUses) {
    for (long code : {335544345L, 335544336L, 335544451L, 335545096L, 335544878L, 335544510L})
        EXPECT_TRUE(IsLockConflictCode(code)) << code;
    for (long code : {0L, 335544569L, 335544665L, 335544721L}) EXPECT_FALSE(IsLockConflictCode(code)) << code;
}

TEST(FIBErrorTest, BindingErrorsAreConverted) {
    auto convert = [](auto&& raise) -> std::string {
        try {
            try {
                raise();
            } catch (...) {
                RethrowAsFIBError();
            }
        } catch (const EFIBInterBaseError&) {
            return "server";
        } catch (const EFIBClientError& e) {
            return e.Kind() == TFIBClientErrorKind::ConversionError ? "conversion" : "client";
        } catch (const std::exception&) {
            return "unchanged";
        }
        return "none";
    };
    EXPECT_EQ(convert([] { throw ServerError(); }), "server");
    EXPECT_EQ(convert([] { throw platform::fb::FbClientError("misuse"); }), "client");
    EXPECT_EQ(convert([] { throw platform::EConvertError("no WIN1250 byte for ☃"); }), "conversion");
    EXPECT_EQ(convert([] { throw std::runtime_error("other"); }), "unchanged");
}

}  // namespace
}  // namespace kv
