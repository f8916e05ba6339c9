#pragma once

#include "access/Backend.h"
#include "support/emulator/Catalog.h"
#include "support/emulator/Coercion.h"
#include "support/emulator/SqlParser.h"
#include "support/emulator/StatementKind.h"
#include "support/emulator/SystemViews.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test::emu {

// One step of what a statement does in SQLite. Every "?" of the statement
// appears in the SQLite texts as "?N" (N = its 1-based position), so a
// value can be used in several places.
struct Step {
    enum class Kind {
        Query,     // sql returns the statement's rows
        Exec,      // sql changes rows or the schema
        IfExists,  // sql returns 1 or 0; then `then` or `otherwise` run (negate swaps them)
        MergeRow,  // sql updates (may be empty); when it changed nothing, insertSql inserts
        Native,    // native() runs (schema creation, identity counters)
    };
    Kind kind = Kind::Exec;
    std::string sql;
    std::string insertSql;
    bool negate = false;
    std::vector<Step> then;
    std::vector<Step> otherwise;
    std::function<void()> native;
    bool counted = true;  // an Exec whose changed rows count as the statement's

    static Step Of(Kind kind, std::string sql) {
        Step step;
        step.kind = kind;
        step.sql = std::move(sql);
        return step;
    }
    static Step Run(std::function<void()> action) {
        Step step;
        step.kind = Kind::Native;
        step.native = std::move(action);
        return step;
    }
};

// A statement made ready to run on SQLite.
struct Plan {
    StatementKind kind = StatementKind::Unknown;
    std::vector<Step> steps;
    std::vector<ColumnInfo> columns;                  // of a query's rows
    std::vector<std::optional<SqlType>> columnTypes;  // the same, for reading values
    std::vector<const SystemView*> systemViews;       // to fill before the steps run
    bool changesCatalog = false;
    std::optional<CatalogTable> target;  // the table written, for constraint messages
    std::string indexCreated;            // CREATE UNIQUE INDEX: its name, for duplicate messages
};

// What the compiler needs from the emulator around it. Ids are stable for
// the emulator's life: SQLite texts (views, defaults) keep them.
class CompilerServices {
public:
    virtual ~CompilerServices() = default;
    // tv_assign(value, id): a column a value is stored into.
    virtual int RegisterTarget(const AssignTarget& target) = 0;
    // tv_cast(value, id) and tv_cmp(value, id): a type values are converted to.
    virtual int RegisterType(const SqlType& type) = 0;
    // A new object number (table ids, index numbers, generated names).
    virtual int NextObjectNumber() = 0;
    // Makes a schema that holds tables (its database file, attached);
    // returns the SQLite name it is attached under.
    virtual std::string CreateSchema(const std::string& name) = 0;
    virtual void StartIdentity(const std::string& key, std::int64_t start, std::int64_t increment) = 0;
    virtual void RestartIdentity(const std::string& key) = 0;
    virtual void DropIdentity(const std::string& key) = 0;
    // True for the emulator's own fixture loading, which may give
    // identity columns their values.
    virtual bool IdentityValuesAllowed() const = 0;
};

struct CompileContext {
    Dialect dialect;
    const Catalog& catalog;
    const ServerFacts& facts;
    CompilerServices& services;
};

// The key of an identity counter: schema, table and column.
std::string IdentityKey(const std::string& schema, const std::string& table, const std::string& column);

// Turns a parsed statement into its plan. Raises the server's errors for
// unknown tables, columns and types, wrong value counts and the like, and
// the "does not know this statement" error for shapes beyond the grammar.
Plan Compile(const ParsedStatement& parsed, const std::string& sql, CompileContext& context);

}  // namespace tabvane::test::emu
