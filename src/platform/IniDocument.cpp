/*
 * Keeps an INI file as its list of lines, each with its own line ending, so unedited lines are
 * written back byte for byte. Parse decodes the byte-order mark and splits the text. FindSection
 * and FindKey locate the lines that all reads and edits act on, and Render re-encodes the lines
 * for Save. Each edit sets modified_, and only a successful Save clears it. Lookups take the first
 * section and the first key that match, so later duplicates are never read or written while an
 * earlier one exists.
 */
#include "platform/IniDocument.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <charconv>
#include <set>
#include <sys/stat.h>

namespace tabvane {
namespace {

constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Remembered from Parse so that Render writes the file back in the encoding it was read in.
enum class Encoding { Utf8, Utf8WithBom, Utf16Le };

struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n" or "" (a last line without one)
};

// The section name of a "[name]" line.
std::optional<std::string> SectionOf(const std::string& line) {
    // "[ name ] ; note" gives "name": text after the first "]" is ignored, and a "[" with no "]"
    // is not a section.
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const auto close = trimmed.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

// The key of a "key=value" line.
std::optional<std::string> KeyOf(const std::string& line) {
    // Only the left side is trimmed before the ";" test; "a=b=c" has the key "a", since the key
    // ends at the first "=".
    const std::string trimmed = TrimLeft(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const auto equals = trimmed.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return Trim(trimmed.substr(0, equals));
}

// Called only on lines that KeyOf accepted, so an "=" is always present.
std::string RawValueOf(const std::string& line) { return Trim(line.substr(line.find('=') + 1)); }

// A raw value without one pair of enclosing quotation marks.
std::string Unquoted(std::string value) {
    // A one-character value such as a lone " is kept, because both ends must be distinct
    // characters.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// The value as it must stand in the file to read back unchanged.
std::string Protect(const std::string& value) {
    // " a" becomes "\" a\"", and "\"x\"" becomes "\"\"x\"\"", which Unquoted reads back as
    // "\"x\"".
    if (value.empty()) return value;
    const bool blankAtEnds = Trim(value).size() != value.size();
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return (blankAtEnds || quoted) ? "\"" + value + "\"" : value;
}

// An optional leading "+" is skipped; from_chars rejects blanks, and "12a" fails because the parse
// must end at the last character. A number out of the int64 range also gives nullopt.
std::optional<std::int64_t> ParseInteger(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

// The parsed file: its lines, encoding and the line end to use for new lines.
struct IniDocument::Lines {
    std::vector<Line> lines;
    Encoding encoding = Encoding::Utf8;
    // CRLF is used for new files and for files without a line break; Parse switches to "\n" when
    // the first break is a bare LF.
    std::string newLine = "\r\n";

    // The half-open line range [header, end) of the first section named
    // name; header is the index of the "[name]" line.
    struct Range {
        std::size_t header;
        std::size_t end;
    };

    // The range runs to the next section line or to the end, so a header with nothing after it
    // gives the range [i, i+1).
    std::optional<Range> FindSection(const std::string& name) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto section = SectionOf(lines[i].text);
            if (!section || !SameText(*section, name)) continue;
            std::size_t end = i + 1;
            while (end < lines.size() && !SectionOf(lines[end].text)) ++end;
            return Range{i, end};
        }
        return std::nullopt;
    }

    std::optional<std::size_t> FindKey(const Range& range, const std::string& key) const {
        for (std::size_t i = range.header + 1; i < range.end; ++i) {
            const auto found = KeyOf(lines[i].text);
            if (found && SameText(*found, key)) return i;
        }
        return std::nullopt;
    }

    void Parse(std::string content) {
        if (content.starts_with(kUtf16LeBom)) {
            encoding = Encoding::Utf16Le;
            content = Utf16LeToUtf8(std::string_view(content).substr(kUtf16LeBom.size()));
        } else if (content.starts_with(kUtf8Bom)) {
            encoding = Encoding::Utf8WithBom;
            content.erase(0, kUtf8Bom.size());
        }
        const auto firstBreak = content.find('\n');
        // A first break at position 0 has no preceding "\r", so it selects "\n".
        if (firstBreak != std::string::npos && (firstBreak == 0 || content[firstBreak - 1] != '\r')) newLine = "\n";
        std::size_t start = 0;
        while (start < content.size()) {
            const std::size_t end = content.find('\n', start);
            if (end == std::string::npos) {
                // The last line has no ending when the file does not end in a line break; empty
                // content gives no lines.
                lines.push_back({content.substr(start), ""});
                break;
            }
            // The "\r" must lie inside this line: end > start keeps an empty line from reading the
            // previous line's break.
            const bool crlf = end > start && content[end - 1] == '\r';
            lines.push_back({content.substr(start, end - start - (crlf ? 1 : 0)), crlf ? "\r\n" : "\n"});
            start = end + 1;
        }
    }

    std::string Render() const {
        std::string content;
        for (const Line& line : lines) content += line.text + line.ending;
        switch (encoding) {
            // The text is re-encoded after joining, and the byte-order mark removed by Parse is
            // restored.
            case Encoding::Utf16Le: return std::string(kUtf16LeBom) + Utf8ToUtf16Le(content);
            case Encoding::Utf8WithBom: return std::string(kUtf8Bom) + content;
            case Encoding::Utf8: break;
        }
        return content;
    }
};

// A missing file leaves the line list empty; an unreadable one raises IoError from ReadFileBytes.
IniDocument::IniDocument(const std::string& path) : path_(ExpandFileName(path)), lines_(std::make_unique<Lines>()) {
    if (FileExists(path_)) lines_->Parse(ReadFileBytes(path_));
}

IniDocument::IniDocument() : lines_(std::make_unique<Lines>()) {}

IniDocument::~IniDocument() = default;
IniDocument::IniDocument(IniDocument&&) noexcept = default;
IniDocument& IniDocument::operator=(IniDocument&&) noexcept = default;

std::optional<std::string> IniDocument::ReadValue(const std::string& section, const std::string& key) const {
    auto value = ReadRawValue(section, key);
    if (value) value = Unquoted(std::move(*value));
    return value;
}

std::optional<std::string> IniDocument::ReadRawValue(const std::string& section, const std::string& key) const {
    const auto range = lines_->FindSection(section);
    if (!range) return std::nullopt;
    const auto line = lines_->FindKey(*range, key);
    if (!line) return std::nullopt;
    return RawValueOf(lines_->lines[*line].text);
}

std::string IniDocument::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    return ReadValue(section, key).value_or(defaultValue);
}

std::int64_t IniDocument::ReadInteger(const std::string& section, const std::string& key,
                                      std::int64_t defaultValue) const {
    const auto value = ReadValue(section, key);
    if (!value) return defaultValue;
    return ParseInteger(*value).value_or(defaultValue);
}

bool IniDocument::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
    const auto value = ReadValue(section, key);
    if (!value) return defaultValue;
    const auto number = ParseInteger(*value);
    // "true" or "yes" are not integers, so they give the default; "2" and "-1" give true.
    return number ? *number != 0 : defaultValue;
}

void IniDocument::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    // Checked before any line changes, so a refused value leaves the document as it was.
    if (value.find_first_of("\r\n") != std::string::npos) {
        throw Error("Cannot write the value of \"" + key + "\" in section \"" + section + "\" of \"" + path_ +
                    "\": a value must be a single line.");
    }
    std::vector<Line>& lines = lines_->lines;
    const std::string keyLine = key + "=" + Protect(value);
    // A last line without an ending gets one first, so an appended line never runs onto it.
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = lines_->newLine;
    const auto range = lines_->FindSection(section);
    if (!range) {
        lines.push_back({"[" + section + "]", lines_->newLine});
        lines.push_back({keyLine, lines_->newLine});
    } else if (const auto line = lines_->FindKey(*range, key)) {
        // The key keeps its spelling from the file, since matching ignores case; the document is
        // marked modified even when the value is the same.
        lines[*line].text = *KeyOf(lines[*line].text) + "=" + Protect(value);
    } else {
        std::size_t insertAt = range->end;
        while (insertAt > range->header + 1 && Trim(lines[insertAt - 1].text).empty()) --insertAt;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{keyLine, lines_->newLine});
    }
    modified_ = true;
}

