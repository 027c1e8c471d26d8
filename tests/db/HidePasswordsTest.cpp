// Passwords out of texts bound for a log, an error window or a dump.

#include <gtest/gtest.h>

#include "db/HidePasswords.h"

namespace kv {
namespace {

// Two masking forms are checked. In a parameter line, everything after "password=" up to the line
// end becomes "*****", and spaces after "=" are dropped. In SQL, a quoted literal after PASSWORD
// becomes '*****', even with doubled quotes inside or no closing quote. Longer words such as
// "passwords" or PASSWORD_HASH are left alone.
TEST(HidePasswords, ParameterLinesAndSqlLiterals) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"user_name=SYSDBA\r\npassword=masterkey\r\nlc_ctype=WIN1250",
         "user_name=SYSDBA\r\npassword=*****\r\nlc_ctype=WIN1250"},
        {"PASSWORD = tajne hasło\nnext", "PASSWORD =*****\nnext"},
        {"isc_dpb_password=x", "isc_dpb_password=*****"},
        {"CREATE USER JAN PASSWORD 'ta''jne' FIRSTNAME 'Jan'", "CREATE USER JAN PASSWORD '*****' FIRSTNAME 'Jan'"},
        {"alter user sysdba password\t'abc'", "alter user sysdba password\t'*****'"},
        {"password 'unterminated", "password '*****'"},
        {"passwords=kept; the word password alone", "passwords=kept; the word password alone"},
        {"SELECT PASSWORD_HASH FROM T", "SELECT PASSWORD_HASH FROM T"},
        {"", ""},
    };
    // Each failure message prints the input text, so a failing row can be found.
    for (const auto& c : cases) EXPECT_EQ(HidePasswords(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace kv
