/*
 * Turns a connection-string template into the attribute list handed to an ODBC driver.
 * ParseTemplate cuts the template at ";" into attributes. Each attribute gets a key ending in "="
 * and a list of literal and placeholder pieces. Braced text counts as a placeholder only when
 * PlaceholderValue knows its name. BuildConnectionString then fills the placeholders and skips
 * attributes that are empty, or whose placeholder-only value came out empty. Filled values are
 * quoted through QuoteConnectionValue. Values made only of literals are written back trimmed but
 * otherwise as written, so their braces survive.
 */
#include "access/odbc/ConnectionString.h"

#include "platform/Text.h"

#include <optional>
#include <vector>

namespace tabvane {
namespace {

// One piece of an attribute value in the template.
struct Piece {
    enum class Kind { Literal, Placeholder } kind;
    std::string text;  // literal text as written, or the placeholder's name
};

// Names match regardless of letter case. An unknown name gives no value, and the parser then keeps
// it as literal text. A known name with an empty value still gives an engaged optional, so an
// empty {port} stays a placeholder.
std::optional<std::string> PlaceholderValue(std::string_view name, const ConnectionStringValues& values) {
    if (SameText(name, "server")) return values.server;
    if (SameText(name, "port")) return values.port;
    if (SameText(name, "database")) return values.database;
    if (SameText(name, "user")) return values.user;
    if (SameText(name, "password")) return values.password;
    if (SameText(name, "clidriver")) return values.clidriver;
    return std::nullopt;
}

// The end of a braced literal that starts at begin ("{...}", "}}" inside).
std::size_t BracedEnd(std::string_view text, std::size_t begin) {
    // Example: for "{a}}b};" starting at 0, the "}}" at 2 is skipped as an escape and the lone "}"
    // at 5 closes the literal, so 6 is returned. Without a closing brace the literal runs to the
    // end.
    std::size_t i = begin + 1;
    while (i < text.size()) {
        if (text[i] == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

// The content of a braced literal without its braces, "}}" as "}".
std::string Unbrace(std::string_view literal) {
    // Only a piece that both starts and ends with a brace loses them; a literal such as "x{y}" is
    // returned unchanged.
    if (literal.size() >= 2 && literal.front() == '{' && literal.back() == '}') {
        return ReplaceAll(literal.substr(1, literal.size() - 2), "}}", "}");
    }
    return std::string(literal);
}

bool NeedsBraces(std::string_view value) {
    if (value.empty()) return false;
    if (value.find_first_of(";{}") != std::string_view::npos) return true;
    return value.front() == ' ' || value.back() == ' ';
}

struct Attribute {
    std::string key;  // with its "=", as written; empty for text without "="
    std::vector<Piece> pieces;
};

// Cuts the template into attributes at ";" outside braced literals.
std::vector<Attribute> ParseTemplate(std::string_view text, const ConnectionStringValues& values) {
    // One empty attribute exists from the start so that text before the first ";" has a home.
    // "a;;b" yields an empty middle attribute, which BuildConnectionString later skips.
    std::vector<Attribute> attributes(1);
    std::size_t i = 0;
    std::string literal;
    const auto flushLiteral = [&] {
        if (!literal.empty()) attributes.back().pieces.push_back({Piece::Kind::Literal, std::move(literal)});
        literal.clear();
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == ';') {
            flushLiteral();
            attributes.emplace_back();
            ++i;
        } else if (c == '=' && attributes.back().key.empty() && attributes.back().pieces.empty()) {
            attributes.back().key = Trim(literal) + "=";
            literal.clear();
            ++i;
        } else if (c == '{') {
            // The name is the text up to the first "}". "{server}" thus becomes a placeholder,
            // while "{ODBC Driver 18 for SQL Server}" fails the lookup and is copied whole via
            // BracedEnd.
            const std::size_t close = text.find('}', i);
            const std::string_view name =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            if (!name.empty() && PlaceholderValue(name, values)) {
                flushLiteral();
                attributes.back().pieces.push_back({Piece::Kind::Placeholder, std::string(name)});
                i = close + 1;
            } else {
                const std::size_t end = BracedEnd(text, i);
                literal.append(text.substr(i, end - i));
                i = end;
            }
        } else {
            literal += c;
            ++i;
        }
    }
    flushLiteral();
    return attributes;
}

}  // namespace

std::string QuoteConnectionValue(std::string_view value) {
    return NeedsBraces(value) ? "{" + ReplaceAll(value, "}", "}}") + "}" : std::string(value);
}

std::string BuildConnectionString(std::string_view connectionTemplate, const ConnectionStringValues& values) {
    std::string result;
    for (const Attribute& attribute : ParseTemplate(connectionTemplate, values)) {
        bool hasPlaceholder = false;
        bool onlyPlaceholders = true;
        std::string verbatim;  // the value as written, for values without placeholders
        std::string value;     // the value with placeholders filled and literals unbraced
        for (const Piece& piece : attribute.pieces) {
            if (piece.kind == Piece::Kind::Literal) {
                onlyPlaceholders = false;
                verbatim += piece.text;
                value += Unbrace(piece.text);
                continue;
            }
            hasPlaceholder = true;
            // The dereference cannot fail: a piece is a Placeholder only if the same values
            // produced a name match during parsing.
            const std::string filled = *PlaceholderValue(piece.text, values);
            // Example: "Server=host,{port}" with an empty port first has value "host,", then loses
            // the comma, giving "Server=host".
            if (filled.empty() && SameText(piece.text, "port") && !value.empty() &&
                (value.back() == ',' || value.back() == ':')) {
                value.pop_back();
            }
            value += filled;
        }
        // Drops the empty attributes left by ";;" or a trailing ";".
        if (attribute.key.empty() && attribute.pieces.empty()) continue;
        // Example: "UID={user}" with an empty user is dropped entirely, while "UID=x{user}" is
        // kept as "UID=x".
        if (hasPlaceholder && onlyPlaceholders && value.empty()) continue;
        if (!result.empty()) result += ';';
        result += attribute.key;
        // A filled value is quoted as a whole, after Unbrace has taken the braces off its literal
        // parts. A literal-only value is only trimmed, so "Driver={...}" keeps its braces.
        result += hasPlaceholder ? QuoteConnectionValue(value) : Trim(verbatim);
    }
    return result;
}

}  // namespace tabvane
