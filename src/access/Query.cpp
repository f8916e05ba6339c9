/*
 * Runs SQL with named parameters through a Statement of the connection's active session and
 * streams its rows. SetSql translates ":name" to "?" and records, for each placeholder, the
 * parameter that feeds it; each execution gathers values in that order. The statement is created
 * lazily and prepared once. Close keeps the statement, while SetSql, SetConnection and
 * DropStatement discard it. Each execution first asks the connection to make way for this query.
 */
#include "access/Query.h"

#include "access/Connection.h"
#include "access/SqlScanner.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace tabvane {
namespace {

// A shared empty list, so Field reports out of range the same way when no result is open.
const std::vector<ColumnInfo>& NoColumns() {
    static const std::vector<ColumnInfo> none;
    return none;
}

}  // namespace

Query::Query(Connection* connection) { SetConnection(connection); }

Query::~Query() {
    DropStatement();
    if (connection_) connection_->Detach(*this);
}

void Query::SetConnection(Connection* connection) {
    if (connection == connection_) return;
    // The statement belongs to the old connection's session, so it is dropped before switching.
    DropStatement();
    if (connection_) connection_->Detach(*this);
    connection_ = connection;
    if (connection_) connection_->Attach(*this);
}

void Query::SetSql(const std::string& sql) {
    Close();
    Unprepare();
    recordCount_ = -1;
    sql_ = sql;
    NamedParameters parsed = ParseNamedParameters(sql);
    translatedSql_ = std::move(parsed.sql);
    std::vector<TParam> params;
    positions_.clear();
    for (const std::string& name : parsed.names) {
        std::size_t index = params.size();
        // Looks for a parameter already added for this text, ignoring letter case, so ":Id" and
        // ":ID" share one parameter.
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (SameText(params[i].Name(), name)) index = i;
        }
        if (index == params.size()) {
            params.emplace_back(name);
            // params_ still holds the old text's parameters at this point, so a name that remains
            // keeps its value; a name new to the text starts unbound.
            if (const TParam* old = FindParam(name)) params.back().Set(old->Value());
        }
        // Example: ":a, :b, :a" gives parameters a and b, and positions 0, 1, 0.
        positions_.push_back(index);
    }
    params_ = std::move(params);
}

void Query::SetRowsPerFetch(int rows) {
    rowsPerFetch_ = rows > 0 ? rows : 1;
    if (statement_) statement_->SetRowsPerFetch(rowsPerFetch_);
}

std::string Query::Option(const std::string& name) const {
    const auto found = options_.find(name);
    return found == options_.end() ? std::string() : found->second;
}

TParam& Query::Param(std::size_t index) { return params_.at(index); }

TParam* Query::FindParam(const std::string& name) {
    for (TParam& param : params_) {
        if (SameText(param.Name(), name)) return &param;
    }
    return nullptr;
}

TParam& Query::ParamByName(const std::string& name) {
    if (TParam* param = FindParam(name)) return *param;
    throw Error("Parameter \"" + name + "\" not found.");
}

Statement& Query::EnsureStatement() {
    if (!connection_) throw Error("The query has no connection.");
    if (!statement_) {
        statement_ = connection_->ActiveSession().NewStatement();
        statement_->SetRowsPerFetch(rowsPerFetch_);
        prepared_ = false;
    }
    return *statement_;
}

void Query::Prepare() {
    if (prepared_) return;
    EnsureStatement().Prepare(translatedSql_);
    prepared_ = true;
}

void Query::Unprepare() {
    Close();
    statement_.reset();
    prepared_ = false;
}

const std::vector<ParamValue>& Query::BoundValues() {
    // Resizing instead of rebuilding keeps each ParamValue's storage for the assignment below.
    boundValues_.resize(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const TParam& param = params_[positions_[i]];
        // Values are checked at execution, not at SetSql, so an unbound parameter fails here with
        // its name.
        if (!param.IsBound()) throw Error("Parameter \"" + param.Name() + "\" has no value.");
        boundValues_[i] = param.Value();
    }
    return boundValues_;
}

void Query::Run(bool requireRows) {
    // The previous result is closed before MakeWayFor, so this query's own cursor is no longer
    // pending when the connection makes way.
    Close();
    if (connection_) connection_->MakeWayFor(this);
    Prepare();
    const bool hasRows = statement_->Execute(BoundValues());
    rowsAffected_ = statement_->RowsAffected();
    recordCount_ = -1;
    if (!hasRows) {
        if (requireRows) throw Error("The statement returned no rows.");
        return;
    }
    active_ = true;
    // The first row is fetched at once, so Eof is true right after opening an empty result;
    // otherwise RecNo is 1.
    eof_ = !statement_->Fetch();
    recNo_ = eof_ ? 0 : 1;
}

