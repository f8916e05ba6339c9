/*
 * Builds, from a borrowed destination table structure, the parameterised statement that loads one
 * record and the literal SQL text of a record. SetTableStruct must come first: it picks the
 * dialect helper that supplies every quoted name, parameter expression and literal spelling.
 * Prepare (run by BuildStatement) derives, in order, the parameter names, the column classes, the
 * date formats and the value expressions. Each is kept as a vector indexed by the column's
 * position in FieldNames. The statement builders join those expressions, and FillValue and
 * FillNull later turn one column's parameter in such a statement into a literal, so they need the
 * expressions of the same Prepare.
 */
#include "engine/SqlCreator.h"

#include "access/SqlScanner.h"
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "schema/TableStruct.h"
#include "values/DateFormatCatalog.h"
#include "values/EmptyValues.h"
#include "values/NumberText.h"

#include <cstdio>

namespace tabvane {
namespace {

// The most characters (code points) of "p_" plus the cleaned column name; with "_0" appended, a
// first parameter name has at most 30 characters.
constexpr std::size_t kParamNameLength = 28;  // before the "_0" ending
// A renamed parameter keeps this many leading characters before its "_" and counter, so the
// suffixes "_001" to "_999" keep it at 30 characters as well.
constexpr std::size_t kCollisionHeadLength = 26;

// The first count characters (code points) of UTF-8 text.
std::string Utf8Prefix(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte starts a character unless it is a UTF-8 continuation byte (10xxxxxx), so a
        // multi-byte character is never split.
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Stops at the start of character number count+1: for "abc" and count 2, the third start
        // is at byte 2, giving "ab". Text with no more than count characters comes back whole.
        if (starts && characters++ == count) return text.substr(0, i);
    }
    return text;
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A column name as the body of a parameter name. Blanks, punctuation and
// quotes become "_" and line breaks go, so that ":" + "p_" + the result is
// one token for the named-parameter scanner (letters, digits, "_" and
// non-ASCII characters); the part after a "/" is dropped.
std::string CleanColumnName(const std::string& name) {
    std::string cleaned;
    for (char c : name) {
        if (c == '\r' || c == '\n') continue;
        // Bytes from 0x80 up, which are all the bytes of a non-ASCII UTF-8 character, are kept as
        // they are, so such characters pass through whole.
        const bool keep = c == '/' || c == '_' || IsAsciiLetterOrDigit(c) || static_cast<unsigned char>(c) >= 0x80;
        cleaned += keep ? c : '_';
    }
    // Example: "Order Date/Time" becomes "Order_Date/Time" in the loop and "Order_Date" here; a
    // name starting with "/" gives "" and so the parameter name "p__0".
    const std::size_t slash = cleaned.find('/');
    return slash == std::string::npos ? cleaned : cleaned.substr(0, slash);
}

// "_" + n with at least three digits.
std::string CollisionSuffix(long n) {
    char text[32];
    // %03ld pads to three digits but does not cut: 7 gives "_007" and 1234 gives "_1234".
    std::snprintf(text, sizeof text, "_%03ld", n);
    return text;
}

// The next free variant of a parameter name that is taken: its first 26
// characters, "_" and a counter one past the counter it already ends with.
std::string NextParamName(const std::string& name) {
    // The head is cut by characters, not bytes, so a name of non-ASCII letters keeps whole
    // characters.
    const std::string head = Utf8Prefix(name, kCollisionHeadLength);
    long n = 1;
    const std::string rest = name.substr(head.size());
    // Only a rest made of "_" followed by an unsigned whole number counts as a counter; a sign, a
    // bare "_" or other text restarts the counter at 1.
    if (!rest.empty() && rest.front() == '_') {
        if (const auto counter = ReadWholeNumber<long>(rest.substr(1));
            counter && rest.size() > 1 && rest[1] != '+' && rest[1] != '-') {
            n = *counter + 1;
        }
    }
    // Example: a 30-character name whose last four characters are "_001" gives its first 26
    // characters plus "_002". A name of 26 characters or fewer has an empty rest, so "p_id_0"
    // becomes "p_id_0_001".
    return head + CollisionSuffix(n);
}

// CR and LF each become one blank, so "a\r\nb" becomes "a  b" and the value stays on one line of
// the statement.
std::string LinesFlattened(const std::string& text) { return ReplaceAll(ReplaceAll(text, "\r", " "), "\n", " "); }

}  // namespace

TSqlCreator::TSqlCreator() = default;

TSqlCreator::~TSqlCreator() = default;

// Every NameSet holds lower-cased names, so the probe is lower-cased too.
bool TSqlCreator::Contains(const NameSet& names, const std::string& name) {
    return names.count(LowerCase(name)) != 0;
}

void TSqlCreator::SetTableStruct(TDBTableStruct& tableStruct) {
    tableStruct_ = &tableStruct;
    // The old helper is released before the factory runs, so if the factory throws, the builder is
    // left with no helper and DBHelper raises.
    dbHelper_.reset();
    dbHelper_ = TDBObjectFactory::NewDBHelper(tableStruct.DBType());
}

TDBTableStruct& TSqlCreator::TableStruct() const {
    // Every method that reads the structure goes through here, so use before SetTableStruct raises
    // an Error rather than dereferencing null.
    if (!tableStruct_) throw Error("TSqlCreator has no table structure.");
    return *tableStruct_;
}

TDBHelper& TSqlCreator::DBHelper() const {
    if (!dbHelper_) throw Error("TSqlCreator has no table structure.");
    return *dbHelper_;
}

void TSqlCreator::TakeSourceSample(const SampleRows& samples) {
    // ClassifyColumns, run by Prepare, clears and rebuilds dateColumns_; it reads the same date
    // names again only when the structure has no field types.
    TableStruct().ReadSourceSampleForToFile(samples);
    dateColumns_.clear();
    for (const std::string& name : TableStruct().DateFormats.Names()) dateColumns_.insert(LowerCase(name));
}

void TSqlCreator::SetSourceFieldTypes(const std::map<std::string, TFieldType>& fieldTypes) {
    // The set is replaced, not merged: only the numeric types of the last map count, keyed
    // lower-case.
    sourceNumberColumns_.clear();
    for (const auto& [name, type] : fieldTypes) {
        if (IsNumberType(type)) sourceNumberColumns_.insert(LowerCase(name));
    }
}

void TSqlCreator::Prepare() {
    // The order matters. ColumnCount is the size of paramNames_, so the names come first.
    // MakeDateFormats asks IsDateColumn, so the classes come before it. The value expressions read
    // both the classes and the date formats, so they come last.
    TableStruct().DateFormatParser().ClearCaches();
    MakeParamNames();
    ClassifyColumns();
    // Every column's number shape is forgotten, so ParseNumber detects it again from the next
    // value it sees.
    numberFormats_.assign(paramNames_.size(), TNumberFormat::nfUndefined);
    MakeDateFormats();
    MakeValueExpressions();
}

void TSqlCreator::MakeParamNames() {
    paramNames_.clear();
    paramNameSet_.clear();
    for (const std::string& field : TableStruct().FieldNames) {
        // Example: "Customer Id" gives "p_Customer_Id_0". Names are unique regardless of letter
        // case because the set holds lower-cased names; a taken name is renamed by NextParamName
        // until it is free.
        std::string name = Utf8Prefix("p_" + CleanColumnName(field), kParamNameLength) + "_0";
        while (paramNameSet_.count(LowerCase(name)) != 0) name = NextParamName(name);
        paramNameSet_.insert(LowerCase(name));
        paramNames_.push_back(name);
    }
}

void TSqlCreator::ClassifyColumns() {
    const TDBTableStruct& table = TableStruct();
    dateColumns_.clear();
    numberColumns_.clear();
    lobColumns_.clear();
    hasBlobColumn_ = false;
    // With no destination field types, the classes come from the structure's date formats and from
    // a number list. The source's numeric columns win over the structure's NumberFields when any
    // were set. No column is a LOB in this case.
    if (table.FieldTypes.empty()) {
        for (const std::string& name : table.DateFormats.Names()) dateColumns_.insert(LowerCase(name));
        if (!sourceNumberColumns_.empty()) {
            numberColumns_ = sourceNumberColumns_;
        } else {
            for (const std::string& name : table.NumberFields) numberColumns_.insert(LowerCase(name));
        }
        return;
    }
    // Each column falls into at most one class, checked in the order date, number, LOB; a column
    // of any other type is in none and gets a plain expression.
    for (int i = 0; i < ColumnCount(); ++i) {
        const std::string name = LowerCase(FieldNameAt(i));
        const TFieldType type = FieldType(i);
        if (IsDateTimeType(type)) {
            dateColumns_.insert(name);
        } else if (IsNumberType(type)) {
            numberColumns_.insert(name);
        } else if (IsLobType(type)) {
            lobColumns_.insert(name);
            if (IsBlobType(type)) hasBlobColumn_ = true;
        }
    }
}

namespace {

// The digits of the second's fraction a format ends with after its seconds
// ("hh24:mi:ss.fff" gives 3, "HH24:MI:SS.FF6" 6); 0 for any other format.
int FractionDigitsAfterSeconds(const std::string& format) {
    const std::string lower = LowerCase(format);
    const std::size_t point = lower.rfind('.');
    // The fraction must follow ":ss" directly; a format with no point, or whose last point is
    // elsewhere, gives 0.
    if (point == std::string::npos || point < 3 || lower.compare(point - 3, 3, ":ss") != 0) return 0;
    const std::string fraction = lower.substr(point + 1);
    // When the fraction is spelt as f's, the count of f's is the digit count: ".fff" gives 3.
    if (!fraction.empty() && fraction.find_first_not_of('f') == std::string::npos) {
        return static_cast<int>(fraction.size());
    }
    if (fraction.size() > 2 && fraction.compare(0, 2, "ff") == 0) {
        const std::string digits = fraction.substr(2);
        // When the fraction is spelt as "ff" plus a one- or two-digit number, "ff6" gives 6 and
        // "ff12" gives 12; "ffx" and "ff123" give 0.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
            return std::stoi(digits);
        }
    }
    return 0;
}

}  // namespace

