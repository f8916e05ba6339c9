/*
 * Writes records into a destination table through an executor chosen for each work. TDBWriter
 * holds the borrowed structure and the statement builder, and notes which source columns are
 * binary. TUniDBWriter runs each work: BeforeWork empties the table or notes its rows, chooses a
 * write mode and starts the executor; value and record calls are forwarded to that executor;
 * AfterWork or AbortWork ends it. Once the executor is gone, fields keep the ended work's counts
 * so the count queries still answer.
 */
#include "engine/DBWriter.h"

#include "access/Connection.h"
#include "access/Query.h"
#include "engine/WriteExecutor.h"
#include "engine/WriteMode.h"
#include "factory/AppSettings.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "schema/TableStruct.h"

#include <charconv>

namespace tabvane {

TDBWriter::TDBWriter() = default;

TDBWriter::~TDBWriter() = default;

// The builder gets the same structure, so its statements and FieldNames describe one table.
void TDBWriter::SetTableStruct(TDBTableStruct& tableStruct) {
    tableStruct_ = &tableStruct;
    sqlCreator_.SetTableStruct(tableStruct);
}

TDBTableStruct& TDBWriter::TableStruct() const {
    if (!tableStruct_) throw Error(ClassName() + " has no destination table structure.");
    return *tableStruct_;
}

std::vector<std::string> TDBWriter::FieldNames() const {
    return tableStruct_ ? tableStruct_->FieldNames : std::vector<std::string>();
}

// Rebuilt on each call, one flag per source column in order. For example, types (ftInteger,
// ftVarBytes) give (false, true).
void TDBWriter::InitBySourceTableStruct(const TTableStruct& source) {
    const std::vector<TFieldType> types = source.FieldTypesInOrder();
    hexColumns_.clear();
    for (const TFieldType type : types) {
        hexColumns_.push_back(type == TFieldType::ftBytes || type == TFieldType::ftVarBytes);
    }
    sqlCreator_.SetSourceColumnTypes(types);
}

bool TDBWriter::NeedReadSourceSample() const { return tableStruct_ && tableStruct_->HasAutoDetectDateFormat(); }

void TDBWriter::ReadSourceSample(const SampleRows& samples) { TableStruct().ReadSourceSample(samples); }

TUniDBWriter::TUniDBWriter() : query_(std::make_unique<Query>()) {}

TUniDBWriter::~TUniDBWriter() = default;

void TUniDBWriter::SetConnection(Connection& connection) { query_->SetConnection(&connection); }

std::string TUniDBWriter::DestDescription() const { return "To Table: " + SqlCreator().QualifiedTableName(); }

// Clears the previous work's counts and expectations, so they are not reported as this work's.
void TUniDBWriter::BeforeWork() {
    writtenByEndedWork_ = 0;
    keptByEndedWork_ = 0;
    lostByEndedWork_ = 0;
    rowsBefore_.reset();
    countAfterWork_.reset();
    SkipWork = false;
    if (FieldNames().empty()) throw Error("FieldNames is not init.");
    Connection* connection = query_->GetConnection();
    if (!connection) throw Error(ClassName() + " has no connection.");
    BeforeReplace();
    // When a BeforeReplace hook set SkipWork, nothing is emptied and no new executor is started.
    if (SkipWork) return;
    // Records of an earlier work that never reached its commit would
    // otherwise share a transaction with the emptying of the table, and
    // the executor's clean start would roll the emptying back with them.
    if (connection->InTransaction()) connection->Rollback();
    const std::string loadType = LowerCase(TableStruct().LoadType);
    // The load type is lower-cased, so "Replace" and "REPLACE" both empty the table.
    if (loadType == "replace") EmptyTable();
    AfterReplace();
    // This runs after the emptying, so a Replace expects nothing before and an Append expects its
    // current rows.
    NoteRowsBefore(loadType);

    ChooseWriteMode();
    const std::string line = "Write mode: " + WriteMode + (writeModeNote_.empty() ? "" : " (" + writeModeNote_ + ")");
    GetLogger("cmdline").Info(line);
    GetGlobalLogger().Debug(line);
    // The executor is fully configured before BeginWork. A receiver set later reaches it through
    // SetRejectedRecords.
    executor_ = NewWriteExecutor(WriteMode);
    executor_->SetSqlCreator(SqlCreator());
    executor_->SetFieldNames(FieldNames());
    executor_->SetHexColumns(HexColumns());
    executor_->SetRejectedRecords(rejected_);
    executor_->SetWriteBehind(CurrentAppSettings().writeBehind);
    executor_->SetQuery(*query_);
    executor_->BeginWork();
}

void TUniDBWriter::ChooseWriteMode() {
    WriteTarget target;
    const std::string loadType = LowerCase(TableStruct().LoadType);
    target.inserts = loadType != "update" && loadType != "upsert";
    // The builder's column classes come from the structure as it is now.
    SqlCreator().Prepare();
    target.hasLobColumns = SqlCreator().HasLobColumns();
    target.usesTransactions = SqlCreator().DBHelper().UseTransactions();
    // Picks from the configured mode and this target. The reason text goes only to the log line of
    // BeforeWork.
    const WriteModeChoice choice = tabvane::ChooseWriteMode(configuredWriteMode_, target);
    WriteMode = choice.mode;
    writeModeNote_ = choice.why;
}

// Tries truncate first. If that throws, delete is tried, and only the failure of the delete is
// raised.
void TUniDBWriter::EmptyTable() {
    try {
        query_->SetSql(SqlCreator().BuildTruncate());
        query_->Execute();
    } catch (const std::exception&) {
        try {
            query_->SetSql(SqlCreator().BuildDelete());
            query_->Execute();
        } catch (const std::exception& error) {
            throw Error(StatementErrorText(*query_, error.what()));
        }
    }
}

TDBWriteExecutor& TUniDBWriter::Executor() const {
    if (!executor_) throw Error(ClassName() + ": the work has not begun (BeforeWork).");
    return *executor_;
}

void TUniDBWriter::AfterWork() {
    // Moving the executor out first leaves the writer without one even when EndWork throws, so the
    // saved counters below answer the count queries.
    std::unique_ptr<TDBWriteExecutor> executor = std::move(executor_);
    if (executor) {
        try {
            executor->EndWork();
        } catch (...) {
            // A failing last commit leaves what was committed before it;
            // what was not committed is counted lost and rolled back.
            keptByEndedWork_ = executor->CommittedCount();
            // Written equals committed here: records written but not committed are rolled back, so
            // they count as lost together with the held ones.
            writtenByEndedWork_ = executor->CommittedCount();
            lostByEndedWork_ = executor->LostCount() + executor->UncommittedCount() + executor->HeldCount();
            executor.reset();
            RollBackOpenTransaction();
            throw;
        }
        keptByEndedWork_ = executor->CommittedCount();
        writtenByEndedWork_ = executor->WrittenCount();
        lostByEndedWork_ = executor->LostCount();
        // The table is counted only after a work that ended well, against its committed records.
        CountAfterTheWork(keptByEndedWork_);
    }
    AfterWorkDone();
}

// Uses its own query on the same connection, so the writer's query and statement are untouched. An
// empty result, or text such as "12a", raises.
std::int64_t TUniDBWriter::CountRows() {
    Query count(query_->GetConnection());
    count.SetSql("select count(*) from " + SqlCreator().QualifiedTableName());
    count.Open();
    const std::string text = count.Eof() ? std::string() : count.AsText(0);
    std::int64_t rows = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rows);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw Error("The count of the rows is not a number: \"" + text + "\".");
    }
    return rows;
}

