#pragma once

#include "session/SourceOptions.h"

#include <memory>
#include <string>

namespace tabvane {

class TSessionContext;

class TDBReader;
class TDBTableStruct;

// The SQL text of a query source; it may hold line breaks.
class TSourceQueryOptions : public TDataConvertModel {
public:
    std::string Sql;

    static constexpr const char* kClassName = "TSourceQueryOptions";

    std::string ClassName() const override { return kClassName; }
    // Key "Sql": every line break (CR LF, CR, LF) stored as "{<br>}" and
    // read back as CR LF.
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    // The trimmed texts equal once their line breaks are in stored form.
    bool SameAs(const TDataConvertModel& other) const override;
};

// A free SQL query on the source database as the source of one item (item
// name "Data").
class TQuerySourceOptions : public TSourceOptions {
public:
    explicit TQuerySourceOptions(const TSessionContext& context);
    ~TQuerySourceOptions() override;

    static constexpr const char* kClassName = "TQuerySourceOptions";

    std::string ClassName() const override { return kClassName; }
    // The base keys, then "Sql".
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    // The base description and the source field types.
    std::string GetDescription() const override;
    // The query when shorter than 85 characters, else its first 80 and " ...".
    std::string GetSourceText() const override;
    std::string GetItemName() const override { return ItemName; }
    void SetItemName(const std::string& name) override;

    const std::string& QueryText() const { return query_->Sql; }
    void SetQueryText(const std::string& sql) { query_->Sql = sql; }
    TSourceQueryOptions& QueryOptions() { return *query_; }
    // The text sent to the database: trimmed, without one trailing ";".
    std::string SentSql() const;
    // The columns of the query's result, the selected ones kept: those of
    // the sample the reader just read, else by running the query (fetching
    // one row).
    void FillTableStruct() override;

protected:
    void PrepareReader() override;

private:
    std::unique_ptr<TSourceQueryOptions> query_;
    TDBReader* dbReader_;
    TDBTableStruct* dbTableStruct_;
};

}  // namespace tabvane
