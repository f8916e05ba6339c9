/*
 * Splits SQL text into code, quoted and comment segments, and builds the other functions on that
 * split. Named parameters, macros and statement separators are looked for only in code segments.
 * ScanSql is the single pass that decides what counts as code. ForEachToken walks its code
 * segments for a lead character followed by a name. The replace functions copy the text between
 * tokens unchanged.
 */
#include "access/SqlScanner.h"

#include "platform/Text.h"

#include <algorithm>

namespace tabvane {
namespace {

bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Any byte at or above 0x80 counts as a name character, so the bytes of UTF-8 letters become
    // part of a name.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// The end of a quoted run that starts at begin with the opening quote and
// closes with close; a doubled close character stays inside.
std::size_t QuotedEnd(std::string_view sql, std::size_t begin, char close) {
    std::size_t i = begin + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // A doubled close character is an escaped one: in 'it''s' both quotes stay inside, and
            // the run ends at the final quote.
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unterminated run extends to the end of the text.
    return sql.size();
}

// Calls onToken(position, nameEnd) for each "<lead>name" token in the code
// segments; skip tells whether the lead at a position is not a token start.
template <typename Skip, typename OnToken>
void ForEachToken(std::string_view sql, char lead, Skip skip, OnToken onToken) {
    for (const SqlSegment& segment : ScanSql(sql)) {
        if (segment.kind != SqlSegment::Kind::Code) continue;
        for (std::size_t i = segment.begin; i < segment.end; ++i) {
            // A token needs the lead character, then a name-start character inside the same
            // segment, and no skip, so ":1" and ": x" are not tokens.
            if (sql[i] != lead || i + 1 >= segment.end || !IsNameStart(sql[i + 1]) || skip(i)) continue;
            std::size_t end = i + 1;
            while (end < segment.end && IsNameChar(sql[end])) ++end;
            onToken(i, end);
            // Resumes after the name; the loop's increment moves i to end.
            i = end - 1;
        }
    }
}

// In a cast such as "x::int", the second colon is preceded by ':' and is skipped. The first colon
// is followed by ':', not a name start, so neither is a parameter.
bool IsCastColon(std::string_view sql, std::size_t i) { return i > 0 && sql[i - 1] == ':'; }

// "&&name" is no macro: the second '&' follows a '&', and the first is followed by '&' rather than
// a name start.
bool IsDoubleAmpersand(std::string_view sql, std::size_t i) { return i > 0 && sql[i - 1] == '&'; }

}  // namespace

std::vector<SqlSegment> ScanSql(std::string_view sql) {
    std::vector<SqlSegment> segments;
    std::size_t codeStart = 0;
    std::size_t i = 0;
    const auto add = [&](SqlSegment::Kind kind, std::size_t begin, std::size_t end) {
        // Code between the previous special run and this one becomes its own segment; an empty gap
        // adds nothing.
        if (codeStart < begin) segments.push_back({SqlSegment::Kind::Code, codeStart, begin});
        segments.push_back({kind, begin, end});
        codeStart = end;
        // Moving i to the run's end means quotes inside comments, and comment marks inside quotes,
        // are never examined.
        i = end;
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'') {
            add(SqlSegment::Kind::String, i, QuotedEnd(sql, i, '\''));
        } else if (c == '"') {
            add(SqlSegment::Kind::QuotedName, i, QuotedEnd(sql, i, '"'));
        } else if (c == '[') {
            add(SqlSegment::Kind::BracketName, i, QuotedEnd(sql, i, ']'));
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            // A line comment ends before the line break, so the break stays in code where GO-line
            // detection sees it.
            std::size_t end = sql.find_first_of("\r\n", i);
            add(SqlSegment::Kind::LineComment, i, end == std::string_view::npos ? sql.size() : end);
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t close = sql.find("*/", i + 2);
            // An unclosed block comment runs to the end of the text.
            add(SqlSegment::Kind::BlockComment, i, close == std::string_view::npos ? sql.size() : close + 2);
        } else {
            ++i;
        }
    }
    if (codeStart < sql.size()) segments.push_back({SqlSegment::Kind::Code, codeStart, sql.size()});
    return segments;
}

std::vector<NamedParameterToken> FindNamedParameters(std::string_view sql) {
    std::vector<NamedParameterToken> tokens;
    ForEachToken(
        sql, ':', [&](std::size_t i) { return IsCastColon(sql, i); },
        [&](std::size_t begin, std::size_t end) {
            tokens.push_back({begin, end, std::string(sql.substr(begin + 1, end - begin - 1))});
        });
    return tokens;
}