void TSqlCreator::MakeDateFormats() {
    // Every column gets an entry, so these vectors line up with paramNames_; a non-date column
    // keeps "", None and 0.
    dateFormats_.assign(paramNames_.size(), std::string());
    dateRewrites_.assign(paramNames_.size(), DateRewrite::None);
    fractionDigits_.assign(paramNames_.size(), 0);
    for (int i = 0; i < ColumnCount(); ++i) {
        const std::string& name = FieldNameAt(i);
        if (!IsDateColumn(name)) continue;
        const auto column = static_cast<std::size_t>(i);
        std::string format = TableStruct().DateFormats.Value(name);
        const std::string trimmed = Trim(format);
        const TFieldType source = SourceColumnType(i);
        // Checked on the trimmed text, letter case ignored; ConvertDate then rewrites the column's
        // values into one layout.
        if (SameText(trimmed, kDetectPerRecordFormat)) {
            format = kDetectedValueLayout;
            dateRewrites_[column] = DateRewrite::DetectedLayout;
        } else if (IsDateTimeType(source) && source != TFieldType::ftDate && EndsWith(LowerCase(trimmed), ":ss")) {
            // The seconds end the format: the source's fractions follow
            // them, spelt as the rest of the format is (a database's
            // spelling is upper-case).
            const bool databaseSpelling = trimmed.back() == 'S';
            TDateFormatParser& parser = TableStruct().DateFormatParser();
            format = trimmed + (databaseSpelling ? parser.ConvertFormatName(kLoadedFractionFormat)
                                                 : std::string(kLoadedFractionFormat));
            dateRewrites_[column] = DateRewrite::FitFraction;
        } else if (const int digits = FractionDigitsAfterSeconds(trimmed); IsDateTimeType(source) && digits > 0) {
            // A format with a fraction (one detected from values that have
            // one): a typed source leaves out a zero fraction, which the
            // format still asks for, so a shorter fraction is padded.
            fractionDigits_[column] = digits;
            dateRewrites_[column] = DateRewrite::PadFraction;
        }
        // In the PadFraction and None cases, the format is stored as the structure gives it,
        // untrimmed.
        dateFormats_[column] = format;
    }
}

