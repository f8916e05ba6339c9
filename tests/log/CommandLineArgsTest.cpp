/*
 * Tests the splitting of one command-line text into arguments and the lookup of name=value
 * arguments.
 */
#include "log/CommandLineArgs.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Blanks and tabs separate arguments, quotes are removed and group blanks, pieces next to a quoted
// part join ("a b"c gives "a bc"), a pair of quotes alone gives an empty argument, and an unclosed
// quote runs to the end.
TEST(CommandLineArgs, SplitsAtBlanksWithQuotesGroupingThem) {
    const struct {
        std::string text;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}},
        {"  a=1   b=2 ", {"a=1", "b=2"}},
        {"session=\"/tmp/my file.uld\" logfile=x", {"session=/tmp/my file.uld", "logfile=x"}},
        {"\"a b\"c \"\"", {"a bc", ""}},
        {"x=\"unclosed value", {"x=unclosed value"}},
        {"a\tb", {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.text), c.arguments) << c.text;
}

// The first matching name wins and its value is trimmed; only the first '=' splits, an argument
// without '=' gives no value, and an empty name matches nothing even though "=x" is present.
TEST(CommandLineArgs, ValuesByNameWithoutRegardToCase) {
    const std::vector<std::string> arguments = {"SESSION= a.uld ", "session=b.uld", "noequals", "=x", "empty=",
                                                "sql=select a=b"};
    EXPECT_EQ(ArgumentValue(arguments, "session"), "a.uld");
    EXPECT_EQ(ArgumentValue(arguments, "empty"), "");
    EXPECT_EQ(ArgumentValue(arguments, "noequals"), "");
    EXPECT_EQ(ArgumentValue(arguments, ""), "");
    EXPECT_EQ(ArgumentValue(arguments, "sql"), "select a=b");
}

}  // namespace
}  // namespace tabvane
