#include "log/StringHelpers.h"

#include "platform/Text.h"

namespace tabvane {

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::string rest = Trim(text);
    if (separator.empty()) {
        parts.push_back(rest);
        return parts;
    }
    for (auto hit = rest.find(separator); hit != std::string::npos; hit = rest.find(separator)) {
        parts.push_back(rest.substr(0, hit));
        rest.erase(0, hit + separator.size());
    }
    parts.push_back(rest);
    return parts;
}

std::string TextBefore(std::string_view text, std::string_view separator) {
    const auto hit = text.find(separator);
    return hit == std::string_view::npos ? std::string() : std::string(text.substr(0, hit));
}

std::string TextAfter(std::string_view text, std::string_view separator) {
    const auto hit = text.find(separator);
    return hit == std::string_view::npos ? std::string() : std::string(text.substr(hit + separator.size()));
}

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
    return TextBefore(TextAfter(text, left), right);
}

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

std::string PadLeft(std::string_view text, std::size_t width, char c) {
    return text.size() >= width ? std::string(text) : std::string(width - text.size(), c) + std::string(text);
}

std::string RightChars(std::string_view text, std::size_t n) {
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
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string Dequote(std::string_view text, char quote) {
    if (!text.empty() && text.front() == quote) text.remove_prefix(1);
    if (!text.empty() && text.back() == quote) text.remove_suffix(1);
    const std::string doubled(2, quote);
    return ReplaceAll(text, doubled, std::string(1, quote));
}

int IndexOfName(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameText(names[i], name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tabvane