void IniDocument::WriteInteger(const std::string& section, const std::string& key, std::int64_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniDocument::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool IniDocument::SectionExists(const std::string& section) const {
    return lines_->FindSection(section).has_value();
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_->lines) {
        if (const auto section = SectionOf(line.text)) names.push_back(*section);
    }
    return names;
}

std::vector<std::string> IniDocument::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    const auto range = lines_->FindSection(section);
    if (!range) return names;
    // Names that differ only in case are listed once, in the spelling of their first line.
    std::set<std::string, CaseInsensitiveLess> seen;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const auto key = KeyOf(lines_->lines[i].text);
        if (key && seen.insert(*key).second) names.push_back(*key);
    }
    return names;
}

void IniDocument::DeleteKey(const std::string& section, const std::string& key) {
    const auto range = lines_->FindSection(section);
    if (!range) return;
    const auto line = lines_->FindKey(*range, key);
    if (!line) return;
    // Only the first matching line is removed; a later line with the same key, if any, then
    // becomes the one read.
    lines_->lines.erase(lines_->lines.begin() + static_cast<std::ptrdiff_t>(*line));
    modified_ = true;
}

void IniDocument::EraseSection(const std::string& section) {
    const auto range = lines_->FindSection(section);
    if (!range) return;
    // Removes the header and every line up to the next section; a later section with the same name
    // remains.
    lines_->lines.erase(lines_->lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                        lines_->lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    modified_ = true;
}

IniSection IniDocument::Section(const std::string& name) { return IniSection(*this, name); }

void IniDocument::Save() {
    if (path_.empty()) throw IoError("I/O error: a document held in memory cannot be saved.");
    mode_t mode = 0644;
    struct stat info {};
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (::stat(path_.c_str(), &info) == 0) mode = info.st_mode & 07777;
    // Owner-only files get 0600 even when the existing file had wider permissions.
    if (ownerOnly_) mode = 0600;
    WriteFileAtomically(path_, lines_->Render(), mode);
    // Not reached when WriteFileAtomically raises, so a failed save leaves the document marked
    // modified.
    modified_ = false;
}

}  // namespace tabvane
