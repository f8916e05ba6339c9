/*
 * Tests the SQL scanner. It turns named parameters into '?' placeholders and reports each one's
 * name and text span. It replaces parameter tokens in one pass, splits scripts on semicolons or GO
 * lines, and finds and replaces &macros. Every case checks that quoted strings, bracketed or
 * double-quoted identifiers and comments hide parameters, separators and macros.
 */
#include "access/SqlScanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One table row: the input SQL, the expected text with each parameter turned into '?', and the
// parameter names in order of appearance, repeats kept.
struct ParameterCase {
    const char* sql;
    const char* translated;
    std::vector<std::string> names;
};

TEST(SqlScanner, FindsNamedParametersOnlyInCode) {
    // "::" casts are not parameters, though ":v::text" still yields v. ":1" starts with a digit
    // and is not a name. Letters such as "ö" count as name characters. Text after an unclosed
    // quote is all string.
    const ParameterCase cases[] = {
        {"select * from t where a = :a and b = :b", "select * from t where a = ? and b = ?", {"a", "b"}},
        {"insert into t values (:p, :p)", "insert into t values (?, ?)", {"p", "p"}},
        {"select ':no' from t where x = :yes", "select ':no' from t where x = ?", {"yes"}},
        {"select 'it''s :no' , :yes", "select 'it''s :no' , ?", {"yes"}},
        {"select \":no\" from [a:no] where c = :c", "select \":no\" from [a:no] where c = ?", {"c"}},
        {"select x::int, :v::text", "select x::int, ?::text", {"v"}},
        {"select 1 -- :no\n, :yes", "select 1 -- :no\n, ?", {"yes"}},
        {"select /* :no \n :no */ :yes", "select /* :no \n :no */ ?", {"yes"}},
        {"select :größe, :_x1", "select ?, ?", {"größe", "_x1"}},
        {"select :1", "select :1", {}},
        {"select 'unclosed :no", "select 'unclosed :no", {}},
    };
    for (const ParameterCase& c : cases) {
        const NamedParameters parsed = ParseNamedParameters(c.sql);
        EXPECT_EQ(parsed.sql, c.translated) << c.sql;
        EXPECT_THAT(parsed.names, ElementsAreArray(c.names)) << c.sql;
        const std::string sql = c.sql;
        std::vector<std::string> spans;
        // Each token's [begin, end) span in the original text must be the colon followed by the
        // name, and the tokens must match the names in number.
        for (const NamedParameterToken& token : FindNamedParameters(sql)) {
            spans.push_back(sql.substr(token.begin, token.end - token.begin));
            EXPECT_EQ(spans.back(), ":" + token.name) << c.sql;
        }
        EXPECT_EQ(spans.size(), c.names.size()) << c.sql;
    }
}

TEST(SqlScanner, ReplacesWholeParameterTokensInOnePass) {
    const auto replace = [](const std::string& name) {
        if (name == "p_A_0") return std::string("'one'");
        if (name == "p_A_0_0") return std::string("'two'");
        // Returns a parameter token as the replacement for ":other"; the expected output keeps it
        // as literal text.
        return std::string(":p_A_0");  // replaced text is never searched again
    };
    // ":p_A_0_0" is matched as one whole token, not as ":p_A_0" followed by "_0", and the quoted
    // ':p_A_0' stays as it is.
    EXPECT_EQ(ReplaceNamedParameters("values (:p_A_0, :p_A_0_0, :other, ':p_A_0')", replace),
              "values ('one', 'two', :p_A_0, ':p_A_0')");
}

TEST(SqlScanner, SplitsStatementsOutsideQuotesBracketsAndComments) {
    // One row: the script, whether lines reading GO also separate statements, and the expected
    // statements with whitespace trimmed.
    struct Case {
        const char* script;
        bool go;
        std::vector<std::string> statements;
    };
    // GO separates statements only when go is set and it stands alone on a line, in any case. A
    // comment stays with its statement. Empty statements are dropped.
    const Case cases[] = {
        {"select 1; select 2;", false, {"select 1", "select 2"}},
        {"select ';'; select [a;b] from \"c;d\"", false, {"select ';'", "select [a;b] from \"c;d\""}},
        {"select 1 -- ; not here\n; select 2 /* ; */", false, {"select 1 -- ; not here", "select 2 /* ; */"}},
        {"create table t(a int)\nGO\ninsert into t values(1)\r\ngo\r\n", true,
         {"create table t(a int)", "insert into t values(1)"}},
        {"select 'GO'\nGO", false, {"select 'GO'\nGO"}},
        {"select 1 as go\nselect 2", true, {"select 1 as go\nselect 2"}},
        {" ; ;\n", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(SplitSqlStatements(c.script, c.go), ElementsAreArray(c.statements)) << c.script;
    }
}

TEST(SqlScanner, ListsMacrosButNotDoubleAmpersandReferences) {
    // "&&b", the quoted '&c' and the commented &e are not macros, and "&A" is not listed again
    // beside "a".
    EXPECT_THAT(FindSqlMacros("select &a, &&b, '&c', &A, &d -- &e"), ElementsAre("a", "d"));
    // Returning false leaves a macro untouched, so "&unknown" stays in the text as written, as
    // does "&&b".
    const std::string replaced = ReplaceSqlMacros("select &a, &&b, &unknown", [](const std::string& name, std::string& value) {
        if (name != "a") return false;
        value = "42";
        return true;
    });
    EXPECT_EQ(replaced, "select 42, &&b, &unknown");
}

}  // namespace
}  // namespace tabvane