NamedParameters ParseNamedParameters(std::string_view sql) {
    NamedParameters result;
    // Each occurrence yields one name and one "?", so a name used twice appears twice in names.
    result.sql = ReplaceNamedParameters(sql, [&](const std::string& name) {
        result.names.push_back(name);
        return std::string("?");
    });
    return result;
}

std::string ReplaceNamedParameters(std::string_view sql,
                                   const std::function<std::string(const std::string& name)>& replacement) {
    std::string result;
    std::size_t copied = 0;
    for (const NamedParameterToken& token : FindNamedParameters(sql)) {
        result.append(sql.substr(copied, token.begin - copied));
        result += replacement(token.name);
        copied = token.end;
    }
    result.append(sql.substr(copied));
    return result;
}

std::vector<std::string> SplitSqlStatements(std::string_view script, bool goSeparator) {
    // Separator positions: ";" in code, and whole "GO" lines.
    std::vector<std::pair<std::size_t, std::size_t>> cuts;  // [begin, end) of each separator
    for (const SqlSegment& segment : ScanSql(script)) {
        if (segment.kind != SqlSegment::Kind::Code) continue;
        for (std::size_t i = segment.begin; i < segment.end; ++i) {
            if (script[i] == ';') cuts.emplace_back(i, i + 1);
        }
        if (!goSeparator) continue;
        std::size_t lineStart = segment.begin;
        while (lineStart < segment.end) {
            std::size_t lineEnd = script.find('\n', lineStart);
            // A line is clipped to its code segment; a GO inside a comment or quote never counts,
            // because only code segments are searched.
            if (lineEnd == std::string_view::npos || lineEnd > segment.end) lineEnd = segment.end;
            const bool startsLine = lineStart == 0 || script[lineStart - 1] == '\n';
            const bool endsLine = lineEnd == script.size() || script[lineEnd] == '\n' ||
                                  (lineEnd == segment.end && lineEnd < script.size() && script[lineEnd] == '\r');
            // Letter case is ignored, so a line reading "go" also separates statements, while "GO
            // 5" does not.
            if (startsLine && endsLine && SameText(Trim(script.substr(lineStart, lineEnd - lineStart)), "GO")) {
                cuts.emplace_back(lineStart, lineEnd);
            }
            lineStart = lineEnd + 1;
        }
    }
    // Semicolons and GO lines are gathered segment by segment; sorting restores text order for the
    // split.
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string> statements;
    std::size_t start = 0;
    const auto add = [&](std::size_t end) {
        std::string statement = Trim(script.substr(start, end - start));
        // Empty pieces, such as the one between ";;", are dropped.
        if (!statement.empty()) statements.push_back(std::move(statement));
    };
    for (const auto& [begin, end] : cuts) {
        // A cut that begins before the current start overlaps one already taken, so it is skipped.
        if (begin < start) continue;
        add(begin);
        start = end;
    }
    add(script.size());
    return statements;
}

std::vector<std::string> FindSqlMacros(std::string_view script) {
    std::vector<std::string> names;
    ForEachToken(
        script, '&', [&](std::size_t i) { return IsDoubleAmpersand(script, i); },
        [&](std::size_t begin, std::size_t end) {
            std::string name(script.substr(begin + 1, end - begin - 1));
            for (const std::string& known : names) {
                // Names are deduplicated ignoring letter case, and the first spelling seen is
                // kept.
                if (SameText(known, name)) return;
            }
            names.push_back(std::move(name));
        });
    return names;
}

std::string ReplaceSqlMacros(std::string_view script,
                             const std::function<bool(const std::string& name, std::string& value)>& lookup) {
    std::string result;
    std::size_t copied = 0;
    ForEachToken(
        script, '&', [&](std::size_t i) { return IsDoubleAmpersand(script, i); },
        [&](std::size_t begin, std::size_t end) {
            std::string value;
            // An unknown macro stays in the text as written, because copying resumes from the last
            // replaced token.
            if (!lookup(std::string(script.substr(begin + 1, end - begin - 1)), value)) return;
            result.append(script.substr(copied, begin - copied));
            result += value;
            copied = end;
        });
    result.append(script.substr(copied));
    return result;
}

}  // namespace tabvane