void TSqlCreator::CheckColumn(int column) const {
    // Runs for every value: the usual case costs two comparisons, the
    // others raise ParamName's errors.
    const auto index = static_cast<std::size_t>(column);
    if (column >= 0 && index < paramNames_.size() && paramNames_.size() == TableStruct().FieldNames.size()) return;
    ParamName(column);
}

const std::string& TSqlCreator::DateFormatOf(int column) const {
    CheckColumn(column);
    // dateFormats_ is filled only by MakeDateFormats, so a format is available only after Prepare.
    return dateFormats_.at(static_cast<std::size_t>(column));
}

void TSqlCreator::MakeValueExpressions() {
    valueExpressions_.clear();
    for (int i = 0; i < ColumnCount(); ++i) {
        const std::string& name = FieldNameAt(i);
        if (IsLobColumn(name)) {
            const std::string type = DBTypeOf(i);
            // A LOB column with no database type text keeps its bare parameter; otherwise the
            // helper wraps the parameter by its type.
            valueExpressions_.push_back(type.empty() ? ":" + ParamName(i)
                                                     : DBHelper().GetLobParamExpression(ParamName(i), type));
        } else if (IsDateColumn(name)) {
            valueExpressions_.push_back(DateExpression(i));
        } else {
            valueExpressions_.push_back(PlainExpression(i));
        }
    }
}

