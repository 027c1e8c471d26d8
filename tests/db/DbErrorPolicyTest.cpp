// The error policy ObsluzBladOperacji: one table of mode x options x kind of error, the slots and
// the log line it writes, the lost connection, and the broken network connection that ends the
// program (in a child process: it ends the process it runs in).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "db/BibIB.h"
#include "db/IbErrorWndConsole.h"
#include "tests/db/DbErrorSupport.h"

namespace kv {
namespace {

using test::RecordingPresenter;
using test::ServerError;

// A test double for IMessages that records only error-box texts; info calls are dropped, and every
// yes/no question answers true.
class RecordingMessages : public IMessages {
public:
    std::vector<std::string> errors;
    void Inf_OLite(const std::string&) override {}
    void BladOk_OLite(const std::string& text) override { errors.push_back(text); }
    bool PYTTN_Lite(const std::string&) override { return true; }
};

// Swaps in the given messages object as the global one for the scope's lifetime and restores the
// previous one on destruction, so each test leaves the global as it found it. Copying is deleted
// because two copies would restore twice.
class MessagesScope {
public:
    explicit MessagesScope(std::shared_ptr<IMessages> messages) : saved_(GlobalMessages()) { SetGlobalMessages(std::move(messages)); }
    ~MessagesScope() { SetGlobalMessages(saved_); }
    MessagesScope(const MessagesScope&) = delete;
    MessagesScope& operator=(const MessagesScope&) = delete;

private:
    std::shared_ptr<IMessages> saved_;
};

// A server error whose first code is the one the table expects in LastDbErrorCode. Its text names
// the unique index MSCSKL_KOD, which the catalogue maps to the message that the window and
// EKvDbError must carry.
EFIBInterBaseError UniqueIndexError() {
    return ServerError({335544349, 335545072}, -803, "Invalid insert or update value(s)",
                       {"attempt to store duplicate value (visible to active transactions) in unique index \"MSCSKL_KOD\"",
                        "Problematic key value is (\"KOD\" = 'X')"});
}

enum class Kind { Database, Other, SilentAbort };
// Which kind of exception, if any, escaped ObsluzBladOperacji in RunPolicy.
enum class Raised { Nothing, SilentAbort, KvDbError, PlainError };

struct PolicyCase {
    TkvDbErrorHandlingType mode;  // pushed on the stack
    // The option string handed to the policy; the table combines the letters "-a" and "-e".
    const char* options;
    Kind kind;
    // Whether exactly one error window must reach the presenter.
    bool window;
    // Whether exactly one message box must reach RecordingMessages.
    bool box;
    Raised raised;
};

std::exception_ptr ErrorOf(Kind kind) {
    switch (kind) {
        case Kind::Database: return std::make_exception_ptr(UniqueIndexError());
        case Kind::Other: return std::make_exception_ptr(platform::Exception("Dzielenie przez zero"));
        case Kind::SilentAbort: return std::make_exception_ptr(platform::EAbort("Operation aborted"));
    }
    // A value outside the three enumerators yields a null pointer, which the policy treats as no
    // error at all (see NothingWithoutAnErrorObject).
    return {};
}

// Runs the policy with no database and the object class name "TkvQuery", then classifies what
// escapes. Handlers are tried in order, so EAbort is matched before the general
// platform::Exception handler. Each handler also checks the content of the error it caught.
Raised RunPolicy(const PolicyCase& c, std::string& lastErrorStr, std::exception_ptr& lastIbError, std::exception_ptr& lastError) {
    try {
        ObsluzBladOperacji(nullptr, "TkvQuery", ErrorOf(c.kind), {}, {}, lastErrorStr, lastIbError, lastError,
                           c.options, "SELECT 1 FROM RDB$DATABASE");
        return Raised::Nothing;
    } catch (const EKvDbError& e) {
        EXPECT_EQ(e.PolMessage(), "Na tym magazynie istnieje już miejsce składowania o takim kodzie.");
        EXPECT_EQ(e.IBErrorCode(), 335544349);
        EXPECT_EQ(e.ObjectClassName(), "TkvQuery");
        return Raised::KvDbError;
    } catch (const platform::EAbort&) {
        return Raised::SilentAbort;
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Dzielenie przez zero");
        return Raised::PlainError;
    }
}

// Members are built in declaration order, so each shared object exists before its scope installs
// it. Destruction runs in reverse, restoring the global presenter and messages after every test.
class DbErrorPolicyTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    test::PresenterScope scope{presenter};
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    MessagesScope messagesScope{messages};
};

TEST_F(DbErrorPolicyTest, FailureHandlingTable) {
    // How to read the rows: in htOknoIAbort a database error shows a window, while any other error
    // shows a box. "-e" suppresses both, and "-a" suppresses the silent abort that otherwise
    // follows. In htBezOkna nothing is shown and the error itself is raised. There "-a" swallows a
    // database error but not any other error.
    const PolicyCase cases[] = {
        {htOknoIAbort, "", Kind::Database, true, false, Raised::SilentAbort},
        {htOknoIAbort, "-e", Kind::Database, false, false, Raised::SilentAbort},
        {htOknoIAbort, "-a", Kind::Database, true, false, Raised::Nothing},
        {htOknoIAbort, "-a-e", Kind::Database, false, false, Raised::Nothing},
        {htOknoIAbort, "", Kind::Other, false, true, Raised::SilentAbort},
        {htOknoIAbort, "-a", Kind::Other, false, true, Raised::Nothing},
        {htOknoIAbort, "-e", Kind::Other, false, false, Raised::SilentAbort},
        {htOknoIAbort, "", Kind::SilentAbort, false, false, Raised::SilentAbort},
        {htOknoIAbort, "-a", Kind::SilentAbort, false, false, Raised::Nothing},
        {htBezOkna, "", Kind::Database, false, false, Raised::KvDbError},
        {htBezOkna, "-e", Kind::Database, false, false, Raised::KvDbError},
        {htBezOkna, "-a", Kind::Database, false, false, Raised::Nothing},
        {htBezOkna, "", Kind::Other, false, false, Raised::PlainError},
        {htBezOkna, "-a-e", Kind::Other, false, false, Raised::PlainError},
        // Option letters are case-sensitive.
        {htOknoIAbort, "-A-E", Kind::Database, true, false, Raised::SilentAbort},
    };
    // Every row starts from cleared recorders. LastDbErrorCode is set to -1 so that a row which
    // leaves it untouched fails the final check instead of passing on a stale value.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " options '" + c.options + "' kind " +
                     std::to_string(static_cast<int>(c.kind)));
        presenter->shown.clear();
        messages->errors.clear();
        LastDbErrorCode = -1;
        // Pushes the row's mode for this iteration only; the scope pops it at the end of the
        // iteration, which the stack count after the loop confirms.
        const TkvDbErrorHandlingScope mode(c.mode);
        std::string lastErrorStr;
        std::exception_ptr lastIbError;
        std::exception_ptr lastError;
        EXPECT_EQ(RunPolicy(c, lastErrorStr, lastIbError, lastError), c.raised);
        EXPECT_EQ(presenter->shown.size(), c.window ? 1u : 0u);
        if (c.window) {
            EXPECT_EQ(presenter->shown[0].label, "Na tym magazynie istnieje już miejsce składowania o takim kodzie.");
        }
        ASSERT_EQ(messages->errors.size(), c.box ? 1u : 0u);
        if (c.box) {
            // The box text is the prefix "błąd: \r" followed by the exception's own text.
            EXPECT_EQ(messages->errors[0], "błąd: \rDzielenie przez zero");
        }
        // lastError is filled for every kind, while lastIbError is filled only for server errors.
        // The global code is 0 for errors that are not from the server.
        EXPECT_TRUE(lastError != nullptr);
        EXPECT_EQ(lastErrorStr, LastDbErrorMessage);
        EXPECT_EQ(lastIbError != nullptr, c.kind == Kind::Database);
        EXPECT_EQ(LastDbErrorCode, c.kind == Kind::Database ? 335544349 : 0);
    }
    EXPECT_EQ(DbErrorHandlingStack().Count(), 0);
}

