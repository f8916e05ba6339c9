/*
 * Makes damaged copies of a text for reader tests. Mutate splits the text into lines that keep
 * their own line ends, applies one kind of damage and joins the lines back, so untouched bytes
 * come out as they went in. Every random choice is a Below draw from state_, so a variant depends
 * on the seed, on all earlier calls on the same object and on the order in which each kind draws.
 */
#include "support/TextMutator.h"

#include <array>

namespace tabvane::test {
namespace {

// Byte sequences that are not UTF-8: a lead byte alone, bytes UTF-8 never
// uses, an overlong "/", a UTF-16 surrogate, a code point above U+10FFFF,
// a sequence cut short, a continuation byte alone.
constexpr std::array<const char*, 7> kInvalidUtf8 = {"\xC3", "\xFF\xFE", "\xC0\xAF", "\xED\xA0\x80",
                                                     "\xF4\x90\x80\x80", "\xE2\x82", "\x80"};

// Values at the edges of what the readers of a session file expect:
// numbers out of range or not numbers, list separators alone, quotation
// marks alone or paired, the query's line-break marker, a section header
// and a key line as a value, blanks only.
constexpr std::array<const char*, 20> kOddValues = {
    "",       "-1",     "-2147483649", "99999999999999999999999", "0x10", "|",    ";;;;",    "\"",  "'", "\"\"",
    "{<br>}", "[Load]", "=",           "a=b",                     " ",    "\t\t", "1|2|3|4", ";|;", ",",  "\"a\",\"b"};

// Patterns the huge values repeat: plain letters, digits, separators of
// the session's lists, and a two-byte character.
constexpr std::array<const char*, 6> kHugePatterns = {"x", "9", "|", "1;a;b;c|", "\"a\",", "\xC3\xA9"};

}  // namespace

std::uint64_t TextMutator::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Takes the remainder of a 64-bit draw, so bound must be above zero; Below(0) divides by zero,
// which is why the line kinds check for empty input first.
std::size_t TextMutator::Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

// Splits after each '\n': "a\r\nb" gives "a\r\n" and "b", a text ending in '\n' gives no empty
// last line, and empty text gives no lines.
std::vector<std::string> TextMutator::Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

std::string TextMutator::Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// Needs at least one line, since with none Below(lines.size()) divides by zero.
std::size_t TextMutator::KeyLine(const std::vector<std::string>& lines) {
    std::vector<std::size_t> keys;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find('=') != std::string::npos) keys.push_back(i);
    }
    return keys.empty() ? Below(lines.size()) : keys[Below(keys.size())];
}

// Example: "Key=old\r\n" has '=' at 3 and content ending at 7, giving "Key=" + value + "\r\n";
// "[Load]\n" has no '=', so it becomes "[Load]=" + value + "\n".
std::string TextMutator::WithValue(const std::string& line, const std::string& value) {
    const std::size_t equals = line.find('=');
    const std::size_t contentEnd = line.find_last_not_of("\r\n") + 1;
    const std::string ending = contentEnd <= line.size() ? line.substr(contentEnd) : std::string();
    if (equals == std::string::npos || equals >= contentEnd) return line.substr(0, contentEnd) + "=" + value + ending;
    return line.substr(0, equals + 1) + value + ending;
}

// Changing how many times or in what order a case calls Below changes the variants every seed
// gives.
std::string TextMutator::Mutate(const std::string& text, Kind kind) {
    std::vector<std::string> lines = Lines(text);
    switch (kind) {
        // Below(size) is at most size - 1, so at least one byte is always cut and the result can
        // be empty.
        case Kind::Truncate: return text.empty() ? text : text.substr(0, Below(text.size()));
        case Kind::DeleteLine:
            if (!lines.empty()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(Below(lines.size())));
            return Joined(lines);
        case Kind::DuplicateLine:
            if (!lines.empty()) {
                const std::size_t line = Below(lines.size());
                const std::size_t at = Below(lines.size() + 1);
                std::string copy = lines[line];
                // A last line without '\n' gets "\r\n" on its copy so it does not run into a line
                // inserted after it.
                if (copy.empty() || copy.back() != '\n') copy += "\r\n";
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), copy);
            }
            return Joined(lines);
        case Kind::LoneCarriageReturn: {
            std::string result = text;
            // Looks for a CRLF at or after a random start; when one exists and the coin gives 0,
            // its LF is erased to leave the CR alone, otherwise a CR goes in at any position, the
            // end included.
            const std::size_t lineEnd = result.find("\r\n", Below(result.size() + 1));
            if (lineEnd != std::string::npos && Below(2) == 0) {
                result.erase(lineEnd + 1, 1);
            } else {
                result.insert(Below(result.size() + 1), "\r");
            }
            return result;
        }
        case Kind::InvalidUtf8: {
            std::string result = text;
            result.insert(Below(result.size() + 1), kInvalidUtf8[Below(kInvalidUtf8.size())]);
            return result;
        }
        case Kind::HugeValue: {
            if (lines.empty()) return text;
            const std::string pattern = kHugePatterns[Below(kHugePatterns.size())];
            std::string value;
            // Each pattern's length (1, 1, 1, 8, 4 or 2 bytes) divides kHugeValueBytes, so the
            // loop stops at exactly 1 MiB.
            value.reserve(kHugeValueBytes + pattern.size());
            while (value.size() < kHugeValueBytes) value += pattern;
            std::string& line = lines[KeyLine(lines)];
            line = WithValue(line, value);
            return Joined(lines);
        }
        case Kind::RandomBytes: {
            std::string result = text;
            // Empty text has no byte to overwrite, so it becomes one random byte.
            if (result.empty()) return std::string(1, static_cast<char>(Below(256)));
            // Positions can repeat and a byte can get its own value back, so fewer bytes than the
            // count may change.
            for (std::size_t count = 1 + Below(16); count > 0; --count) {
                result[Below(result.size())] = static_cast<char>(Below(256));
            }
            return result;
        }
        case Kind::OddValue: {
            if (lines.empty()) return text;
            std::string& line = lines[KeyLine(lines)];
            line = WithValue(line, kOddValues[Below(kOddValues.size())]);
            return Joined(lines);
        }
        case Kind::Utf16: {
            std::string result = "\xFF\xFE";
            // Each input byte becomes one two-byte unit after the mark, so a two-byte UTF-8
            // character turns into two replacement units.
            for (const unsigned char byte : text) {
                // ASCII as UTF-16 units; any other byte as U+FFFD.
                result += byte < 0x80 ? static_cast<char>(byte) : '\xFD';
                result += byte < 0x80 ? '\x00' : '\xFF';
            }
            switch (Below(3)) {
                case 0: result.pop_back(); break;  // an odd number of bytes
                case 1: result.insert(2 + 2 * Below(result.size() / 2), "\x00\xDC"); break;  // a lone surrogate
                default: break;  // sound UTF-16, which reads like the original
            }
            return result;
        }
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; the text
    // comes back unchanged.
    return text;
}

const char* TextMutator::KindName(Kind kind) {
    switch (kind) {
        case Kind::Truncate: return "truncated";
        case Kind::DeleteLine: return "line deleted";
        case Kind::DuplicateLine: return "line duplicated";
        case Kind::LoneCarriageReturn: return "lone CR";
        case Kind::InvalidUtf8: return "invalid UTF-8";
        case Kind::HugeValue: return "1 MB value";
        case Kind::RandomBytes: return "random bytes";
        case Kind::OddValue: return "odd value";
        case Kind::Utf16: return "UTF-16";
    }
    return "?";
}

}  // namespace tabvane::test
