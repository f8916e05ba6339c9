#pragma once

#include "platform/Files.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace tabvane::test {

// The text of a file under tests/data/schema/.
inline std::string SchemaData(const std::string& name) {
    return ReadFileBytes(std::string(TABVANE_SCHEMA_DATA_DIR) + "/" + name);
}

// An expected statement text kept in a file: its lines joined by CR LF, as
// the statements are built, without the file's final line break.
inline std::string ExpectedSql(const std::string& name) {
    std::string text = ReplaceAll(SchemaData(name), "\r\n", "\n");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return ReplaceAll(text, "\n", "\r\n");
}

// The lines of one "[section]" of a data file, up to the next blank line;
// lines starting with "#" are comments.
inline std::vector<std::string> SectionLines(const std::string& text, const std::string& section) {
    std::vector<std::string> lines;
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line == "[" + section + "]") {
            inside = true;
        } else if (inside && line.empty()) {
            break;
        } else if (inside && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace tabvane::test