// With nothing pushed, the mode depends on the logger: htOknoIAbort by default and htBezOkna once
// Verbose is set. A pushed mode overrides this until its scope ends.
TEST_F(DbErrorPolicyTest, EmptyStackWithVerboseLoggerRaisesInsteadOfShowing) {
    ASSERT_EQ(DbErrorHandlingStack().Count(), 0);
    test::RecordingLogger logger;
    test::LoggerScope loggerScope(logger);
    EXPECT_EQ(CurrentDbErrorHandling(), htOknoIAbort);
    logger.Verbose = true;
    EXPECT_EQ(CurrentDbErrorHandling(), htBezOkna);
    const PolicyCase c{htBezOkna, "", Kind::Database, false, false, Raised::KvDbError};
    std::string s;
    std::exception_ptr ib;
    std::exception_ptr last;
    EXPECT_EQ(RunPolicy(c, s, ib, last), Raised::KvDbError);
    EXPECT_TRUE(presenter->shown.empty());
    {
        const TkvDbErrorHandlingScope pushed(htOknoIAbort);
        EXPECT_EQ(CurrentDbErrorHandling(), htOknoIAbort);
    }
    EXPECT_EQ(CurrentDbErrorHandling(), htBezOkna);
    // Popping an empty stack is a no-op rather than an error.
    DbErrorHandlingStack().DeleteTop();  // an empty stack stays empty
    EXPECT_EQ(DbErrorHandlingStack().Count(), 0);
}

