/*
 * Builds each delimited line in Line. BeginRecord clears it, SetValue and SetNull append fields in
 * column order, each followed by a delimiter where one is due, and Write adds CR LF. The header
 * line, when asked for, is written right after the file opens.
 */
#include "engine/TxtWriter.h"

#include "platform/Text.h"

namespace tabvane {

void TTxtWriter::BeforeWork() {
    OpenFile();
    if (!writeHeader_) return;
    Line.clear();
    const std::vector<std::string> names = FieldNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Header names are always quoted, whatever the column's type or the quoteNumbers_ setting.
        Line += std::string(1, quote_) + names[i] + quote_;
        AppendDelimiterAfter(static_cast<int>(i));
    }
    WriteText(Line + "\r\n");
}

void TTxtWriter::SetValue(int column, const std::string& text) {
    // A value goes bare only when quoting numbers is off and its source column has a numeric type.
    if (!quoteNumbers_ && IsNumberColumn(column)) {
        Line += text;
    } else {
        std::string escaped = text;
        if (quote_ == '"') escaped = ReplaceAll(escaped, "\"", "\"\"");
        // CR becomes a blank before LF is dropped, so "a\r\nb" becomes "a b" and a lone "\n"
        // vanishes.
        if (replaceLineBreaks_) escaped = ReplaceAll(ReplaceAll(escaped, "\r", " "), "\n", "");
        Line += std::string(1, quote_) + escaped + quote_;
    }
    AppendDelimiterAfter(column);
}

void TTxtWriter::SetNull(int column) { AppendDelimiterAfter(column); }

void TTxtWriter::Write(const SourceRecord&) { WriteText(Line + "\r\n"); }

void TTxtWriter::AppendDelimiterAfter(int column) {
    // With 3 columns, columns 0 and 1 get a delimiter and column 2 gets one only when trailing
    // delimiters are on.
    if (column + 1 < ColumnCount() || trailingDelimiter_) Line += delimiter_;
}

bool TTxtWriter::IsNumberColumn(int column) const {
    const auto& names = SourceFieldNames();
    // A column outside the source names, or one whose name has no known type, counts as text and
    // is quoted.
    if (column < 0 || static_cast<std::size_t>(column) >= names.size()) return false;
    const auto found = SourceFieldTypes().find(names[static_cast<std::size_t>(column)]);
    return found != SourceFieldTypes().end() && IsNumberType(found->second);
}

}  // namespace tabvane
