/*
 * Names statement kinds, tells which kinds write rows, and turns a parsed statement into a Plan.
 * Compile builds a detail::Compiler for the one statement and calls CompileStatement.
 * CompileStatement dispatches on the statement's kind to a per-kind Compile method, which appends
 * Steps and fills fields of plan_; the collected steps and plan_ are then moved out. Because plan_
 * is moved out at the end, each Compiler yields a single plan. Plain SELECTs are classified only
 * after CompileSelect has run.
 */
#include "support/emulator/Compiler.h"

#include "support/emulator/CompilerImpl.h"
#include "support/emulator/ServerError.h"

namespace tabvane::test {

// The fallback after the switch covers values outside the listed enumerators.
const char* StatementKindName(StatementKind kind) {
    switch (kind) {
        case StatementKind::Unknown: return "unknown";
        case StatementKind::Select: return "select";
        case StatementKind::Count: return "count";
        case StatementKind::Catalog: return "catalog";
        case StatementKind::Probe: return "probe";
        case StatementKind::Metadata: return "metadata";
        case StatementKind::Insert: return "insert";
        case StatementKind::Update: return "update";
        case StatementKind::Delete: return "delete";
        case StatementKind::Truncate: return "truncate";
        case StatementKind::Merge: return "merge";
        case StatementKind::Upsert: return "upsert";
        case StatementKind::CreateTable: return "create table";
        case StatementKind::CreateIndex: return "create index";
        case StatementKind::CreateView: return "create view";
        case StatementKind::CreateSchema: return "create schema";
        case StatementKind::Drop: return "drop";
        case StatementKind::SelectInto: return "select into";
        case StatementKind::Commit: return "commit";
    }
    return "unknown";
}

bool IsRowWrite(StatementKind kind) {
    // Only Insert, Update, Merge and Upsert count as row writes; Delete, Truncate and SelectInto
    // return false.
    return kind == StatementKind::Insert || kind == StatementKind::Update || kind == StatementKind::Merge ||
           kind == StatementKind::Upsert;
}

}  // namespace tabvane::test

namespace tabvane::test::emu {
namespace {

// select count(*|1) from one table or one derived table, nothing else.
bool IsCountQuery(const Select& select) {
    // One core rules out a UNION, and any ORDER BY disqualifies the query. "select count(*) from
    // T" qualifies, while a WHERE, a GROUP BY, HAVING or a join of two sources does not.
    if (select.cores.size() != 1 || !select.orderBy.empty()) return false;
    const SelectCore& core = select.cores.front();
    if (core.items.size() != 1 || core.items[0].star || core.from.size() != 1 || core.where || !core.groupBy.empty() ||
        core.having) {
        return false;
    }
    const Expr& item = *core.items[0].expr;
    const TableRef& from = *core.from[0];
    // The single item must be a COUNT or COUNT_BIG call, and the single source a table or a
    // derived table.
    return item.kind == Expr::Kind::Function && (item.function == "COUNT" || item.function == "COUNT_BIG") &&
           (from.kind == TableRef::Kind::Table || from.kind == TableRef::Kind::Derived);
}

}  // namespace

std::string IdentityKey(const std::string& schema, const std::string& table, const std::string& column) {
    // Joins the parts with the 0x1F separator so that ("a","bc","d") and ("ab","c","d") give
    // different keys. CompilerDdl uses the same key to start and to drop a column's identity
    // counter.
    return schema + "\x1f" + table + "\x1f" + column;
}

Plan Compile(const ParsedStatement& parsed, const std::string& sql, CompileContext& context) {
    // The sql text goes to the Compiler so that Unsupported errors can quote the statement.
    return detail::Compiler(context, sql).CompileStatement(*parsed.statement);
}

namespace detail {

Plan Compiler::CompileStatement(const Statement& statement) {
    std::vector<Step> steps;
    switch (statement.kind) {
        case Statement::Kind::Select: {
            // A SELECT whose first core has INTO becomes a table creation plus an insert, with its
            // own plan kind.
            if (statement.select->cores.front().into) {
                CompileSelectInto(*statement.select, steps);
                plan_.kind = StatementKind::SelectInto;
                break;
            }
            const CompiledSelect select = CompileSelect(*statement.select, nullptr, SelectUse::Top);
            steps.push_back(Step::Of(Step::Kind::Query, select.sql));
            for (std::size_t k = 0; k < select.names.size(); ++k) {
                const auto& type = select.types[k];
                // A column without a known type is reported as ftString with zero sizes.
                plan_.columns.push_back(type ? ColumnInfoOf(select.names[k], *type)
                                             : ColumnInfo{select.names[k], TFieldType::ftString, 0, 0, 0});
            }
            plan_.columnTypes = select.types;
            // The order gives precedence: any system view makes the plan Catalog, then a count
            // query makes it Count, then a query reading no user table makes it Probe. These
            // fields are read only after CompileSelect has run.
            plan_.kind = !plan_.systemViews.empty()        ? StatementKind::Catalog
                         : IsCountQuery(*statement.select) ? StatementKind::Count
                         : !readsUserTables_               ? StatementKind::Probe
                                                           : StatementKind::Select;
            break;
        }
        case Statement::Kind::Insert:
            CompileInsert(*statement.insert, steps);
            plan_.kind = StatementKind::Insert;
            break;
        case Statement::Kind::Update:
            CompileUpdate(*statement.update, steps);
            plan_.kind = StatementKind::Update;
            break;
        case Statement::Kind::Delete:
            CompileDelete(*statement.del, steps);
            plan_.kind = StatementKind::Delete;
            break;
        case Statement::Kind::Truncate:
            plan_.kind = StatementKind::Truncate;
            CompileTruncate(*statement.truncate, steps);
            break;
        case Statement::Kind::Merge:
            CompileMerge(*statement.merge, steps);
            plan_.kind = StatementKind::Merge;
            break;
        case Statement::Kind::IfExists:
            CompileIfExists(*statement.ifExists, steps);
            plan_.kind = StatementKind::Upsert;
            break;
        case Statement::Kind::CreateTable:
            CompileCreateTable(*statement.createTable, steps);
            plan_.kind = StatementKind::CreateTable;
            break;
        case Statement::Kind::CreateIndex:
            CompileCreateIndex(*statement.createIndex, steps);
            plan_.kind = StatementKind::CreateIndex;
            break;
        case Statement::Kind::CreateView:
            CompileCreateView(*statement.createView, steps);
            plan_.kind = StatementKind::CreateView;
            break;
        case Statement::Kind::CreateSchema: {
            plan_.kind = StatementKind::CreateSchema;
            plan_.changesCatalog = true;
            const std::string name = Normalize(statement.schema);
            // An existing schema or a built-in one raises ObjectExists at compile time. The schema
            // itself is made only when the Native step runs.
            if (context_.catalog.FindSchema(name) || IsBuiltInSchema(d_, name)) {
                throw errors::ObjectExists(d_, name, "SCHEMA");
            }
            CompilerServices* services = &context_.services;
            // The lambda copies the name and the services pointer, so context_.services must
            // outlive the plan's steps.
            steps.push_back(Step::Run([services, name] { services->CreateSchema(name); }));
            break;
        }
        case Statement::Kind::Drop:
            CompileDrop(*statement.drop, steps);
            plan_.kind = StatementKind::Drop;
            break;
    }
    plan_.steps = std::move(steps);
    // plan_ is moved out, so CompileStatement can yield a plan only once per Compiler.
    return std::move(plan_);
}

}  // namespace detail

}  // namespace tabvane::test::emu
