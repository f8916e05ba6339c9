#pragma once

#include <string>
#include <string_view>
#include <vector>

// The small string helpers several parts of the program share.
namespace tabvane {

// Splits the trimmed text at every occurrence of separator. Always at
// least one entry: an empty text gives one empty entry; "a;b;" gives
// "a", "b" and "".
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// The parts joined with separator between them ("" for no parts).
std::string JoinText(const std::vector<std::string>& parts, std::string_view separator);

// The part before / after the first occurrence of separator; empty when
// the separator does not occur.
std::string TextBefore(std::string_view text, std::string_view separator);
std::string TextAfter(std::string_view text, std::string_view separator);
// TextBefore(TextAfter(text, left), right).
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

// The text without its last character when that character is c.
std::string StripTrailingChar(std::string_view text, char c);

// Every CR and every LF replaced by one blank.
std::string FlattenLines(std::string_view text);

// c repeated (width - length) times, then the text.
std::string PadLeft(std::string_view text, std::size_t width, char c);

// The last n characters / all but the last n (bytes of UTF-8 text).
std::string RightChars(std::string_view text, std::size_t n);
std::string DropRight(std::string_view text, std::size_t n);

// Two upper-case hexadecimal digits per byte, no separators.
std::string BytesToHex(std::string_view bytes);
// The bytes of hexadecimal text (two digits per byte, either letter case).
// Error for an odd number of digits or a character that is no digit.
std::string HexToBytes(std::string_view hex);

// The text with one pair of enclosing quote characters removed (a doubled
// quote inside becomes one); a quote at only one end is removed too; a
// result equal to two quote characters becomes empty.
std::string Dequote(std::string_view text, char quote);

// The position of the first entry equal to name without regard to ASCII
// letter case; -1 when none.
int IndexOfName(const std::vector<std::string>& names, std::string_view name);

}  // namespace tabvane
