#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one scanner of SQL text that every part of the program uses to find
// what lies outside quotes, brackets and comments: named parameters,
// statement separators and macros.
namespace tabvane {

// A run of SQL text of one kind.
struct SqlSegment {
    enum class Kind {
        Code,          // plain SQL
        String,        // '...' with '' inside
        QuotedName,    // "..." with "" inside
        BracketName,   // [...] with ]] inside
        LineComment,   // -- up to the line end (the line end is code)
        BlockComment,  // /* ... */
    };
    Kind kind;
    std::size_t begin;
    std::size_t end;  // one past the last character
};

// The text cut into segments, in order, covering it whole. An unclosed
// quote, bracket or comment runs to the end of the text.
std::vector<SqlSegment> ScanSql(std::string_view sql);

// A named parameter is ":" + name in code, where name is a letter, "_" or
// a non-ASCII character followed by letters, digits, "_" or non-ASCII
// characters, and the ":" is not part of "::" (a cast).
struct NamedParameters {
    std::string sql;                 // the text with every parameter as "?"
    std::vector<std::string> names;  // the name of each "?", in order (repeats kept)
};
NamedParameters ParseNamedParameters(std::string_view sql);

// The named parameter tokens of the text, in order: ":" + name spans
// [begin, end). Tokens are found as ParseNamedParameters finds them.
struct NamedParameterToken {
    std::size_t begin;
    std::size_t end;
    std::string name;
};
std::vector<NamedParameterToken> FindNamedParameters(std::string_view sql);

// Replaces every whole parameter token ":name" in one left-to-right pass by
// what replacement returns for its name; text already replaced is never
// searched again, and ":p_A_0" never matches inside ":p_A_0_0".
std::string ReplaceNamedParameters(std::string_view sql,
                                   const std::function<std::string(const std::string& name)>& replacement);

// The statements of a script: split at ";" in code and, when goSeparator
// is set (SQL Server), at lines holding only "GO" (any letter case).
// Statements are trimmed; empty ones are dropped.
std::vector<std::string> SplitSqlStatements(std::string_view script, bool goSeparator);

// The macro names of a script: "&" + name in code, but not "&&" + name,
// in order of first appearance, each once.
std::vector<std::string> FindSqlMacros(std::string_view script);

// Replaces each "&name" macro in code by its value; macros without a value
// stay as they are.
std::string ReplaceSqlMacros(std::string_view script,
                             const std::function<bool(const std::string& name, std::string& value)>& lookup);

}  // namespace tabvane
