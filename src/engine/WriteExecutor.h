#pragma once

#include "access/FieldType.h"
#include "db/DBHelper.h"
#include "engine/SourceRecord.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

class Query;
class TParam;
class TSqlCreator;
struct ParamValue;

// Writes the records of one work of a database writer through the writer's
// query (borrowed), with the statements of the writer's statement builder
// (borrowed). The writer gives it the builder, its field names and the
// query, then calls BeginWork, per record SetValue or SetNull for every
// column and Write, and EndWork at the end.
class TDBWriteExecutor {
public:
    virtual ~TDBWriteExecutor();

    void SetSqlCreator(TSqlCreator& sqlCreator) { sqlCreator_ = &sqlCreator; }
    void SetFieldNames(std::vector<std::string> fieldNames) { fieldNames_ = std::move(fieldNames); }
    // Per column: the source delivers the column's binary values as
    // hexadecimal text (binary source columns), which binding turns back
    // into their bytes. Columns beyond the list are not hexadecimal.
    void SetHexColumns(std::vector<bool> hexColumns) { hexColumns_ = std::move(hexColumns); }
    // Where records go that the database refused after Write took them
    // (borrowed; see TDataWriter::SetRejectedRecords).
    void SetRejectedRecords(IRejectedRecords* receiver) { rejected_ = receiver; }

    virtual void BeginWork() = 0;
    // Writes what it holds, then ends the work (the last commit).
    virtual void EndWork() = 0;
    // Converts the column's text for the record being written.
    virtual void SetValue(int column, const std::string& text) = 0;
    // Binds a NULL of the column's type.
    virtual void SetNull(int column) = 0;
    // Writes the record whose values were set (or takes it, to write it
    // with others); record is the record as read.
    virtual void Write(const SourceRecord& record) = 0;
    // Writes the records it holds; nothing for an executor that holds none.
    virtual void Flush() {}
    // Full batches go to the database on a thread of their own while the
    // next records are converted (see TBatchWriteExecutor); set before
    // BeginWork. Executors that write record by record ignore it.
    void SetWriteBehind(bool on) { writeBehind_ = on; }
    // See TDataWriter::FinishWriteBehind; nothing for an executor that
    // writes nothing behind.
    virtual void FinishWriteBehind() {}
    virtual void SetQuery(Query& query) { query_ = &query; }

    // Records of this work that the database committed.
    int CommittedCount() const { return committed_; }
    // Records written since the last commit: stored when the work ends
    // well, lost with the transaction otherwise.
    int UncommittedCount() const { return sinceCommit_; }
    // Records of this work the database accepted so far.
    int WrittenCount() const { return committed_ + sinceCommit_; }
    // Records of this work that went with a lost unit of work (a rolled
    // back transaction, a broken connection, a failed commit), the record
    // being written when it went included.
    int LostCount() const { return lost_; }
    // Records taken by Write and not yet sent to the database.
    virtual int HeldCount() const { return 0; }

protected:
    Query& GetQuery() const;
    TSqlCreator& SqlCreator() const;
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    bool IsHexColumn(int column) const;
    IRejectedRecords* RejectedRecords() const { return rejected_; }
    bool WritesBehind() const { return writeBehind_; }

    int CommitCount = 0;
    int committed_ = 0;
    int sinceCommit_ = 0;
    int lost_ = 0;

private:
    Query* query_ = nullptr;
    std::vector<std::string> fieldNames_;
    TSqlCreator* sqlCreator_ = nullptr;
    std::vector<bool> hexColumns_;
    IRejectedRecords* rejected_ = nullptr;
    bool writeBehind_ = false;
};