// The password appears both in the parameter text and as a literal in the SQL. None of the log
// lines and neither the redirected text may contain it, and the SQL is logged with the literal
// replaced by asterisks.
TEST_F(DbErrorPolicyTest, LogLineAndSlotsKeepNoPassword) {
    test::RecordingLogger logger;
    test::LoggerScope loggerScope(logger);
    test::RedirectScope redirect;
    std::string s;
    std::exception_ptr ib;
    std::exception_ptr last;
    const auto error = std::make_exception_ptr(
        ServerError({335544665}, -803, "Invalid insert", {"violation of PRIMARY or UNIQUE KEY constraint \"INTEG_5\" on table \"PLG$SRP\""}));
    ObsluzBladOperacji(nullptr, "TkvTransaction", error, {}, "PASSWORD=Tajne-Haslo-1", s, ib, last, "-a",
                       "CREATE USER JAN PASSWORD 'Tajne-Haslo-1'");
    ASSERT_GE(logger.lines.size(), 2u);
    EXPECT_TRUE(logger.lines[0].first.starts_with("Error:Invalid insert."));
    EXPECT_NE(logger.lines[0].first.find("\r\n\r\nSqlText:CREATE USER JAN PASSWORD '*****'\r\n\r\n"), std::string::npos);
    EXPECT_EQ(logger.lines[0].second, 100);
    EXPECT_TRUE(logger.lines[1].first.starts_with("IBError: Kod wyjątku : 335544665"));
    EXPECT_EQ(logger.All().find("Tajne-Haslo-1"), std::string::npos);
    ASSERT_EQ(redirect.texts.size(), 1u);
    EXPECT_EQ(redirect.texts[0].find("Tajne-Haslo-1"), std::string::npos);
    // This constraint gets the generic duplicate-key text, the same text DbErrorServerTest expects
    // for a primary key missing from the catalogue.
    EXPECT_EQ(LastDbPolishMessage, "Taka pozycja w tabeli już istnieje.");
}

// Both codes reach only DbConnectionLostHandler, even with empty options in the default mode: no
// window and no abort. The local Restore struct clears the global handler on every exit from the
// test.
TEST_F(DbErrorPolicyTest, LostConnectionOnlyCallsTheHandler) {
    std::vector<std::int32_t> lost;
    DbConnectionLostHandler = [&](const EFIBError& e) { lost.push_back(e.IBErrorCode()); };
    struct Restore {
        ~Restore() { DbConnectionLostHandler = nullptr; }
    } restore;
    for (const long code : {335544648L, 335544741L}) {
        std::string s;
        std::exception_ptr ib;
        std::exception_ptr last;
        EXPECT_NO_THROW(ObsluzBladOperacji(nullptr, "Q", std::make_exception_ptr(ServerError({code}, -902, "Lost", {"lost"})),
                                           {}, {}, s, ib, last, "", ""));
    }
    EXPECT_EQ(lost, (std::vector<std::int32_t>{335544648, 335544741}));
    EXPECT_TRUE(presenter->shown.empty());
    // Without a handler: still nothing shown and no abort.
    DbConnectionLostHandler = nullptr;
    std::string s;
    std::exception_ptr ib;
    std::exception_ptr last;
    EXPECT_NO_THROW(ObsluzBladOperacji(nullptr, "Q", std::make_exception_ptr(ServerError({335544648}, -902, "Lost", {"lost"})),
                                       {}, {}, s, ib, last, "", ""));
    EXPECT_TRUE(presenter->shown.empty());
}

