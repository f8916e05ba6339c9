#pragma once

#include "access/FieldType.h"
#include "db/DBHelper.h"
#include "schema/SampleRows.h"
#include "values/NumberFormatParser.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tabvane {

class TDBTableStruct;

// Turns the destination's column structure into the statement that loads
// one record (an insert, an update or an upsert by the load type) with one
// named parameter per column, and into the literal SQL text of a record for
// SQL files. Every database-specific piece of text comes from the dialect
// helper of the structure's database type.
//
// The structure is borrowed and must outlive the builder. Prepare (which
// BuildStatement runs) recomputes everything derived from it: parameter
// names, column classes, value expressions and the per-column number
// shapes. Name lookups ignore letter case.
class TSqlCreator {
public:
    TSqlCreator();
    virtual ~TSqlCreator();
    TSqlCreator(const TSqlCreator&) = delete;
    TSqlCreator& operator=(const TSqlCreator&) = delete;

    // Keeps the structure and makes the dialect helper of its DBType
    // (Error "Can not find class type: ..." when that type registered none).
    void SetTableStruct(TDBTableStruct& tableStruct);
    TDBTableStruct& TableStruct() const;
    TDBHelper& DBHelper() const;

    // For text output: the structure decides from the samples which fields
    // are dates and which are numbers; the date fields become date columns.
    void TakeSourceSample(const SampleRows& samples);
    // The numeric columns of the source (used when the destination has no
    // field types).
    void SetSourceFieldTypes(const std::map<std::string, TFieldType>& fieldTypes);
    // The type of the source column of each column, by position (ftUnknown
    // where unknown). A date column fed by a source type with fractions of
    // a second loads them: a format that ends in its seconds gains the
    // fraction element, and values are fitted to it.
    void SetSourceColumnTypes(std::vector<TFieldType> types) { sourceColumnTypes_ = std::move(types); }

    void Prepare();
    // Prepare, then by load type: "update" BuildUpdate, "upsert"
    // BuildUpsert, any other BuildInsert. Update and Upsert are refused
    // (Error) unless the update key names one of the loaded columns: an
    // update without its key would change every row of the table.
    std::string BuildStatement();
    std::string BuildInsert() const;
    // The insert of `rows` records (at least one) in one statement: the
    // row of value expressions repeated, separated by ",".
    std::string BuildMultiRowInsert(int rows) const;
    std::string BuildUpdate() const;
    std::string BuildUpsert() const;
    // "truncate table " / "delete from " + QualifiedTableName.
    std::string BuildTruncate() const;
    std::string BuildDelete() const;
    std::string QualifiedTableName() const;
    std::string QuoteName(const std::string& name) const;

    // Per column (index into the structure's FieldNames), after Prepare.
    int ColumnCount() const { return static_cast<int>(paramNames_.size()); }
    const std::string& ParamName(int column) const;
    const std::string& ValueExpression(int column) const;
    // True when the column's value expression is its bare parameter (not
    // wrapped in a function such as the text-to-date call).
    bool IsPlainParameter(int column) const;
    // The column's field type; ftUnknown when the structure has none.
    TFieldType FieldType(int column) const;
    // The column's database type text; "" when the structure has none.
    std::string DBTypeOf(int column) const;

    bool IsDateColumn(const std::string& name) const { return Contains(dateColumns_, name); }
    bool IsNumberColumn(const std::string& name) const { return Contains(numberColumns_, name); }
    bool IsLobColumn(const std::string& name) const { return Contains(lobColumns_, name); }
    bool HasLobColumns() const { return !lobColumns_.empty(); }
    bool HasBlobColumn() const { return hasBlobColumn_; }

    // The column's null text (a value that stands for NULL), if it has one.
    std::optional<std::string> NullMarkerOf(const std::string& name) const;
    // True when the column has a null text and value equals it, letter
    // case ignored.
    bool IsNullMarker(const std::string& name, const std::string& value) const;
    // Empty values and the placeholder dates (values/EmptyValues.h).
    bool IsEmptyDate(const std::string& value) const;
    // The date format a date column loads under (after Prepare): its own,
    // with the fraction element added where the source carries fractions;
    // for "detect per record" the one layout its values are rewritten in.
    const std::string& DateFormatOf(int column) const;
    // The value prepared for the database's text-to-date function under the
    // column's date format. For "detect per record" each value is read by
    // its own detected format; Error when none reads it.
    std::string ConvertDate(int column, const std::string& value) const;
    // The plain number text of a value ("." decimal point, no grouping).
    // The column's first value decides its number shape for every later
    // value (logged once per column). target is "DB" (bound) or "SQL"
    // (statement text); both give the same text. Raises what the number
    // parser raises.
    std::string ParseNumber(int column, std::string_view value, std::string_view target);

    // The statement with the column's parameter replaced by the value as an
    // SQL literal. Only whole parameter tokens outside quotes and comments
    // are replaced, so literals already in the text are never searched and
    // ":p_A_0" never hits ":p_A_0_0". A null date replaces the column's
    // whole date expression by null. Error for a number column whose value
    // is no number (it would otherwise be pasted into the text unchecked).
    virtual std::string FillValue(const std::string& statement, int column, const std::string& value);
    // The statement with the column's parameter replaced by null (a date
    // column's whole date expression).
    std::string FillNull(const std::string& statement, int column) const;

private:
    using NameSet = std::unordered_set<std::string>;  // lower-cased names
    static bool Contains(const NameSet& names, const std::string& name);

    void MakeParamNames();
    void ClassifyColumns();
    void MakeDateFormats();
    void MakeValueExpressions();
    std::string DateExpression(int column) const;
    std::string PlainExpression(int column) const;
    void CheckUpdateKey() const;
    std::string Literal(int column, const std::string& value, bool& wholeExpression);
    // The null that stands for a column's whole value expression.
    std::string NullExpression(int column) const;
    std::string NumberLiteral(int column, const std::string& value);
    std::string ReplaceParameter(const std::string& statement, int column, const std::string& literal,
                                 bool wholeExpression) const;
    const std::string& FieldNameAt(int column) const;
    // Raises what ParamName raises for a column it has no name for.
    void CheckColumn(int column) const;
    TFieldType SourceColumnType(int column) const;

    bool hasBlobColumn_ = false;
    bool upsert_ = false;  // the statement built last is the upsert
    std::vector<std::string> paramNames_;
    NameSet paramNameSet_;
    NameSet dateColumns_;
    NameSet numberColumns_;
    NameSet lobColumns_;
    std::vector<std::string> valueExpressions_;
    enum class DateRewrite { None, FitFraction, PadFraction, DetectedLayout };
    std::vector<std::string> dateFormats_;  // per column; "" for other columns
    std::vector<DateRewrite> dateRewrites_;
    std::vector<int> fractionDigits_;  // per column: the digits PadFraction gives a shorter fraction
    std::vector<TFieldType> sourceColumnTypes_;
    TNumberFormatParser numberParser_;
    std::vector<TNumberFormat> numberFormats_;
    NameSet sourceNumberColumns_;
    TDBTableStruct* tableStruct_ = nullptr;
    std::unique_ptr<TDBHelper> dbHelper_;
};

}  // namespace tabvane
