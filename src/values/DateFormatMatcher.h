#pragma once

#include "values/DateFormatParser.h"

#include <string>
#include <vector>

namespace tabvane {

// Decides which destination fields take a date format and proposes one
// from sample rows (the field mapping page asks it). The base matcher is
// disabled and proposes nothing; subclasses enable it for their fields.
class TDateFormatMatcher {
public:
    // parser is borrowed and may be null.
    explicit TDateFormatMatcher(TDateFormatParser* parser = nullptr) : parser_(parser) {}
    virtual ~TDateFormatMatcher() = default;

    virtual TDateFormatParser* GetParser() const { return parser_; }
    // The parser's DetectColumnDateFormat over the column.
    virtual std::string DetectFieldFormat(int column, const DateSampleRows& rows);
    virtual bool IsEnabled() const { return false; }
    virtual bool IsDateField(const std::string& fieldName) const;

    // DetectFieldFormat when the matcher is enabled, the field is a date
    // field and there is a parser; empty otherwise.
    std::string MatchFieldFormat(const std::string& fieldName, int column, const DateSampleRows& rows);
    // The parser's FormatNames; empty without a parser.
    std::vector<std::string> GetFormatNames() const;

private:
    TDateFormatParser* parser_;
};

// The matcher of file sources: every field may be a date. Proposes the
// detected format in the database's spelling, and nothing for columns
// that cannot be detected, hold spreadsheet serials, or look like "yyyymm"
// (plain six-digit numbers).
class TFileDateFormatMatcher : public TDateFormatMatcher {
public:
    // parser: the file source options' parser, borrowed.
    explicit TFileDateFormatMatcher(TDateFormatParser* parser) : TDateFormatMatcher(parser) {}

    bool IsEnabled() const override { return true; }
    bool IsDateField(const std::string&) const override { return true; }
    std::string DetectFieldFormat(int column, const DateSampleRows& rows) override;
};

}  // namespace tabvane
