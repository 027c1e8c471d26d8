// The hand-over of a failed operation: the caller's three slots, the log line without
// passwords, and the silent abort unless "-a".

#include <gtest/gtest.h>

#include <stdexcept>

#include "db/BibIB.h"
#include "db/access/FIBError.h"
#include "platform/core/Exceptions.h"
#include "tests/db/DbErrorSupport.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

// These are the three out-parameters ObsluzBladOperacji fills. lastErrorStr starts as "before" so
// a test can tell whether it was overwritten.
struct Slots {
    std::string lastErrorStr = "before";
    std::exception_ptr lastIbError;
    std::exception_ptr lastError;
};

// The owner is null and the class name and the two middle arguments are fixed, so only the error,
// the options and the SQL text vary between cases.
void HandOver(const std::exception_ptr& error, Slots& slots, std::string_view options, std::string_view sql = {}) {
    ObsluzBladOperacji(nullptr, "TkvTransaction", error, {}, {}, slots.lastErrorStr, slots.lastIbError,
                       slots.lastError, options, sql);
}

TEST(ObsluzBladOperacji, FillsTheSlotsAndAbortsUnlessMinusA) {
    // The error window of the database errors answers here instead of on the terminal.
    const test::PresenterScope window(std::make_shared<test::RecordingPresenter>());
    const std::exception_ptr dbError =
        std::make_exception_ptr(EFIBClientError(TFIBClientErrorKind::Other, {"zły stan"}));
    const std::exception_ptr plainError = std::make_exception_ptr(std::runtime_error("coś innego"));
    // lastIbError is filled only for the database error class. "+b-a" shows -a is found among
    // other options, and "-A" still aborts because the match is case-sensitive.
    const struct {
        const char* name;
        std::exception_ptr error;
        const char* options;
        bool aborts;
        bool database;
        const char* message;
    } cases[] = {
        {"database error, -a", dbError, "-a", false, true, "zły stan"},
        {"database error, -a-e", dbError, "-a-e", false, true, "zły stan"},
        {"database error, -e", dbError, "-e", true, true, "zły stan"},
        {"database error, no options", dbError, "", true, true, "zły stan"},
        {"plain error, -a", plainError, "+b-a", false, false, "coś innego"},
        {"plain error, -A is not -a", plainError, "-A", true, false, "coś innego"},
    };
    for (const auto& c : cases) {
        Slots slots;
        if (c.aborts)
            EXPECT_THROW(HandOver(c.error, slots, c.options), platform::EAbort) << c.name;
        else
            EXPECT_NO_THROW(HandOver(c.error, slots, c.options)) << c.name;
        EXPECT_EQ(slots.lastError, c.error) << c.name;
        EXPECT_EQ(slots.lastErrorStr, c.message) << c.name;
        EXPECT_EQ(slots.lastIbError, c.database ? c.error : nullptr) << c.name;
    }
}

TEST(ObsluzBladOperacji, NothingWithoutAnErrorObject) {
    // Neither an empty pointer nor one holding an int, which is not a std::exception, changes the
    // slots or writes a log line.
    for (const std::exception_ptr& error : {std::exception_ptr(), std::make_exception_ptr(42)}) {
        Slots slots;
        slots.lastError = std::make_exception_ptr(std::runtime_error("earlier"));
        const std::exception_ptr earlier = slots.lastError;
        test::LogCapture log;
        EXPECT_NO_THROW(HandOver(error, slots, ""));
        EXPECT_EQ(slots.lastError, earlier);
        EXPECT_EQ(slots.lastErrorStr, "before");
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(ObsluzBladOperacji, LogsMessageAndStatementWithoutPasswords) {
    test::LogCapture log;
    Slots slots;
    HandOver(std::make_exception_ptr(std::runtime_error("odmowa: password=sekret1")), slots, "-a",
             "ALTER USER JAN PASSWORD 'sekret2'");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, 100);
    // Both the message and the statement have their password masked with five asterisks, at log
    // level 100, each part followed by \r\n\r\n.
    EXPECT_EQ(log.lines[0].text, "Error:odmowa: password=*****\r\n\r\nSqlText:ALTER USER JAN PASSWORD '*****'\r\n\r\n");
    // Masking applies only to the log line.
    EXPECT_EQ(ErrorMessage(slots.lastError), "odmowa: password=sekret1");  // the caller's own copy is whole
}

}  // namespace
}  // namespace kv
