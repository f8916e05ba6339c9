/*
 * Turns session values into single-line text forms an initialization file can hold, and reads them
 * back. Line breaks become a marker and return as CR LF. Name lists are joined by "," with
 * double-quote quoting, and ParseDelimitedText reads quoted names the way DelimitedText writes
 * them. The remaining functions read list keys whose enclosing quotes a reader may have dropped,
 * parse Boolean map parts, accept "#" as an older part separator and refuse texts that hold a
 * separator of the value they go into.
 */
#include "session/SessionValueText.h"

#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

constexpr char kLineBreak[] = "{<br>}";
constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

// Space and every control character count as blanks; the cast keeps bytes above 127, such as UTF-8
// sequences, from counting as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool NeedsQuotes(const std::string& name) {
    for (char c : name) {
        if (IsBlank(c) || c == kQuote || c == kDelimiter) return true;
    }
    return false;
}

std::string Quoted(const std::string& name) { return kQuote + ReplaceAll(name, "\"", "\"\"") + kQuote; }

// Reads a quoted name starting at the quote at i; i ends after the
// closing quote (or at the end of an unterminated name).
std::string ReadQuoted(const std::string& text, std::size_t& i) {
    std::string name;
    // A doubled quote yields one quote and a single quote ends the name: for text "a""b",c with i
    // at 0 this gives a"b and leaves i at 6, on the comma.
    for (++i; i < text.size(); ++i) {
        if (text[i] != kQuote) {
            name += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == kQuote) {
            name += kQuote;
            ++i;
        } else {
            ++i;
            break;
        }
    }
    return name;
}

void SkipBlanks(const std::string& text, std::size_t& i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
}

bool EnclosedInQuotes(const std::string& value) {
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

}  // namespace

std::string EncodeLineBreaks(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF is taken as one break, so "a\r\nb" becomes "a{<br>}b" with one marker, not two.
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += kLineBreak;
        } else if (text[i] == '\n') {
            result += kLineBreak;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string DecodeLineBreaks(const std::string& text) { return ReplaceAll(text, kLineBreak, "\r\n"); }

std::string DelimitedText(const std::vector<std::string>& names) {
    // Without this case one empty name would be written as "", which ParseDelimitedText reads back
    // as no names at all.
    if (names.size() == 1 && names.front().empty()) return "\"\"";
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) text += kDelimiter;
        text += NeedsQuotes(names[i]) ? Quoted(names[i]) : names[i];
    }
    return text;
}

std::vector<std::string> ParseDelimitedText(const std::string& text, bool blanksSeparate) {
    std::vector<std::string> names;
    std::size_t i = 0;
    SkipBlanks(text, i);
    while (i < text.size()) {
        std::string name;
        if (blanksSeparate) {
            if (text[i] == kQuote) {
                name = ReadQuoted(text, i);
            } else {
                while (i < text.size() && !IsBlank(text[i]) && text[i] != kDelimiter) name += text[i++];
            }
        } else {
            // Up to the next "," outside quotes; quoted stretches keep
            // their text, blanks after the last of them are dropped.
            std::size_t kept = 0;
            // For   a "b c" d  the name becomes "a b c d": quoted text joins the unquoted text
            // around it, and only the trailing blanks after the last quoted stretch are cut.
            while (i < text.size() && text[i] != kDelimiter) {
                if (text[i] == kQuote) {
                    name += ReadQuoted(text, i);
                    kept = name.size();
                } else {
                    name += text[i++];
                }
            }
            while (name.size() > kept && IsBlank(name.back())) name.pop_back();
        }
        names.push_back(name);
        SkipBlanks(text, i);
        if (i < text.size() && text[i] == kDelimiter) {
            ++i;
            // A delimiter at the very end of the text adds a trailing empty name: "a," gives {"a",
            // ""}.
            if (i == text.size()) names.emplace_back();
            SkipBlanks(text, i);
        }
    }
    return names;
}

std::string ReadListText(const IniSection& section, const std::string& key) {
    const auto raw = section.ReadRawValue(key);
    if (!raw) return {};
    const std::string value = section.ReadString(key);
    // When ReadString returns the raw text unchanged, no quotes were dropped and there is nothing
    // to decide.
    if (value == *raw) return value;
    // This program's writer encloses only values that would otherwise
    // lose their own enclosing quotes or their blanks at either end.
    const bool protectedByWriter = Trim(value).size() != value.size() || EnclosedInQuotes(value);
    return protectedByWriter ? value : *raw;
}

bool ParseMapFlag(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (SameText(trimmed, "True")) return true;
    if (SameText(trimmed, "False")) return false;
    long long number = 0;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // std::from_chars does not accept a leading '+', so it is skipped here: "+1" gives true, while
    // "+" alone still fails as no number.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    if (trimmed.empty() || error != std::errc() || end != last) {
        throw Error("'" + text + "' is not a valid boolean value");
    }
    return number != 0;
}

std::string WithPartSeparators(const std::string& value) {
    // "a#b" becomes "a;b", while "a;b#c" already holds ";" and stays as it is, with its "#" kept.
    return value.find(';') == std::string::npos ? ReplaceAll(value, "#", ";") : value;
}

void RequireNoSeparator(const std::string& text, const std::string& separators, const std::string& what) {
    const auto hit = text.find_first_of(separators);
    if (hit == std::string::npos) return;
    // The message quotes the first separator found in the text.
    throw Error(what + " \"" + text + "\" holds \"" + text[hit] +
                "\", which separates the parts of a session value; it cannot be saved. Rename it or leave it out.");
}

}  // namespace tabvane
