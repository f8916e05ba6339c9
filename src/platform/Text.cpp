/*
 * ASCII-only letter case, trimming and replacement on byte strings, plus UTF-8 and UTF-16LE
 * conversion. The internal AppendUtf8 and DecodeUtf8 do all the encoding work. Utf8Length,
 * IsValidUtf8 and Utf8ToUtf16Le walk text by calling DecodeUtf8 until the position reaches the
 * end. Utf16LeToUtf8 builds its output with AppendUtf8. An ill-formed sequence decodes to U+FFFD
 * and uses up exactly one byte, so every decoding loop moves forward and a damaged byte is never
 * dropped silently.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>

namespace tabvane {
namespace {

// Only 'A'..'Z' change. Bytes of multi-byte UTF-8 sequences are negative or above 'Z', so they
// pass through and the encoding stays intact.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// Every byte from 0x00 to 0x20 counts as blank, so tab, newline and NUL are trimmed too. The
// unsigned cast keeps bytes of 0x80 and above from counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Picks 1 to 4 bytes by range. For example, U+00E9 gives 0xC0|(0xE9>>6)=0xC3, then
// 0x80|(0xE9&0x3F)=0xA9, so C3 A9. Every caller here passes values no greater than 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// Decodes one code point at text[pos]; advances pos. Returns U+FFFD and
// advances one byte for an ill-formed sequence.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    // The byte is read as unsigned so that comparisons against 0x80 and the masks work whatever
    // the signedness of char.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t minimum = 0;
    // The lead byte's high bits give the length: 110xxxxx means 2, 1110xxxx means 3, 11110xxx
    // means 4. A stray continuation byte (10xxxxxx) or F8..FF falls to the else branch.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    // A sequence cut off by the end of the text uses up only its lead byte. Each remaining byte is
    // then decoded on its own and yields its own U+FFFD.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and the
    // surrogates. For example, ED A0 80 decodes to 0xD800 and is rejected.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return codePoint;
}

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerAscii);
    return result;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperAscii);
    return result;
}

// Folding maps one byte to one byte, so texts of different lengths can never match. The size test
// lets std::equal read right safely.
bool SameText(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// An empty part is found at offset 0, so it is contained in any text.
bool ContainsText(std::string_view text, std::string_view part) {
    return LowerCase(text).find(LowerCase(part)) != std::string::npos;
}

// A text that is a case-folded prefix of the other sorts first, e.g. "ab" before "ABC". Texts that
// differ only in case, such as "Abc" and "aBC", give false in both directions and are therefore
// equivalent.
bool CaseInsensitiveLess::operator()(std::string_view left, std::string_view right) const {
    const auto mismatch = std::mismatch(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    if (mismatch.first == left.end()) {
        return mismatch.second != right.end();
    }
    if (mismatch.second == right.end()) {
        return false;
    }
    // Bytes are compared after folding and as unsigned. So "a_" sorts before "aB", because '_'
    // (0x5F) is less than 'b' (0x62), even though 'B' (0x42) is less than '_'. UTF-8 bytes sort
    // after all ASCII.
    return static_cast<unsigned char>(LowerAscii(*mismatch.first)) <
           static_cast<unsigned char>(LowerAscii(*mismatch.second));
}

std::string TrimLeft(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    return std::string(text.substr(begin));
}

std::string TrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(0, end));
}

// The right end is trimmed first, so the left scan stops at it and an all-blank text gives an
// empty view. The view points into the caller's text and must not outlive it.
std::string_view TrimmedView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    while (begin < end && IsBlank(text[begin])) ++begin;
    return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    std::size_t start = 0;
    // The search resumes after each replaced match, so matches never overlap. For example, "aaa"
    // with "aa"→"b" gives "ba".
    for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
        result.append(text.substr(start, hit - start));
        result.append(to);
        start = hit + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t length = 0;
    // Each DecodeUtf8 call counts one character. "é" (C3 A9) counts 1, and each ill-formed byte
    // counts 1 on its own.
    for (std::size_t pos = 0; pos < text.size(); ++length) DecodeUtf8(text, pos);
    return length;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t before = pos;
        // A real U+FFFD in the text (EF BF BD) advances three bytes and passes. Failure shows only
        // as U+FFFD after a one-byte step from a byte of 0x80 or more, since ASCII returns
        // earlier.
        if (DecodeUtf8(text, pos) == kReplacementCharacter && pos == before + 1 &&
            static_cast<unsigned char>(text[before]) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Units are read low byte first. An odd trailing byte is ignored because the loop needs two bytes.
std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        std::uint32_t unit = unitAt(i);
        i += 2;
        // A high surrogate followed by a low one is combined. D83D DE00 gives 0x10000 + (0x3D<<10)
        // + 0x200 = 0x1F600. An unpaired high surrogate becomes U+FFFD, and the unit after it is
        // read again on the next pass.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                const std::uint32_t low = unitAt(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            unit = kReplacementCharacter;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = kReplacementCharacter;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// The 2× reserve covers text that is all ASCII. Each ill-formed UTF-8 byte becomes one U+FFFD unit
// (FD FF).
std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    const auto appendUnit = [&](std::uint32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::uint32_t codePoint = DecodeUtf8(text, pos);
        // Splits into a surrogate pair. 0x1F600 minus 0x10000 is 0xF600; 0xF600>>10 = 0x3D gives
        // D83D, and 0xF600&0x3FF = 0x200 gives DE00.
        if (codePoint >= 0x10000) {
            const std::uint32_t value = codePoint - 0x10000;
            appendUnit(0xD800 + (value >> 10));
            appendUnit(0xDC00 + (value & 0x3FF));
        } else {
            appendUnit(codePoint);
        }
    }
    return out;
}

}  // namespace tabvane