std::string TSqlCreator::PlainExpression(int column) const {
    const std::string type = DBTypeOf(column);
    // With no database type text, the expression is the bare ":" plus parameter name, the form
    // IsPlainParameter recognises.
    return type.empty() ? ":" + ParamName(column) : DBHelper().GetParamExpression(ParamName(column), type);
}

std::string TSqlCreator::DateExpression(int column) const {
    // Dialects that read date text without a conversion function get the plain expression.
    if (!DBHelper().NeedsStringToDateFunction()) return PlainExpression(column);
    TDBTableStruct& table = TableStruct();
    // Without field types, a date column is converted as a date-time.
    const TFieldType type = table.FieldTypes.empty() ? TFieldType::ftDateTime : FieldType(column);
    const std::string format = table.DateFormatParser().GetDBDateFormat(DateFormatOf(column));
    // A blank database format, or "auto detect", leaves the value to the database as a plain
    // expression.
    if (Trim(format).empty() || LowerCase(format) == "auto detect") return PlainExpression(column);
    const std::size_t placeholder = format.find("ParamName");
    if (placeholder == std::string::npos) {
        // The format is text inside the statement: its quotes are doubled.
        return DBHelper().GetStringToDateCall(ParamName(column), format, type);
    }
    // The format holds the whole call with the 9-character placeholder "ParamName":
    // "to_date(ParamName,'YYYY')" for parameter p_d_0 becomes "to_date(:p_d_0,'YYYY')".
    return format.substr(0, placeholder) + ":" + ParamName(column) + format.substr(placeholder + 9);
}