// Both a null exception pointer and an exception of a type unrelated to any error class leave the
// slots untouched.
TEST_F(DbErrorPolicyTest, NothingWithoutAnErrorObject) {
    std::string s = "before";
    std::exception_ptr ib;
    std::exception_ptr last;
    ObsluzBladOperacji(nullptr, "Q", nullptr, {}, {}, s, ib, last, "", "");
    ObsluzBladOperacji(nullptr, "Q", std::make_exception_ptr(42), {}, {}, s, ib, last, "", "");
    EXPECT_EQ(s, "before");
    EXPECT_EQ(last, nullptr);
}

// Runs `body` in a child process with its standard output in a pipe; the exit status and output.
std::pair<int, std::string> InChild(const std::function<void()>& body) {
    // The output is flushed before fork so that buffered output is not written twice, once by each
    // process.
    int fds[2];
    if (pipe(fds) != 0) return {-1, ""};
    std::fflush(nullptr);
    const pid_t pid = fork();
    // In the child, stdout goes into the pipe. stdin is reopened on /dev/null so a console
    // presenter waiting for input sees end of input at once instead of blocking.
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        std::freopen("/dev/null", "r", stdin);  // the console window reads the end of input
        body();
        // If the body returns, the child exits with 99, which differs from any status the callers
        // expect.
        std::_Exit(99);  // the body was to end the process itself
    }
    // The parent closes its write end, so the read loop sees end of file once the child has exited
    // and released the other write end.
    close(fds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The status is -1 when the pipe could not be made or the child did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The broken network connection ends the process even with "-a-e": the options do not prevent the
// exit. The console window's text reaches the piped output before the exit.
TEST(DbErrorPolicyBrokenNetworkTest, WindowThenTheProgramEndsWithFailureStatus) {
    const auto [status, output] = InChild([] {
        SetIbErrorWndPresenter(std::make_shared<TIbErrorWndConsolePresenter>());
        std::string s;
        std::exception_ptr ib;
        std::exception_ptr last;
        const auto broken = std::make_exception_ptr(
            ServerError({335544721, 335544703}, -902, "Unable to complete network request", {"Unable to complete network request to host \"localhost\"", "Connection refused"}));
        ObsluzBladOperacji(nullptr, "TkvQuery", broken, {}, {}, s, ib, last, "-a-e", "SELECT 1");
    });
    EXPECT_EQ(status, kExitDbConnectionBroken);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("Połączenie z bazą danych zostało zerwane!"), std::string::npos) << output;
}

// With a verbose logger, the broken network connection calls the handler once and sets
// DbFatalErrorFlag instead of exiting. After that, a unique-index error is ignored and leaves the
// cleared message slot empty.
TEST(DbErrorPolicyBrokenNetworkTest, VerboseLoggerOnlyCallsTheHandlerAndLaterErrorsAreIgnored) {
    const auto [status, output] = InChild([] {
        test::RecordingLogger logger;
        logger.Verbose = true;
        SetGlobalLogger(&logger);
        const TkvDbErrorHandlingScope mode(htOknoIAbort);
        int calls = 0;
        DbConnectionLostHandler = [&](const EFIBError&) { ++calls; };
        std::string s;
        std::exception_ptr ib;
        std::exception_ptr last;
        ObsluzBladOperacji(nullptr, "Q", std::make_exception_ptr(ServerError({335544721}, -902, "x", {"network"})), {}, {},
                           s, ib, last, "", "");
        const bool fatal = DbFatalErrorFlag;
        // From now on every error is ignored: no abort, no slot written.
        LastDbErrorMessage.clear();
        ObsluzBladOperacji(nullptr, "Q", std::make_exception_ptr(UniqueIndexError()), {}, {}, s, ib, last, "", "");
        // The results are printed for the parent to check. GoogleTest expectations made in the
        // child would not reach the parent's report.
        std::printf("calls=%d fatal=%d slot=%s\n", calls, fatal ? 1 : 0, LastDbErrorMessage.c_str());
        std::fflush(stdout);
        SetGlobalLogger(nullptr);
        // _Exit does not flush stdio buffers, hence the explicit fflush above.
        std::_Exit(0);
    });
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("calls=1 fatal=1 slot=\n"), std::string::npos) << output;
}

}  // namespace
}  // namespace kv