void Query::Open() { Run(true); }

void Query::Execute() { Run(false); }

void Query::ExecuteRows(std::span<const ParamValue> values, std::size_t rows) {
    // Values are laid out set after set: 3 placeholders and 2 sets need exactly 6 values.
    if (rows == 0 || values.size() != rows * positions_.size()) {
        throw Error("The statement takes " + std::to_string(positions_.size()) + " values per set, not " +
                    std::to_string(values.size()) + " in " + std::to_string(rows) + " sets.");
    }
    Close();
    if (connection_) connection_->MakeWayFor(this);
    Prepare();
    recordCount_ = -1;
    if (rows == 1) {
        // A single set runs through plain Execute. Any cursor it returns is closed at once,
        // because active_ is never set on this path.
        if (statement_->Execute(values)) statement_->CloseCursor();
    } else {
        statement_->ExecuteArray(values, rows);
    }
    rowsAffected_ = statement_->RowsAffected();
}

void Query::Close() {
    if (active_ && statement_) statement_->CloseCursor();
    active_ = false;
    eof_ = true;
    recNo_ = 0;
}

void Query::Cancel() {
    if (statement_) statement_->Cancel();
}

void Query::Next() {
    if (!active_ || eof_) return;
    eof_ = !statement_->Fetch();
    if (!eof_) ++recNo_;
}

std::int64_t Query::RecordCount() {
    if (!recordCountEnabled_) throw Error("The record count is not available: counting is off for this query.");
    // The count is cached for one execution; Run, ExecuteRows and SetSql reset it to -1.
    if (recordCount_ >= 0) return recordCount_;
    if (!connection_) throw Error("The query has no connection.");
    // The query's own rows, if pending, stay: a server that takes one
    // result at a time refuses the count (count before opening).
    connection_->MakeWayFor(this);
    std::unique_ptr<Statement> count = connection_->ActiveSession().NewStatement();
    // Wraps the translated text, so the same bound values fill the same placeholders: "select a
    // from t where id = ?" becomes "select count(*) from (select a from t where id = ?) t".
    count->Prepare("select count(*) from (" + translatedSql_ + ") t");
    if (!count->Execute(BoundValues()) || !count->Fetch()) throw Error("The record count query returned no row.");
    // The count arrives as text and is parsed; a reply that is not a number becomes an Error
    // carrying that text.
    const std::string text = Trim(count->Text(0));
    try {
        recordCount_ = std::stoll(text);
    } catch (const std::exception&) {
        throw Error("The record count query returned \"" + text + "\", not a number.");
    }
    return recordCount_;
}

int Query::FieldCount() const { return active_ ? static_cast<int>(statement_->Columns().size()) : 0; }

const ColumnInfo& Query::Field(int column) const {
    const auto& columns = active_ ? statement_->Columns() : NoColumns();
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) {
        throw Error("Field index " + std::to_string(column) + " out of range.");
    }
    return columns[static_cast<std::size_t>(column)];
}

int Query::FieldIndex(const std::string& name) const {
    if (!active_) return -1;
    const auto& columns = statement_->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (SameText(columns[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

void Query::CheckRow(int column) const {
    // The row is checked first; Field is then called only for its range check.
    if (!active_ || eof_) throw Error("The query has no current row.");
    (void)Field(column);
}

bool Query::IsNull(int column) {
    CheckRow(column);
    return statement_->IsNull(column);
}

std::string Query::AsText(int column) {
    CheckRow(column);
    return statement_->Text(column);
}

void Query::ReadText(int column, std::string& into) {
    CheckRow(column);
    statement_->ReadText(column, into);
}

std::string Query::AsBytes(int column) {
    CheckRow(column);
    return statement_->Bytes(column);
}

SqlDateTime Query::AsDateTime(int column) {
    CheckRow(column);
    return statement_->DateTime(column);
}

void Query::DropStatement() {
    // Unlike Unprepare, this never calls CloseCursor on the statement; it only releases it.
    active_ = false;
    eof_ = true;
    recNo_ = 0;
    statement_.reset();
    prepared_ = false;
}

}  // namespace tabvane
