#pragma once

#include "access/Backend.h"
#include "access/Values.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class Connection;

// One named parameter of a query; every ":name" occurrence of the name in
// the text takes its value.
class TParam {
public:
    explicit TParam(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const ParamValue& Value() const { return value_; }
    // For binding in place: a value converted into it keeps the buffers of
    // the one before.
    ParamValue& MutableValue() { return value_; }
    bool IsBound() const { return value_.kind != ParamValue::Kind::Unbound; }

    void Clear() { value_ = ParamValue{}; }
    void SetNull(TFieldType type) { value_ = ParamValue::Null(type); }
    void SetString(std::string text) { value_ = ParamValue::String(std::move(text)); }
    void SetWideString(std::string text) { value_ = ParamValue::WideString(std::move(text)); }
    void SetInteger(std::int32_t value) { value_ = ParamValue::Integer(value); }
    void SetLargeInt(std::int64_t value) { value_ = ParamValue::LargeInt(value); }
    void SetFloat(double value) { value_ = ParamValue::Float(value); }
    void SetBoolean(bool value) { value_ = ParamValue::Bool(value); }
    // An exact decimal number with "." ("-1234.5678"), bound without rounding.
    void SetDecimal(std::string digits) { value_ = ParamValue::Decimal(std::move(digits)); }
    void SetBytes(std::string bytes) { value_ = ParamValue::Binary(std::move(bytes)); }
    void SetTextLob(std::string text, TFieldType type, bool wide) {
        value_ = ParamValue::TextLob(std::move(text), type, wide);
    }
    void SetBinaryLob(std::string bytes, TFieldType type) { value_ = ParamValue::BinaryLob(std::move(bytes), type); }
    void Set(ParamValue value) { value_ = std::move(value); }

private:
    std::string name_;
    ParamValue value_;
};

// A query of the database access layer: SQL text with named parameters
// (":name", translated to "?" by the one SQL scanner), run on a borrowed
// connection. Rows stream forward, RowsPerFetch at a time.
//
// Record count: with counting on (the default), RecordCount runs
// "select count(*) from (" + SQL + ") t" once per execution with the same
// parameters; with counting off it raises, because the rows fetched so far
// say nothing of the total. Ask for it before Open (it counts what Open
// will read; an execution forgets it): a server that takes one result at a
// time (SQL Server without MARS) refuses the count while the rows are
// pending.
//
// Errors raise Error with the provider's message.
class Query {
public:
    explicit Query(Connection* connection = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection* GetConnection() const { return connection_; }
    // Closes and unprepares; the query then runs on the new connection.
    void SetConnection(Connection* connection);

    const std::string& Sql() const { return sql_; }
    // Closes and unprepares; parameters keep values of names that remain;
    // a record count of the old text is forgotten.
    void SetSql(const std::string& sql);

    int RowsPerFetch() const { return rowsPerFetch_; }
    void SetRowsPerFetch(int rows);
    bool ForwardOnly() const { return forwardOnly_; }
    void SetForwardOnly(bool forwardOnly) { forwardOnly_ = forwardOnly; }
    bool RecordCountEnabled() const { return recordCountEnabled_; }
    void SetRecordCountEnabled(bool enabled) { recordCountEnabled_ = enabled; }
    // Layer options ("FetchAll"): kept for callers that set them; rows are
    // always fetched on demand.
    std::string Option(const std::string& name) const;
    void SetOption(const std::string& name, const std::string& value) { options_[name] = value; }

    // The distinct parameter names in order of first appearance.
    std::size_t ParamCount() const { return params_.size(); }
    TParam& Param(std::size_t index);
    // Error "Parameter \"<name>\" not found." for an unknown name.
    TParam& ParamByName(const std::string& name);
    TParam* FindParam(const std::string& name);

    void Prepare();
    void Unprepare();
    bool Prepared() const { return prepared_; }

    // Runs the statement; Open requires rows (Error otherwise). Every
    // parameter must have a value.
    void Open();
    void Execute();
    // The "?" placeholders of the translated text (a parameter named twice
    // has two) and the parameter each of them takes its value from.
    std::size_t PlaceholderCount() const { return positions_.size(); }
    const TParam& PlaceholderParam(std::size_t placeholder) const { return params_.at(positions_.at(placeholder)); }
    // Runs the statement, which returns no rows, with values given by
    // placeholder instead of by the named parameters: `rows` sets of
    // PlaceholderCount values, one set after the other (Error for another
    // count). One set runs as a plain execution, several as one parameter
    // array (Statement::ExecuteArray).
    void ExecuteRows(std::span<const ParamValue> values, std::size_t rows);
    // Closes the result; the statement stays prepared.
    void Close();
    bool Active() const { return active_; }

    bool Eof() const { return eof_; }
    void Next();
    // 1-based number of the current row; 0 before the first.
    std::int64_t RecNo() const { return recNo_; }
    std::int64_t RecordCount();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    // The result's columns and the current row's values (Error at the end).
    int FieldCount() const;
    const ColumnInfo& Field(int column) const;
    // The column of a name (letter case ignored); -1 when none.
    int FieldIndex(const std::string& name) const;
    bool IsNull(int column);
    std::string AsText(int column);
    // AsText into a string kept from row to row (its storage is reused).
    void ReadText(int column, std::string& into);
    std::string AsBytes(int column);
    SqlDateTime AsDateTime(int column);

    // Asks a fetch running in another thread to end with an error soon
    // (Statement::Cancel); the only call that may come from another thread
    // while the query is in use.
    void Cancel();

    // The connection's session ends: the statement goes with it.
    void DropStatement();

    // What the query does when another statement must run on its
    // connection while its rows are pending on a server that takes one
    // result at a time: a grid reads the rest of its rows (and keeps them).
    // None: the query keeps its cursor open.
    void SetGiveWay(std::function<void()> giveWay) { giveWay_ = std::move(giveWay); }
    // Open with rows not yet read to the end.
    bool HasPendingRows() const { return active_ && !eof_; }
    void GiveWay() {
        if (giveWay_) giveWay_();
    }

private:
    Statement& EnsureStatement();
    // The parameters' values by placeholder, in a buffer kept from one
    // execution to the next (its texts keep their storage).
    const std::vector<ParamValue>& BoundValues();
    void CheckRow(int column) const;
    void Run(bool requireRows);

    Connection* connection_ = nullptr;
    std::string sql_;
    std::string translatedSql_;
    std::vector<std::size_t> positions_;  // parameter index of each "?"
    std::vector<TParam> params_;
    std::vector<ParamValue> boundValues_;
    OptionMap options_;
    int rowsPerFetch_ = 50;
    bool forwardOnly_ = true;
    bool recordCountEnabled_ = true;
    std::unique_ptr<Statement> statement_;
    bool prepared_ = false;
    bool active_ = false;
    bool eof_ = true;
    std::int64_t recNo_ = 0;
    std::int64_t rowsAffected_ = -1;
    std::int64_t recordCount_ = -1;  // cached for the current execution
    std::function<void()> giveWay_;
};

}  // namespace tabvane