std::string TSqlCreator::BuildStatement() {
    Prepare();
    const std::string loadType = LowerCase(TableStruct().LoadType);
    // Set before any builder runs, because NullExpression reads it later, when records are filled.
    upsert_ = loadType == "upsert";
    if (loadType == "update") {
        CheckUpdateKey();
        return BuildUpdate();
    }
    if (loadType == "upsert") {
        CheckUpdateKey();
        return BuildUpsert();
    }
    // Any load type other than update and upsert, an empty one included, builds an insert.
    return BuildInsert();
}

void TSqlCreator::CheckUpdateKey() const {
    const TDBTableStruct& table = TableStruct();
    // A key found among the loaded columns passes; an empty key, or one that is not loaded, raises
    // an Error that names the table and lists the loaded columns.
    if (IndexOfName(table.FieldNames, table.UpdateKey) >= 0) return;
    const std::string problem = table.UpdateKey.empty()
                                    ? std::string("no update key is given")
                                    : "the update key \"" + table.UpdateKey + "\" is not one of the loaded columns (" +
                                          JoinText(table.FieldNames, ", ") + ")";
    throw Error("Load type " + table.LoadType + " into " + QualifiedTableName() + ": " + problem +
                ". Without a key among the loaded columns every row of the table would be changed: choose one "
                "loaded column as the update key.");
}

std::string TSqlCreator::BuildInsert() const { return BuildMultiRowInsert(1); }

std::string TSqlCreator::BuildMultiRowInsert(int rows) const {
    const std::string row = "(" + JoinText(valueExpressions_, ",") + ")";
    std::string values;
    // Reserves room for every row and its separating comma, so the loop appends without regrowing.
    values.reserve(static_cast<std::size_t>(std::max(rows, 1)) * (row.size() + 1));
    // Rows below one are treated as one. Every row repeats the same parameter names: for the
    // expressions ":p_a_0" and ":p_b_0" and rows 2, the values are
    // "(:p_a_0,:p_b_0),(:p_a_0,:p_b_0)".
    for (int r = 0; r < std::max(rows, 1); ++r) values += (r ? "," : "") + row;
    return "insert into " + QualifiedTableName() + " (" + DBHelper().QuoteNames(TableStruct().FieldNames) + ") " +
           "\r\n" + "  values " + values + " ";
}

std::string TSqlCreator::BuildUpdate() const {
    const TDBTableStruct& table = TableStruct();
    std::string setList;
    std::string condition;
    for (int i = 0; i < ColumnCount(); ++i) {
        const std::string& name = FieldNameAt(i);
        const std::string assignment = QuoteName(name) + "=" + ValueExpression(i);
        // The key column supplies the where condition and every other column a set assignment:
        // with columns id and name and key id, the result is update T set name=:p_name_0, then a
        // line break, then where id=:p_id_0, with the names quoted by the helper.
        if (SameText(name, table.UpdateKey)) {
            condition = "where " + assignment + " ";
        } else {
            setList += assignment + ",";
        }
    }
    // Drops the comma after the last assignment; when the key is the only column, the set list
    // stays empty.
    if (EndsWith(setList, ",")) setList.pop_back();
    return "update " + QualifiedTableName() + " set " + setList + "\r\n" + condition;
}

std::string TSqlCreator::BuildUpsert() const {
    const TDBTableStruct& table = TableStruct();
    // The source row of an upsert types its bare parameters itself; a
    // text-to-date call has its type already.
    std::vector<std::string> values;
    for (int i = 0; i < ColumnCount(); ++i) {
        // Expressions that are already wrapped, such as a text-to-date call, go in unchanged.
        values.push_back(IsPlainParameter(i) ? DBHelper().GetUpsertSourceValue(ValueExpression(i), DBTypeOf(i))
                                             : ValueExpression(i));
    }
    // The dialect helper assembles the whole upsert from the values, the column names and the key.
    return DBHelper().GetUpsertSql(table.SchemaName, table.TableName, values, table.FieldNames, table.UpdateKey);
}

std::string TSqlCreator::BuildTruncate() const { return "truncate table " + QualifiedTableName(); }

