#pragma once

#include "engine/DataWriter.h"
#include "engine/SqlCreator.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class Connection;
class Query;
class TDBTableStruct;
class TDBWriteExecutor;

// A writer into a database table described by the destination's structure
// (borrowed; set by SetTableStruct and kept for every work of the writer).
// It owns the statement builder for that structure. Its columns are the
// structure's FieldNames; it detects "auto detect" date formats from the
// source's sample rows, and it takes from the source's structure which
// columns deliver binary values as hexadecimal text.
class TDBWriter : public TDataWriter {
public:
    static constexpr const char* kClassName = "TDBWriter";

    TDBWriter();
    ~TDBWriter() override;

    void SetTableStruct(TDBTableStruct& tableStruct);
    // Error when no structure was set.
    TDBTableStruct& TableStruct() const;
    TSqlCreator& SqlCreator() { return sqlCreator_; }
    const TSqlCreator& SqlCreator() const { return sqlCreator_; }

    std::vector<std::string> FieldNames() const override;
    bool NeedInitBySourceTableStruct() const override { return true; }
    // Notes the writer columns whose source column is binary (ftBytes,
    // ftVarBytes): the reader delivers those values as hexadecimal text;
    // and gives the builder the source columns' types.
    void InitBySourceTableStruct(const TTableStruct& source) override;
    bool NeedReadSourceSample() const override;
    // Replaces the structure's "auto detect" date formats by detected ones.
    void ReadSourceSample(const SampleRows& samples) override;

    virtual void ChooseWriteMode() {}
    virtual void BeforeReplace() {}
    virtual void AfterReplace() {}
    virtual void AfterWorkDone() {}

protected:
    const std::vector<bool>& HexColumns() const { return hexColumns_; }

private:
    TDBTableStruct* tableStruct_ = nullptr;
    TSqlCreator sqlCreator_;
    std::vector<bool> hexColumns_;
};

// A database writer on a connection of the access layer (borrowed; set by
// SetConnection). BeforeWork empties the table for the load type Replace
// ("truncate table", then "delete from" when the database refuses it),
// chooses the write mode (the configured one, see ChooseWriteMode; the run
// log says which mode runs) and starts the executor of that mode;
// SetValue, Write and Flush go to the executor; AfterWork ends its work
// (the last commit). Every error is raised as Error; see TOneByOneExecutor
// for the texts.
class TUniDBWriter : public TDBWriter {
public:
    TUniDBWriter();
    ~TUniDBWriter() override;

    std::string ClassName() const override { return "TUniDBWriter"; }

    void SetConnection(Connection& connection);
    Query& GetQuery() { return *query_; }

    // "To Table: " + the qualified table name.
    std::string DestDescription() const override;
    // Error "FieldNames is not init." without columns; a transaction left
    // open on the connection is rolled back before the table is emptied.
    void BeforeWork() override;
    void AfterWork() override;
    // Rolls back what was written since the last commit and ends the work.
    void AbortWork() override;
    void SetValue(int column, const std::string& text) override;
    void SetNull(int column) override;
    void Write(const SourceRecord& record) override;
    void Flush() override;
    void FinishWriteBehind() override;
    void SetRejectedRecords(IRejectedRecords* receiver) override;
    // The write mode asked for (config.ini [DBWrite] WriteMode); "auto"
    // unless set.
    void SetConfiguredWriteMode(const std::string& mode) { configuredWriteMode_ = mode; }
    // The mode of the configured one that the work's table and connection
    // allow (see ChooseWriteMode in engine/WriteMode.h).
    void ChooseWriteMode() override;
    const std::string& ChosenWriteMode() const { return WriteMode; }
    std::string WriteModeName() const override { return WriteMode; }
    // True (the default): after a work that ended well, the table is
    // counted when the writer knows what to expect: a table it emptied
    // (Replace) should hold the records committed, a table appended to its
    // rows before the work (counted when the work begins) and those
    // committed. Update and Upsert give no expectation. A count scans the
    // table and assumes nobody else writes it meanwhile.
    void SetVerifyCounts(bool verify) { verifyCounts_ = verify; }
    std::optional<DestinationCount> CountAfterWork() const override { return countAfterWork_; }

    // Records of the current work the database accepted (of the last work,
    // once it ended).
    int WrittenCount() const;
    int RecordsKept() const override;
    int RecordsLost() const override;

protected:
    std::string WriteMode;
    bool SkipWork = false;  // a BeforeReplace hook may set it to stop BeforeWork

private:
    void EmptyTable();
    // After a work that failed at its end: nothing it left uncommitted stays
    // open on the connection (a failed rollback is only noted).
    void RollBackOpenTransaction() noexcept;
    TDBWriteExecutor& Executor() const;
    // The rows of the table; raises when they cannot be counted.
    std::int64_t CountRows();
    // What the table is expected to hold before the work writes (none:
    // no expectation).
    void NoteRowsBefore(const std::string& loadType);
    void CountAfterTheWork(int committed);

    std::unique_ptr<Query> query_;
    std::unique_ptr<TDBWriteExecutor> executor_;
    std::string configuredWriteMode_ = "auto";
    std::string writeModeNote_;  // how the mode was chosen, for the log
    IRejectedRecords* rejected_ = nullptr;
    int writtenByEndedWork_ = 0;
    int keptByEndedWork_ = 0;  // committed by the work that ended last
    int lostByEndedWork_ = 0;  // lost by the work that ended last
    bool verifyCounts_ = true;
    std::optional<DestinationCount> rowsBefore_;  // the work's expectation, before it wrote
    std::optional<DestinationCount> countAfterWork_;
};

}  // namespace tabvane
