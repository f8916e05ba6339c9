#pragma once

// A strict reader of CSV as RFC 4180 writes it, to read written files back
// the way a user's tools do.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane::test {

// A field: its text, or nullopt for an empty field without quotes (how a
// bad file writes NULL).
using CsvField = std::optional<std::string>;
using CsvRecord = std::vector<CsvField>;

// The records of a CSV text: a UTF-8 byte-order mark at the start is
// skipped; fields are separated by ","; every record ends in CR LF; a field
// in double quotes holds anything (separators, CR, LF) with a quote
// written twice. Raises std::runtime_error for anything else (a quote
// inside an unquoted field, text after a closing quote, a record that does
// not end in CR LF), so a damaged file cannot pass as a good one.
inline std::vector<CsvRecord> ReadCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<CsvRecord> records;
    std::size_t at = 0;
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error("CSV: " + why + " at byte " + std::to_string(at));
    };
    while (at < text.size()) {
        CsvRecord record;
        for (;;) {
            CsvField field;
            if (text[at] == '"') {
                std::string value;
                for (++at;; ++at) {
                    if (at >= text.size()) fail("a quoted field does not end");
                    if (text[at] != '"') {
                        value += text[at];
                    } else if (at + 1 < text.size() && text[at + 1] == '"') {
                        value += '"';
                        ++at;
                    } else {
                        ++at;
                        break;
                    }
                }
                field = value;
            } else {
                const std::size_t end = text.find_first_of(",\r\n\"", at);
                if (end == std::string_view::npos) fail("a record does not end in CR LF");
                if (text[end] == '"') fail("a quote inside an unquoted field");
                if (end > at) field = std::string(text.substr(at, end - at));
                at = end;
            }
            record.push_back(field);
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (text.substr(at, 2) != "\r\n") fail("a field is followed by neither \",\" nor CR LF");
            at += 2;
            break;
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace tabvane::test
