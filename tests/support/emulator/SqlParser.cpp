/*
 * Holds the parser's reserved-word list and the public entry point, which builds a detail::Parser
 * for one statement and returns what its Run produces. Lookups in the list ignore letter case, so
 * "select" and "SELECT" find the same entry.
 */
#include "support/emulator/SqlParser.h"

#include "support/emulator/SqlParserImpl.h"

namespace tabvane::test::emu {
namespace detail {

// A function-local static, built once on first use and then shared by every parser.
const std::set<std::string, CaseInsensitiveLess>& ReservedWords() {
    static const std::set<std::string, CaseInsensitiveLess> words = {
        "SELECT", "FROM",   "WHERE", "GROUP", "ORDER",   "HAVING",  "UNION",  "EXCEPT",   "INTERSECT",
        "JOIN",   "INNER",  "LEFT",  "RIGHT", "FULL",    "CROSS",   "OUTER",  "ON",       "AS",
        "AND",    "OR",     "NOT",   "IN",    "IS",      "NULL",    "LIKE",   "BETWEEN",  "EXISTS",
        "CASE",   "WHEN",   "THEN",  "ELSE",  "END",     "FETCH",   "TOP",    "DISTINCT", "ALL",
        "INTO",   "VALUES", "SET",   "WITH",  "INSERT",  "UPDATE",  "DELETE", "USING",    "LIMIT",
        "OFFSET", "FOR",    "IF",    "BY",    "DEFAULT", "OPTIMIZE"};
    return words;
}

}  // namespace detail

ParsedStatement ParseStatement(Dialect dialect, std::string_view sql) { return detail::Parser(dialect, sql).Run(); }

}  // namespace tabvane::test::emu
