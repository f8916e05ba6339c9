#pragma once

#include <string>
#include <string_view>

// Small text primitives on UTF-8 strings used across the program. Letter
// case is folded for ASCII letters only: names, keys and options of this
// program are ASCII, and folding other letters would depend on the locale.
namespace tabvane {

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// True when both texts are equal without regard to ASCII letter case.
bool SameText(std::string_view left, std::string_view right);

// True when text contains part, without regard to ASCII letter case.
bool ContainsText(std::string_view text, std::string_view part);

// Ordering without regard to ASCII letter case (ties keep byte order), for
// maps and sorted lists of names.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const;
};

// The text without leading and trailing blanks and control characters
// (every byte up to and including the blank).
std::string Trim(std::string_view text);
// The same part of text, without a copy.
std::string_view TrimmedView(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// Every occurrence of from replaced by to, left to right, without searching
// replaced text again. An empty from leaves the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The number of characters (code points) of UTF-8 text.
std::size_t Utf8Length(std::string_view text);

// True when text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Conversions between UTF-8 and UTF-16 little-endian bytes (no byte-order
// mark). Ill-formed input is replaced by U+FFFD rather than rejected, so a
// damaged file still reads.
std::string Utf16LeToUtf8(std::string_view bytes);
std::string Utf8ToUtf16Le(std::string_view text);

}  // namespace tabvane