// One prepared, parameterised statement per record: the statement of the
// builder (insert, update or upsert by load type) is prepared once, each
// record's values are bound to its named parameters by field type and the
// statement is executed; with explicit transactions a commit follows every
// CommitInterval (1000) records written and the end of the work.
//
// SetNull binds a NULL of the column's type. SetValue binds by the
// column's field type (the first rule that holds): the null words "null"
// and "(null)" and the column's null text give NULL;
// large objects are streamed (text as UTF-16 when the connection's
// "UseUnicode" option is on); whole numbers of up to 9 characters bind as
// 32-bit integers and longer ones as text; 64-bit integers as 64-bit
// integers; decimals and currency as exact decimal text; floats as
// doubles read with "." whatever the regional settings; flags as Booleans
// (an unreadable text is false); dates as text for the statement's
// text-to-date function, with the placeholder dates (1900-01-01, "N/A",
// ...) as NULL; binary columns as bytes (decoded from hexadecimal when the
// source column is binary); everything else as text. "(15)" binds 15 and
// "-", "--", "N/A" bind NULL in number columns.
//
// Errors: SetValue raises "TOneByOneExecutor.SetValue <column>\r\n<why>";
// a failing statement raises its text, a line break, "\r\n" and the
// database's message, and the work goes on with the next record in the
// same transaction. When the database rolled the whole transaction back
// (SQLSTATE class 40: deadlock, lock timeout), the connection broke, a
// statement was cancelled for running out of time (the statement timeout),
// or a commit failed, Write raises TransactionLostError, which ends the
// item and says how many records went with the unit of work: those
// written since the last commit and the one being written (the writer
// rolls back what the server may have kept). LostCount adds them up.
class TOneByOneExecutor : public TDBWriteExecutor {
public:
    TOneByOneExecutor();
    ~TOneByOneExecutor() override;

    // Keeps the query and makes the dialect helper of its connection.
    void SetQuery(Query& query) override;
    void BeginWork() override;
    void EndWork() override;
    void Write(const SourceRecord& record) override;
    void SetValue(int column, const std::string& text) override;
    void SetNull(int column) override;

    // The date values of the current record, for the error log.
    const std::string& DateLog() const { return dateLog_; }

protected:
    // Converts the column's text into a value to bind (the rules above);
    // the record's date values are noted in the date log. Raises the
    // "TOneByOneExecutor.SetValue <column>" error.
    void Convert(int column, const std::string& text, ParamValue& into);
    // A NULL of the column's type.
    void ConvertNull(int column, ParamValue& into) const;
    // Executes the one-row statement with the values its parameters hold
    // and commits at the interval; the date log then starts again. A
    // refused record raises its error; when the unit of work is lost, the
    // error counts those written since the last commit, this record and
    // `lostWithIt` more (records taken but not yet written).
    void WriteRow(int lostWithIt);
    // Binds the column's parameter of the one-row statement to a value.
    void SetParam(int column, const ParamValue& value);
    std::string& DateLogText() { return dateLog_; }
    bool UsesTransactions() const;
    // The most parameter markers a statement of the connection's dialect takes.
    int MostParameterMarkers() const;
    void Commit();
    // Ends the item: the unit of work is gone (how says why), and with it
    // the records since the last commit and `lostWithIt` more.
    [[noreturn]] void RaiseWorkLost(const std::string& message, const std::string& how, int lostWithIt);

private:
    // How a column's values convert: the first rule of the list above that
    // its field type meets, worked out once per work.
    enum class ValueRule { Memo, Binary, Number, Flag, Date, Text };
    struct ColumnShape {
        TFieldType type = TFieldType::ftUnknown;
        TFieldType nullType = TFieldType::ftUnknown;  // what a NULL of it is bound as
        ValueRule rule = ValueRule::Text;
        std::optional<std::string> nullText;  // the column's null text, when it has one
    };

    TParam& ParamOf(int column) const;
    // The type a NULL of the column is bound as.
    TFieldType NullTypeOf(int column, TFieldType type) const;
    ColumnShape ShapeOf(int column) const;
    void ConvertBinary(ParamValue& into, TFieldType type, int column, const std::string& text);
    void ConvertNumber(ParamValue& into, TFieldType type, int column, std::string_view text);
    void ConvertDate(ParamValue& into, const ColumnShape& shape, int column, const std::string& text);
    [[noreturn]] void RaiseWithStatement(const std::string& message) const;

    std::string dateLog_;
    bool useUnicode_ = false;
    std::unique_ptr<TDBHelper> dbHelper_;
    std::vector<TParam*> params_;  // owned by the query
    std::vector<ColumnShape> shapes_;
};

// What ended the unit of work, when an error did: the connection broke,
// the server rolled the transaction back, or a statement ran out of time
// (some servers roll back the whole unit of work when a statement is
// cancelled, so its records are not counted on). None for an error of the
// record.
std::optional<std::string> HowTheWorkWasLost(const std::exception& error);

// The text of an error of a statement a writer ran: the statement as the
// query holds it, a line break, an empty line, then the message.
std::string StatementErrorText(const Query& query, const std::string& message);


}  // namespace tabvane
