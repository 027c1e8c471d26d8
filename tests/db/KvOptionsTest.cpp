// Option letters: substrings anywhere in the options text, case-sensitive.

#include <gtest/gtest.h>

#include "db/KvOptions.h"

namespace kv {
namespace {

// The option is matched as a plain substring anywhere in the text, so "a-" does not hold "-a". The
// sign and case must match, and an empty option or empty text never holds.
TEST(KvOptions, SubstringCaseSensitive) {
    const struct {
        const char* options;
        const char* option;
        bool held;
    } cases[] = {
        {"-a-e", "-a", true},   {"-a-e", "-e", true},  {"-e-a", "-a", true},   {"+b", "+b", true},
        {"-A", "-a", false},    {"-a", "-A", false},   {"a-", "-a", false},    {"-", "-a", false},
        {"", "-a", false},      {"-a", "", false},     {"+t-l+c", "-l", true}, {"+c", "-c", false},
        {"x -c y", "-c", true},
    };
    // The message quotes both strings, so leading signs and empty values can be seen.
    for (const auto& c : cases)
        EXPECT_EQ(HasKvOption(c.options, c.option), c.held) << '"' << c.options << "\" / \"" << c.option << '"';
}

}  // namespace
}  // namespace kv
