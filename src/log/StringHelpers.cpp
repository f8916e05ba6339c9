/*
 * Small byte-based text helpers for splitting, joining, slicing, padding, hex conversion,
 * unquoting and a letter-case-blind lookup in a name list. Lengths and positions are counted in
 * bytes, not in characters. SplitText trims the whole text before splitting, and HexToBytes is the
 * one helper here that raises Error itself.
 */
#include "log/StringHelpers.h"

#include "platform/Error.h"
#include "platform/Text.h"

namespace tabvane {

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // Only the whole text is trimmed, not each part: " a ; b " split at ";" gives "a " and " b".
    const std::string whole = Trim(text);
    // With an empty separator, find would hit at start every time and start would never move, so
    // the loop below must not run.
    if (separator.empty()) {
        parts.push_back(whole);
        return parts;
    }
    // One pass from the front: a text of a million separators splits in
    // a moment.
    std::size_t start = 0;
    // Each search begins after the previous separator, so hits never overlap: "a;;b" gives "a", ""
    // and "b", and "aaa" split at "aa" gives "" and "a".
    for (auto hit = whole.find(separator); hit != std::string::npos; hit = whole.find(separator, start)) {
        parts.push_back(whole.substr(start, hit - start));
        start = hit + separator.size();
    }
    parts.push_back(whole.substr(start));
    return parts;
}

std::string JoinText(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) text += separator;
        text += parts[i];
    }
    return text;
}

// An empty separator is found at 0, so TextBefore gives "" and TextAfter gives the whole text.
std::string TextBefore(std::string_view text, std::string_view separator) {
    const auto hit = text.find(separator);
    return hit == std::string_view::npos ? std::string() : std::string(text.substr(0, hit));
}

std::string TextAfter(std::string_view text, std::string_view separator) {
    const auto hit = text.find(separator);
    return hit == std::string_view::npos ? std::string() : std::string(text.substr(hit + separator.size()));
}

// The right separator is looked for only after the left one: "[a]b]" with "[" and "]" gives "a".
// Without the left separator the result is "".
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
    return TextBefore(TextAfter(text, left), right);
}

// At most one trailing c is removed: "a//" with '/' gives "a/".
std::string StripTrailingChar(std::string_view text, char c) {
    if (!text.empty() && text.back() == c) text.remove_suffix(1);
    return std::string(text);
}

std::string FlattenLines(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return result;
}

// The width is counted in bytes, so a multi-byte UTF-8 character counts as more than one.
std::string PadLeft(std::string_view text, std::size_t width, char c) {
    return text.size() >= width ? std::string(text) : std::string(width - text.size(), c) + std::string(text);
}

std::string RightChars(std::string_view text, std::size_t n) {
    // When n is at least the length, the whole text is returned. Otherwise the cut is at a byte
    // and can fall inside a UTF-8 character.
    return std::string(n >= text.size() ? text : text.substr(text.size() - n));
}

std::string DropRight(std::string_view text, std::size_t n) {
    return std::string(n >= text.size() ? std::string_view() : text.substr(0, text.size() - n));
}

std::string BytesToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The high half of the byte comes first, so the byte 0x3F gives "3F".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string HexToBytes(std::string_view hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // The loop steps two digits at a time. With an odd count the last digit has no partner, so low
    // is -1: "ABC" converts "AB" and then fails on "C". The message quotes at most 40 characters
    // of the text.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = i + 1 < hex.size() ? HexDigitValue(hex[i + 1]) : -1;
        if (high < 0 || low < 0) {
            throw Error("'" + std::string(hex.substr(0, 40)) + (hex.size() > 40 ? "..." : "") +
                        "' is not hexadecimal binary data (two digits 0-9, A-F per byte).");
        }
        // The value is high times 16 plus low: "7f" gives 7 * 16 + 15 = 127.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// The ends are stripped before doubled quotes are collapsed: "'it''s'" becomes "it''s" and then
// "it's". The text "''" loses both characters and becomes empty.
std::string Dequote(std::string_view text, char quote) {
    if (!text.empty() && text.front() == quote) text.remove_prefix(1);
    if (!text.empty() && text.back() == quote) text.remove_suffix(1);
    const std::string doubled(2, quote);
    return ReplaceAll(text, doubled, std::string(1, quote));
}

int IndexOfName(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // SameText decides the letter-case-blind comparison. The scan is linear and the first
        // equal name wins.
        if (SameText(names[i], name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tabvane