std::string TSqlCreator::BuildDelete() const { return "delete from " + QualifiedTableName(); }

std::string TSqlCreator::QualifiedTableName() const {
    return DBHelper().QualifiedName(TableStruct().SchemaName, TableStruct().TableName);
}

std::string TSqlCreator::QuoteName(const std::string& name) const { return DBHelper().QuoteName(name); }

const std::string& TSqlCreator::FieldNameAt(int column) const {
    const std::vector<std::string>& names = TableStruct().FieldNames;
    // Raises with the column number, the column count and the table name for any index outside
    // FieldNames, negative ones included.
    if (column < 0 || static_cast<std::size_t>(column) >= names.size()) {
        throw Error("Column " + std::to_string(column) + " is not among the " + std::to_string(names.size()) +
                    " columns of " + QualifiedTableName() + ".");
    }
    return names[static_cast<std::size_t>(column)];
}

const std::string& TSqlCreator::ParamName(int column) const {
    // Checks the index against FieldNames first, so an index out of range gives that error rather
    // than "not prepared".
    FieldNameAt(column);
    if (static_cast<std::size_t>(column) >= paramNames_.size()) {
        throw Error("TSqlCreator: the statement of " + QualifiedTableName() + " is not prepared.");
    }
    return paramNames_[static_cast<std::size_t>(column)];
}

const std::string& TSqlCreator::ValueExpression(int column) const {
    ParamName(column);
    // at() still bounds the index if valueExpressions_ is shorter than paramNames_.
    return valueExpressions_.at(static_cast<std::size_t>(column));
}

TFieldType TSqlCreator::SourceColumnType(int column) const {
    const auto index = static_cast<std::size_t>(column);
    // A negative column becomes a huge index after the cast, so it too gives ftUnknown; so do
    // positions past the list given to SetSourceColumnTypes.
    return index < sourceColumnTypes_.size() ? sourceColumnTypes_[index] : TFieldType::ftUnknown;
}

// A plain text comparison: an expression that is exactly ":" plus the parameter name counts as
// plain.
bool TSqlCreator::IsPlainParameter(int column) const { return ValueExpression(column) == ":" + ParamName(column); }

TFieldType TSqlCreator::FieldType(int column) const {
    const auto& types = TableStruct().FieldTypes;
    const auto found = types.find(FieldNameAt(column));
    // Looked up by the column's name, not by its position.
    return found == types.end() ? TFieldType::ftUnknown : found->second;
}

std::string TSqlCreator::DBTypeOf(int column) const { return TableStruct().FieldDBTypes.Value(FieldNameAt(column)); }

std::optional<std::string> TSqlCreator::NullMarkerOf(const std::string& name) const {
    const NameValueList& nullValues = TableStruct().NullValues;
    // Has is checked first, so a column without an entry yields nullopt rather than whatever Value
    // returns for it.
    if (!nullValues.Has(name)) return std::nullopt;
    return nullValues.Value(name);
}

bool TSqlCreator::IsNullMarker(const std::string& name, const std::string& value) const {
    const std::optional<std::string> marker = NullMarkerOf(name);
    return marker && SameText(value, *marker);
}

bool TSqlCreator::IsEmptyDate(const std::string& value) const { return tabvane::IsEmptyDate(value); }