void TUniDBWriter::NoteRowsBefore(const std::string& loadType) {
    // Only replace and append give an expectation. With counts off or another load type,
    // rowsBefore_ stays empty and no count follows the work.
    if (!verifyCounts_ || (loadType != "replace" && loadType != "append")) return;
    DestinationCount count;
    count.table = SqlCreator().QualifiedTableName();
    try {
        // An emptied table holds none.
        if (loadType == "append") count.before = CountRows();
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug("The rows of " + count.table + " could not be counted before the load: " + error.what());
        return;
    }
    rowsBefore_ = count;
}

// Example: an append to a table of 1000 rows with 250 committed keeps before 1000 and committed
// 250, plus the rows found. A failed count is kept as problem text instead of raising.
void TUniDBWriter::CountAfterTheWork(int committed) {
    if (!rowsBefore_) return;
    DestinationCount count = *rowsBefore_;
    count.committed = committed;
    try {
        count.found = CountRows();
    } catch (const std::exception& error) {
        count.problem = error.what();
    }
    countAfterWork_ = count;
}

int TUniDBWriter::WrittenCount() const { return executor_ ? executor_->WrittenCount() : writtenByEndedWork_; }

// During a work, records not yet committed count as kept. After the work ends, only the committed
// ones do.
int TUniDBWriter::RecordsKept() const {
    if (!executor_) return keptByEndedWork_;
    return executor_->CommittedCount() + executor_->UncommittedCount();
}

int TUniDBWriter::RecordsLost() const {
    if (!executor_) return lostByEndedWork_;
    return executor_->LostCount();
}

// Uses the same accounting as a failing AfterWork: only committed records stay written and kept.
// Even without an executor, the statement is unprepared and any open transaction is rolled back.
void TUniDBWriter::AbortWork() {
    if (executor_) {
        keptByEndedWork_ = executor_->CommittedCount();
        writtenByEndedWork_ = executor_->CommittedCount();
        // What was not committed is rolled back below.
        lostByEndedWork_ = executor_->LostCount() + executor_->UncommittedCount() + executor_->HeldCount();
    }
    executor_.reset();
    if (query_->Prepared()) query_->Unprepare();
    Connection* connection = query_->GetConnection();
    if (connection && connection->InTransaction()) connection->Rollback();
}

// noexcept because it runs inside AfterWork's catch before the error is rethrown, and a failed
// rollback must not replace that error.
void TUniDBWriter::RollBackOpenTransaction() noexcept {
    try {
        Connection* connection = query_->GetConnection();
        if (connection && connection->InTransaction()) connection->Rollback();
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("Rolling back after the work failed: ") + error.what());
    }
}

// Each of these raises through Executor() when no work has begun.
void TUniDBWriter::SetValue(int column, const std::string& text) { Executor().SetValue(column, text); }

void TUniDBWriter::SetNull(int column) { Executor().SetNull(column); }

void TUniDBWriter::Write(const SourceRecord& record) { Executor().Write(record); }

void TUniDBWriter::Flush() {
    if (executor_) executor_->Flush();
}

void TUniDBWriter::FinishWriteBehind() {
    if (executor_) executor_->FinishWriteBehind();
}

// Kept for the next BeforeWork, and handed at once to an executor that is running.
void TUniDBWriter::SetRejectedRecords(IRejectedRecords* receiver) {
    rejected_ = receiver;
    if (executor_) executor_->SetRejectedRecords(receiver);
}

}  // namespace tabvane
