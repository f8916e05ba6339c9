#pragma once

#include "engine/FileWriter.h"

#include <string>

namespace tabvane {

// Writes records as delimited, quoted lines ending in CR LF.
class TTxtWriter : public TFlatFileWriter {
public:
    std::string ClassName() const override { return "TTxtWriter"; }

    void SetDelimiter(const std::string& delimiter) { delimiter_ = delimiter; }
    void SetQuote(char quote) { quote_ = quote; }
    void SetWriteHeader(bool writeHeader) { writeHeader_ = writeHeader; }
    void SetTrailingDelimiter(bool trailing) { trailingDelimiter_ = trailing; }
    // When false, values of numeric source columns are written unquoted.
    void SetQuoteNumbers(bool quoteNumbers) { quoteNumbers_ = quoteNumbers; }
    // True (the default): line breaks inside values are flattened. False
    // keeps them inside the quotes, as CSV readers read them back.
    void SetReplaceLineBreaks(bool replace) { replaceLineBreaks_ = replace; }

    // Opens the file, then writes the header line when asked.
    void BeforeWork() override;
    void BeginRecord() override { Line.clear(); }
    // Appends the value: quoted with inner quotes doubled and, while line
    // breaks are replaced, CR → blank and LF removed (so CR LF becomes one
    // blank); then the delimiter unless it is the last column.
    void SetValue(int column, const std::string& text) override;
    // Appends an empty field without quotes, so that a NULL stays apart
    // from an empty text ("").
    void SetNull(int column) override;
    void Write(const SourceRecord& record) override;
    void AfterWork() override { CloseFile(); }

private:
    void AppendDelimiterAfter(int column);
    bool IsNumberColumn(int column) const;

    std::string delimiter_ = ",";
    char quote_ = '"';
    bool writeHeader_ = false;
    bool trailingDelimiter_ = false;
    bool quoteNumbers_ = true;
    bool replaceLineBreaks_ = true;
};

}  // namespace tabvane
