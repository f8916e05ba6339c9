/*
 * Writes records to a database one statement per record through a prepared, parameterized query.
 * BeginWork rolls back any leftover transaction, builds and prepares the statement, and starts a
 * transaction when the provider's helper uses them. It also keeps each column's parameter and a
 * ColumnShape that decides how SetValue converts the column's text. WriteRow executes and commits
 * every CommitCount records, and EndWork commits the rest. sinceCommit_, committed_ and lost_
 * count the records in the open transaction, those stored, and those lost when a commit or the
 * transaction failed.
 */
#include "engine/WriteExecutor.h"

#include "access/Connection.h"
#include "access/DatabaseError.h"
#include "access/Query.h"
#include "db/DBObjectFactory.h"
#include "engine/DataWriter.h"
#include "engine/SqlCreator.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "values/EmptyValues.h"
#include "values/NumberText.h"

#include <cstdint>
#include <optional>

namespace tabvane {
namespace {

// Nine digits always fit a 32-bit integer; longer whole numbers are bound as text.
constexpr std::size_t kLongestBoundInteger = 9;  // longer whole numbers bind as text
// Dates are logged only for the first 20 records written, for an error on one of them.
constexpr int kRecordsWithDateLog = 20;

Connection& ConnectionOf(const Query& query) {
    Connection* connection = query.GetConnection();
    if (!connection) throw Error("The writer's query has no connection.");
    return *connection;
}

bool IsSmallIntegerType(TFieldType type) {
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftWord ||
           type == TFieldType::ftAutoInc;
}

bool IsBoundNumberType(TFieldType type) {
    return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftBCD ||
           type == TFieldType::ftLargeint;
}

}  // namespace

// Only database errors that ended the work are named, tested in this order; any other error gives
// nullopt, so the caller treats it as a plain statement error.
std::optional<std::string> HowTheWorkWasLost(const std::exception& error) {
    const auto* databaseError = dynamic_cast<const DatabaseError*>(&error);
    if (!databaseError) return std::nullopt;
    if (databaseError->LostConnection()) return "The connection to the database was lost";
    if (databaseError->RolledBackTransaction()) return "The database rolled back the transaction";
    if (databaseError->TimedOut()) return "The statement was cancelled before it finished";
    return std::nullopt;
}

TDBWriteExecutor::~TDBWriteExecutor() = default;

Query& TDBWriteExecutor::GetQuery() const {
    if (!query_) throw Error("The write executor has no query.");
    return *query_;
}

TSqlCreator& TDBWriteExecutor::SqlCreator() const {
    if (!sqlCreator_) throw Error("The write executor has no statement builder.");
    return *sqlCreator_;
}

bool TDBWriteExecutor::IsHexColumn(int column) const {
    // A column beyond the list counts as not hexadecimal.
    return column >= 0 && static_cast<std::size_t>(column) < hexColumns_.size() &&
           hexColumns_[static_cast<std::size_t>(column)];
}

TOneByOneExecutor::TOneByOneExecutor() = default;

TOneByOneExecutor::~TOneByOneExecutor() = default;

void TOneByOneExecutor::SetQuery(Query& query) {
    TDBWriteExecutor::SetQuery(query);
    // The helper is chosen by the provider of the query's connection, so SetQuery raises when the
    // query has none.
    dbHelper_ = TDBObjectFactory::NewDBHelper(ConnectionOf(query).ProviderName());
}

bool TOneByOneExecutor::UsesTransactions() const { return dbHelper_ && dbHelper_->UseTransactions(); }

int TOneByOneExecutor::MostParameterMarkers() const {
    if (!dbHelper_) throw Error("The write executor has no query.");
    return dbHelper_->MostParameterMarkers();
}

void TOneByOneExecutor::BeginWork() {
    Query& query = GetQuery();
    Connection& connection = ConnectionOf(query);
    if (!dbHelper_) throw Error("The write executor has no query.");
    dateLog_.clear();
    // The commit interval is taken from the helper again at every BeginWork.
    CommitCount = dbHelper_->CommitInterval();
    // A missing option, or one that is not a boolean text, means no Unicode binding.
    useUnicode_ = ReadBooleanText(connection.Option("UseUnicode")).value_or(false);

    // A transaction left open by a work that ended early holds records
    // nobody reported as converted: it goes.
    if (UsesTransactions() && connection.InTransaction()) connection.Rollback();
    // The query may still be prepared from an earlier work, so it is unprepared before its text
    // changes.
    if (query.Prepared()) query.Unprepare();
    query.SetSql(SqlCreator().BuildStatement());
    try {
        // With LOB columns the statement stays unprepared, both here and in EndWork.
        if (!SqlCreator().HasLobColumns()) query.Prepare();
        if (UsesTransactions()) connection.StartTransaction();
        params_.clear();
        shapes_.clear();
        // params_ and shapes_ are indexed by column in FieldNames order; each parameter is found
        // by the name the builder gives that column.
        for (int i = 0; i < static_cast<int>(FieldNames().size()); ++i) {
            params_.push_back(&query.ParamByName(SqlCreator().ParamName(i)));
            shapes_.push_back(ShapeOf(i));
        }
    } catch (const std::exception& error) {
        // RaiseWithStatement always throws, so the counters below are reset only when the setup
        // succeeded.
        RaiseWithStatement(error.what());
    }
    sinceCommit_ = 0;
    committed_ = 0;
    lost_ = 0;
}

void TOneByOneExecutor::EndWork() {
    Query& query = GetQuery();
    Connection& connection = ConnectionOf(query);
    dateLog_.clear();
    if (UsesTransactions() && connection.InTransaction()) {
        try {
            connection.Commit();
        } catch (const std::exception& error) {
            const std::string message = error.what();
            // Every record since the last successful commit counts as lost. For example, 250
            // records written since the last commit give 250 lost.
            const int lost = sinceCommit_;
            sinceCommit_ = 0;
            lost_ += lost;
            try {
                // The rollback's own failure is dropped, so the commit's error is the one raised.
                if (connection.InTransaction()) connection.Rollback();
            } catch (const std::exception&) {
                // The commit's message says what went wrong.
            }
            throw Error(ContextMessage("The last commit failed: the " + std::to_string(lost) +
                                           " records written since the commit before it are not stored.",
                                       message));
        }
        // Records move from the open transaction to the stored count only after the commit
        // succeeds.
        committed_ += sinceCommit_;
        sinceCommit_ = 0;
    }
    if (!SqlCreator().HasLobColumns()) query.Unprepare();
}

void TOneByOneExecutor::Write(const SourceRecord&) { WriteRow(0); }

void TOneByOneExecutor::WriteRow(int lostWithIt) {
    Query& query = GetQuery();
    // Taken before executing. With CommitCount 100, the record with 99 written before it gives (99
    // + 1) % 100 == 0 and commits.
    const int recordNumber = WrittenCount();  // records written before this one
    try {
        query.Execute();
    } catch (const std::exception& error) {
        // An error that ended the transaction raises TransactionLostError, counting this record as
        // lost too. RaiseWorkLost always throws, so the date log below serves only other errors.
        if (const auto how = HowTheWorkWasLost(error)) RaiseWorkLost(error.what(), *how, lostWithIt + 1);
        if (recordNumber <= kRecordsWithDateLog && !dateLog_.empty()) {
            GetGlobalLogger().Error("In TUniDBWriter.Write, All Date: " + dateLog_);
        }
        dateLog_.clear();
        RaiseWithStatement(error.what());
    }
    dateLog_.clear();
    if (!UsesTransactions()) {
        ++committed_;  // each statement commits itself
        return;
    }
    ++sinceCommit_;
    // When CommitCount is 0 or less, nothing is committed here; EndWork commits the whole work.
    if (CommitCount > 0 && (recordNumber + 1) % CommitCount == 0) Commit();
}

void TOneByOneExecutor::Commit() {
    Connection& connection = ConnectionOf(GetQuery());
    try {
        connection.Commit();
        committed_ += sinceCommit_;
        sinceCommit_ = 0;
        // A new transaction starts right after the commit so that the next writes are inside one.
        // A failure in either step ends the work, with no extra record counted.
        connection.StartTransaction();
    } catch (const std::exception& error) {
        // A cause that HowTheWorkWasLost does not recognise is reported as "The commit failed".
        RaiseWorkLost(error.what(), HowTheWorkWasLost(error).value_or("The commit failed"), 0);
    }
}

void TOneByOneExecutor::RaiseWithStatement(const std::string& message) const {
    // The statement as the query holds it, with its closing line break.
    throw Error(StatementErrorText(GetQuery(), message));
}

void TOneByOneExecutor::RaiseWorkLost(const std::string& message, const std::string& how, int lostWithIt) {
    Connection& connection = ConnectionOf(GetQuery());
    // The records in the open transaction plus those the caller adds are lost. For example, 40
    // since the last commit plus the failing record gives 41.
    const int lost = sinceCommit_ + lostWithIt;
    sinceCommit_ = 0;
    lost_ += lost;
    dateLog_.clear();
    try {
        // The server ended the transaction already; ending it here too and
        // starting a new one leaves the connection as a work expects it.
        if (connection.InTransaction()) connection.Rollback();
        if (UsesTransactions()) connection.StartTransaction();
    } catch (const std::exception&) {
        // The connection itself failed; the message says why.
    }
    // TransactionLostError ends the item, rather than the plain Error that other failures raise.
    throw TransactionLostError(StatementErrorText(GetQuery(), message) + "\r\n" + how + ": the " +
                               std::to_string(lost) + " records since the last commit are lost, so the item ends here.");
}

TParam& TOneByOneExecutor::ParamOf(int column) const {
    // The column must have a parameter from BeginWork; otherwise the error names the column and
    // the statement's column count.
    if (column < 0 || static_cast<std::size_t>(column) >= params_.size()) {
        throw Error("TOneByOneExecutor.SetValue: column " + std::to_string(column) + " is not among the " +
                    std::to_string(params_.size()) + " columns of the statement.");
    }
    return *params_[static_cast<std::size_t>(column)];
}

TFieldType TOneByOneExecutor::NullTypeOf(int column, TFieldType type) const {
    // A date parameter that the statement hands to its text-to-date
    // function is text, also when it is NULL.
    const bool textDate = IsDateTimeType(type) && !SqlCreator().IsPlainParameter(column);
    return textDate ? TFieldType::ftString : type;
}

TOneByOneExecutor::ColumnShape TOneByOneExecutor::ShapeOf(int column) const {
    const TSqlCreator& creator = SqlCreator();
    ColumnShape shape;
    shape.type = creator.FieldType(column);
    shape.nullType = NullTypeOf(column, shape.type);
    const TFieldType type = shape.type;
    // Memo is tested first, so a type counted as both memo and blob binds as a text LOB. A type
    // that matches no test keeps the ColumnShape's default rule.
    if (IsMemoType(type)) {
        shape.rule = ValueRule::Memo;
    } else if (IsBlobType(type) || type == TFieldType::ftBytes) {
        shape.rule = ValueRule::Binary;
    } else if (IsSmallIntegerType(type) || IsBoundNumberType(type)) {
        shape.rule = ValueRule::Number;
    } else if (type == TFieldType::ftBoolean) {
        shape.rule = ValueRule::Flag;
    } else if (IsDateTimeType(type)) {
        shape.rule = ValueRule::Date;
    }
    // The builder's null marker for the column, if any; Convert binds NULL for a value that
    // matches it.
    shape.nullText = creator.NullMarkerOf(FieldNames().at(static_cast<std::size_t>(column)));
    return shape;
}

void TOneByOneExecutor::SetValue(int column, const std::string& text) {
    Convert(column, text, ParamOf(column).MutableValue());
}

void TOneByOneExecutor::SetNull(int column) { ConvertNull(column, ParamOf(column).MutableValue()); }

void TOneByOneExecutor::SetParam(int column, const ParamValue& value) { ParamOf(column).MutableValue() = value; }

void TOneByOneExecutor::ConvertNull(int column, ParamValue& into) const {
    into.SetNull(shapes_.at(static_cast<std::size_t>(column)).nullType);
}

void TOneByOneExecutor::Convert(int column, const std::string& text, ParamValue& into) {
    const auto index = static_cast<std::size_t>(column);
    try {
        const ColumnShape& shape = shapes_.at(index);
        const TFieldType type = shape.type;
        // Either kind of NULL binds the column's null type, which is text for a date handed to a
        // conversion function.
        if (IsNullText(text) || (shape.nullText && SameText(text, *shape.nullText))) {
            into.SetNull(shape.nullType);
            return;
        }
        switch (shape.rule) {
            case ValueRule::Memo:
                if (useUnicode_) {
                    // With Unicode on, an Oracle CLOB is bound as a wide memo; other memo types
                    // keep their own type.
                    into = ParamValue::TextLob(text, type == TFieldType::ftOraClob ? TFieldType::ftWideMemo : type,
                                               true);
                } else {
                    into = ParamValue::TextLob(text, type, false);
                }
                return;
            case ValueRule::Binary: ConvertBinary(into, type, column, text); return;
            case ValueRule::Number: ConvertNumber(into, type, column, text); return;
            case ValueRule::Flag:
                // Empty text and "N/A" bind NULL. Any other text that ReadBooleanText cannot read
                // binds false.
                if (!text.empty() && !SameText(text, "N/A")) {
                    into.SetBool(ReadBooleanText(text).value_or(false));
                } else {
                    into.SetNull(type);
                }
                return;
            case ValueRule::Date: ConvertDate(into, shape, column, text); return;
            case ValueRule::Text: break;
        }
        if (useUnicode_) {
            into.SetWideString(text);
        } else {
            into.SetString(text);
        }
    } catch (const std::exception& error) {
        // Every conversion error is raised again with the column's name on its first line.
        throw Error("TOneByOneExecutor.SetValue " + FieldNames().at(index) + "\r\n" + error.what());
    }
}

void TOneByOneExecutor::ConvertDate(ParamValue& into, const ColumnShape& shape, int column, const std::string& text) {
    const std::string_view trimmed = TrimmedView(text);
    // The log goes only with errors of the first records written (WriteRow);
    // the count written never falls, so after those it is not kept.
    if (WrittenCount() <= kRecordsWithDateLog) {
        dateLog_.append(FieldNames()[static_cast<std::size_t>(column)]).append("=>\"").append(trimmed).append("\"    ");
    }
    // An empty date binds the null shape's type, which is text when the statement converts the
    // date itself.
    if (IsEmptyDate(trimmed)) {
        into.SetNull(shape.nullType);
    } else if (trimmed.size() == text.size()) {
        into.SetString(SqlCreator().ConvertDate(column, text));
    } else {
        into.SetString(SqlCreator().ConvertDate(column, std::string(trimmed)));
    }
}

void TOneByOneExecutor::ConvertBinary(ParamValue& into, TFieldType type, int column, const std::string& text) {
    // Binary source columns arrive as hexadecimal text; the column takes
    // their bytes. Other texts are stored as the bytes they are.
    std::string bytes = IsHexColumn(column) ? HexToBytes(text) : text;
    // Short binary types bind as plain bytes; other types bind as a binary LOB of the column's
    // type.
    if (type == TFieldType::ftBytes || type == TFieldType::ftVarBytes) {
        into = ParamValue::Binary(std::move(bytes));
    } else {
        into = ParamValue::BinaryLob(std::move(bytes), type);
    }
}

void TOneByOneExecutor::ConvertNumber(ParamValue& into, TFieldType type, int column, std::string_view text) {
    const std::string_view value = TrimmedView(text);
    if (IsEmptyValue(value)) {
        into.SetNull(type);
        return;
    }
    // When the value contains "(", only TextBetween of "(" and ")" is parsed, not the whole value.
    const std::string number =
        value.find('(') != std::string_view::npos
            ? SqlCreator().ParseNumber(column, TextBetween(std::string(value), "(", ")"), "DB")
            : SqlCreator().ParseNumber(column, value, "DB");
    if (IsSmallIntegerType(type)) {
        // A text of no more bytes has no more characters.
        if (number.size() > kLongestBoundInteger && Utf8Length(number) > kLongestBoundInteger) {
            into.SetString(number);
            return;
        }
        const auto integer = ReadWholeNumber<std::int32_t>(number);
        // A text that ReadWholeNumber cannot read as a 32-bit integer raises, naming the value.
        if (!integer) throw Error("'" + number + "' is not a valid integer value");
        into.SetInteger(*integer);
    } else if (type == TFieldType::ftFloat) {
        const auto real = ReadPlainDouble(number);
        if (!real) throw Error("'" + number + "' is not a valid floating point value");
        into.SetFloat(*real);
    } else if (const auto whole = type == TFieldType::ftLargeint ? ReadWholeNumber<std::int64_t>(number) : std::nullopt) {
        into.SetLargeInt(*whole);
    } else {
        // Decimals, currency and 64-bit integers with a fraction go as exact
        // decimal text: a double would lose their digits.
        if (!IsPlainNumber(number)) throw Error("'" + number + "' is not a valid number");
        into.SetDecimal(number);
    }
}

std::string StatementErrorText(const Query& query, const std::string& message) {
    // The statement comes first, then one blank line, then the message.
    return query.Sql() + "\r\n" + "\r\n" + message;
}

}  // namespace tabvane
