#pragma once

#include "db/DBHelper.h"
#include "db/TableInfo.h"
#include "factory/TypeRegistry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TSqlExecutor;

// Turns a table definition into one CREATE TABLE statement and a list of
// CREATE INDEX statements for one database, cleans and limits table, field
// and index names for it, and runs the statements through the SQL executor.
// TMsSqlTableCreator and TDB2TableCreator supply what differs; a creator is
// made by name with the role "TableCreator" (NewTableCreator).
//
// Names are cut by characters, never inside one. Defaults are written as
// escaped string literals, so a default of O'Brien stays O'Brien (a dialect
// writes numbers and its clock registers bare). An index name that is no
// plain identifier is quoted. The
// definition (SetTableInfo) and the executor (SetExecutor) are borrowed and
// must outlive the calls that use them; building changes the definition's
// NotNulls list (PrepareNotNulls).
class TTableCreator : public TObject {
public:
    static constexpr const char* kClassName = "TTableCreator";

    ~TTableCreator() override;
    TTableCreator(const TTableCreator&) = delete;
    TTableCreator& operator=(const TTableCreator&) = delete;

    void SetTableInfo(TTableInfo* info) { tableInfo_ = info; }
    virtual void SetExecutor(TSqlExecutor* executor) { sqlExecutor_ = executor; }

    // The statements last built, and the column names they used.
    const std::string& TableSql() const { return tableSql_; }
    const std::vector<std::string>& IndexSqls() const { return indexSqls_; }
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    // The type of a column that has none (the configured "DefaultFieldType"
    // when set), the type choices of the create-table dialog, and the types
    // that cannot be part of a primary key.
    const std::string& DefaultFieldType() const { return defaultFieldType_; }
    const std::vector<std::string>& TypeList() const { return typeList_; }
    const std::vector<std::string>& LobTypes() const { return lobTypes_; }
    const TDBHelper& DBHelper() const { return *dbHelper_; }

    // A name the database accepts: trimmed; quotes, "(", ")", "'", "#" and
    // "$" removed; blanks, tabs, "|", "/", ".", ",", ";", ":", "-", "+",
    // "<br/>", "<br>" and full-width parentheses made "_"; cut to the limit
    // (MaxTableNameLength, or MaxFieldNameLength for fields and indexes);
    // then ConvertName.
    std::string ConvertTableName(const std::string& name) const;
    std::string ConvertFieldName(const std::string& name) const;
    std::string ConvertIndexName(const std::string& name) const;
    // "" when the name may be used as it is; otherwise the message saying
    // why: "Table Name length can not > 255." or "Table Name can not contain
    // char " followed by the offending characters in double quotes ("Field
    // Name ...", "Index Name ..." alike).
    std::string CheckTableName(const std::string& name) const;
    std::string CheckFieldName(const std::string& name) const;
    std::string CheckIndexName(const std::string& name) const;

    // Builds TableSql and IndexSqls from the definition; Error without one.
    void BuildSql();
    // TableSql, a line break, and the index statements one per line.
    std::string GetSql() const;
    // Each builds first, then runs its statements; they return the
    // executor's result, and its Error (the database's message) passes
    // through. CreateTable leaves the indexes for CreateIndexes, which runs
    // the index statements last built (after the data has been loaded).
    // Error "The table creator has no SQL executor." without an executor.
    bool CreateTable();
    bool CreateTableAndIndexes();
    bool CreateIndexes();

    // What differs between databases.
    virtual void BeforeExecute() {}
    virtual void AfterExecute() {}
    // The dialect's qualified, quoted name of the definition's table.
    virtual std::string GetQualifiedTableName() const;
    virtual std::string ConvertFieldType(const std::string& type) const { return type; }
    // The DEFAULT clause of a column with a default value.
    virtual std::string GetDefaultClause(const TFieldInfo& field) const = 0;
    virtual std::string GetIdentityClause() const = 0;
    virtual std::string GetTableOptions() const { return {}; }
    // False when index names are global to a schema (they then get the
    // table name appended).
    virtual bool IndexNamesPerTable() const { return true; }
    virtual std::size_t MaxTableNameLength() const { return 255; }
    // Also the limit of index and constraint names.
    virtual std::size_t MaxFieldNameLength() const { return 255; }
    // True when the two limits count bytes (of UTF-8) rather than
    // characters; names are still cut between characters.
    virtual bool NameLimitsCountBytes() const { return false; }
    virtual std::string ConvertName(const std::string& name) const { return name; }
    virtual bool SupportsIdentity() const { return false; }
    virtual bool SupportsDefault() const { return true; }
    virtual bool SupportsNotNull() const { return true; }
    virtual bool SupportsIndexes() const { return true; }
    // Whether a column of the type cannot be part of a key: one of the
    // LobTypes (letter case ignored).
    virtual bool IsLobType(const std::string& type) const;

protected:
    // The dialect helper of the database, its type choices, its LOB types
    // and its own default field type (replaced by the configured one).
    TTableCreator(std::unique_ptr<TDBHelper> dbHelper, std::vector<std::string> typeList,
                  std::vector<std::string> lobTypes, std::string defaultFieldType);

    // value as an escaped string literal: 'O''Brien'.
    std::string QuotedValue(const std::string& value) const;

private:
    enum class NameKind { Table, Field, Index };
    // A name's length as the limits count it, and the longest start of a
    // name within a limit.
    std::size_t NameLength(const std::string& name) const;
    std::string LeadingName(const std::string& name, std::size_t limit) const;
    std::string CleanName(const std::string& name, std::size_t limit) const;
    std::string CheckName(const std::string& name, NameKind kind) const;
    TTableInfo& Definition() const;
    TSqlExecutor& Executor() const;
    void PrepareNotNulls();
    void BuildUniqueFieldNames();
    void BuildCreateTableSql();
    void BuildCreateIndexSqls();
    // The name written for a column of the definition (cut or numbered in
    // FieldNames); the column itself when the definition has no such column.
    std::string UsedFieldName(const std::string& column) const;
    bool RunIndexSqls();

    std::string tableSql_;
    std::vector<std::string> indexSqls_;
    TTableInfo* tableInfo_ = nullptr;      // not owned
    TSqlExecutor* sqlExecutor_ = nullptr;  // not owned
    std::unique_ptr<TDBHelper> dbHelper_;
    std::vector<std::string> fieldNames_;
    std::string defaultFieldType_;
    std::vector<std::string> typeList_;
    std::vector<std::string> lobTypes_;
};

// The table creator of a database type or provider name ("DB2",
// "SQL Server"), made by name with the role "TableCreator"; Error "Can not
// find class type: ..." when the type's classes are not registered.
std::unique_ptr<TTableCreator> NewTableCreator(const std::string& dbType);

}  // namespace tabvane