std::string TSqlCreator::ConvertDate(int column, const std::string& value) const {
    TDateFormatParser& parser = TableStruct().DateFormatParser();
    // The rewrite chosen by MakeDateFormats decides how a value is turned into text for the
    // column's format; at() raises if Prepare has not run.
    switch (dateRewrites_.at(static_cast<std::size_t>(column))) {
        case DateRewrite::DetectedLayout: return parser.RewriteInDetectedLayout(value);
        case DateRewrite::FitFraction:
            // The source's fraction is fitted to kLoadedFractionDigits, matching the fraction
            // element that MakeDateFormats appended.
            return FitSecondFraction(parser.ConvertDateValue(value, DateFormatOf(column)), kLoadedFractionDigits);
        case DateRewrite::PadFraction: {
            // Padded, never cut: a longer fraction than the format's is
            // refused by the database rather than lost here.
            const std::string converted = parser.ConvertDateValue(value, DateFormatOf(column));
            const std::string fitted =
                FitSecondFraction(converted, fractionDigits_.at(static_cast<std::size_t>(column)));
            // The longer text wins: when the fitted text is shorter than the converted one, the
            // converted text is kept.
            return fitted.size() >= converted.size() ? fitted : converted;
        }
        case DateRewrite::None: break;
    }
    // With no rewrite, the value is converted under the column's format as stored.
    return parser.ConvertDateValue(value, DateFormatOf(column));
}

std::string TSqlCreator::ParseNumber(int column, std::string_view value, std::string_view target) {
    CheckColumn(column);
    // A reference into numberFormats_, so the shape detected below is stored for the column.
    TNumberFormat& format = numberFormats_.at(static_cast<std::size_t>(column));
    if (format == TNumberFormat::nfUndefined) {
        // The shape detected from the first value is used for every later value of the column
        // until the next Prepare.
        format = numberParser_.DetectNumberFormat(value);
        GetGlobalLogger().Debug("In TSqlCreator.ParseNumber, " + FieldNameAt(column) + " => " +
                                NumberFormatName(format));
    }
    return numberParser_.ConvertNumber(value, format, target);
}

std::string TSqlCreator::FillValue(const std::string& statement, int column, const std::string& value) {
    bool wholeExpression = false;
    // Literal sets wholeExpression when its text must replace the column's whole value expression
    // rather than the parameter alone.
    const std::string literal = Literal(column, value, wholeExpression);
    return ReplaceParameter(statement, column, literal, wholeExpression);
}

std::string TSqlCreator::Literal(int column, const std::string& value, bool& wholeExpression) {
    const std::string& name = FieldNameAt(column);
    const bool nullMarker = IsNullMarker(name, value);
    // A value equal to the column's null text becomes "null"; the branches below also treat the
    // text "null" itself as NULL.
    const std::string v = nullMarker ? "null" : value;
    if (const TFieldType type = FieldType(column); IsBlobType(type) || type == TFieldType::ftBytes) {
        // Binary columns take bytes: a binary source's hexadecimal text is
        // decoded, any other text stands for its own bytes.
        if (v == "null") return "null";
        const TFieldType source = SourceColumnType(column);
        const bool hex = source == TFieldType::ftBytes || source == TFieldType::ftVarBytes;
        return DBHelper().GetBinaryLiteral(hex ? HexToBytes(v) : v);
    }
    if (IsDateColumn(name)) {
        // "'&" becomes "&" and line breaks become blanks, then the helper escapes the text; the
        // comparisons below use its trimmed, lower-cased form.
        const std::string escaped = DBHelper().EscapeString(LinesFlattened(ReplaceAll(v, "'&", "&")));
        const std::string r = LowerCase(Trim(escaped));
        // An empty or placeholder date replaces the whole date expression, so no text-to-date call
        // is left around a null.
        if (IsEmptyDate(r)) {
            wholeExpression = true;
            return NullExpression(column);
        }
        // Any text other than the dialect's date keyword is converted and quoted. The keyword is
        // written bare in place of the whole expression, so it does not pass through the
        // text-to-date call.
        if (r != DBHelper().GetDateKeyword()) return "'" + ConvertDate(column, escaped) + "'";
        wholeExpression = true;
        return r;
    }
    if (FieldType(column) == TFieldType::ftBoolean) {
        // The column's null text stands for NULL here as in every column.
        if (value.empty() || nullMarker) return "null";
        const std::string number = ParseNumber(column, value, "SQL");
        // For Postgres, the parsed number must read as a boolean and is written as True or False;
        // any other database takes it as a whole integer.
        if (ContainsText(TableStruct().DBType(), "postgres")) {
            const std::optional<bool> flag = ReadBooleanText(number);
            if (!flag) throw Error("'" + number + "' is not a valid boolean value");
            return *flag ? "True" : "False";
        }
        const auto whole = ReadWholeNumber<long long>(number);
        if (!whole) throw Error("'" + number + "' is not a valid integer value");
        return std::to_string(*whole);
    }
    if (IsNumberColumn(name)) return NumberLiteral(column, v);
    // Other columns become quoted text with "'&" made "&"; unlike dates and numbers, their line
    // breaks are kept.
    if (v != "null") return "'" + DBHelper().EscapeString(ReplaceAll(v, "'&", "&")) + "'";
    return "null";
}

std::string TSqlCreator::FillNull(const std::string& statement, int column) const {
    const bool date = IsDateColumn(FieldNameAt(column));
    // Only a date column replaces its whole value expression, so a text-to-date call around the
    // parameter goes with it.
    return ReplaceParameter(statement, column, date ? NullExpression(column) : "null", date);
}

std::string TSqlCreator::NullExpression(int column) const {
    // In an upsert's source row a bare null has no type either.
    return upsert_ ? DBHelper().GetUpsertSourceValue("null", DBTypeOf(column)) : "null";
}

std::string TSqlCreator::NumberLiteral(int column, const std::string& value) {
    std::string v = LinesFlattened(ReplaceAll(value, "'&", "&"));
    const std::string r = LowerCase(Trim(v));
    // A value in brackets keeps only the text between them: "(12.5)" gives "12.5"; the text is
    // taken from the lower-cased copy.
    if (r.find('(') != std::string::npos) v = TextBetween(r, "(", ")");
    // These words, the blank value and the dash forms all load as NULL.
    if (r == "null" || r == "n/a" || r == "na" || r == "nan") return "null";
    if (r.empty() || r == "-" || r == "--") return "null";
    const std::string number = ParseNumber(column, v, "SQL");
    // Written into the statement unquoted: anything but a number would
    // change the statement itself.
    if (!IsPlainNumber(number)) throw Error("'" + v + "' is not a valid number.");
    return number;
}

std::string TSqlCreator::ReplaceParameter(const std::string& statement, int column, const std::string& literal,
                                          bool wholeExpression) const {
    const std::string& param = ParamName(column);
    // Where the parameter sits inside the column's value expression, for
    // replacing the whole expression.
    const std::string& expression = ValueExpression(column);
    // offset is where the parameter starts in the expression; for "to_date(:p_d_0,'YYYY')" it is
    // 8. It stays npos when the expression lacks the parameter, and then only the parameter itself
    // is replaced.
    std::size_t offset = std::string::npos;
    for (const NamedParameterToken& token : FindNamedParameters(expression)) {
        if (token.name == param) {
            offset = token.begin;
            break;
        }
    }
    std::string result;
    std::size_t copied = 0;
    for (const NamedParameterToken& token : FindNamedParameters(statement)) {
        if (token.name != param) continue;
        std::size_t begin = token.begin;
        std::size_t end = token.end;
        // The token is widened to the whole expression only where the expression's text really
        // starts offset characters before it; the check token.begin >= offset keeps the
        // subtraction from wrapping around.
        if (wholeExpression && offset != std::string::npos && token.begin >= offset &&
            statement.compare(token.begin - offset, expression.size(), expression) == 0) {
            begin = token.begin - offset;
            end = begin + expression.size();
        }
        // A token inside a span that was already replaced, as in an expression naming its
        // parameter twice, is skipped.
        if (begin < copied) continue;
        result.append(statement, copied, begin - copied);
        result += literal;
        copied = end;
    }
    // Appends the text after the last replaced span; a statement with no matching token comes back
    // unchanged.
    result.append(statement, copied);
    return result;
}

}  // namespace tabvane
