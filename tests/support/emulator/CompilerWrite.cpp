// Statements that change rows: INSERT, UPDATE, DELETE, TRUNCATE, DB2's
// MERGE (an update, then an insert when no row matched) and SQL Server's
// IF [NOT] EXISTS ... ELSE ... upsert batch. Every value stored goes
// through tv_assign, which enforces the column's type, length and NOT NULL.

#include "platform/Text.h"
#include "support/emulator/CompilerImpl.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/Sqlite.h"

#include <algorithm>

namespace tabvane::test::emu::detail {
namespace {

bool Listed(const std::vector<const CatalogColumn*>& columns, const CatalogColumn& column) {
    return std::find(columns.begin(), columns.end(), &column) != columns.end();
}

// DB2 takes the type of a MERGE source row's value from the value itself:
// a bare parameter marker or NULL has none.
void RefuseUntyped(const Expr& value) {
    if (value.kind == Expr::Kind::Param) throw errors::UntypedParameterMarker();
    if (value.kind == Expr::Kind::Literal && value.literalType == Expr::LiteralType::Null) {
        throw errors::UntypedNull();
    }
}

}  // namespace

// Fills an AssignTarget from the catalog column and registers it with the compiler services. The
// returned call carries the number RegisterTarget hands back, not the target itself, so tv_assign
// works from that number when it checks type, length and NOT NULL at run time. For example, value
// SQL "?1" registered as target 7 becomes "tv_assign(?1, 7)".
std::string Compiler::Assign(const Typed& value, const CatalogTable& table, const CatalogColumn& column, bool update) {
    AssignTarget target;
    target.type = column.type;
    target.fullTable = FullTable(table);
    target.column = column.name;
    target.tableNumber = table.number;
    // Catalog ordinals count from one and the target wants a zero-based index, so a table's third
    // column gets columnNumber 2.
    target.columnNumber = column.ordinal - 1;
    target.notNull = column.notNull;
    target.update = update;
    return "tv_assign(" + value.sql + ", " + std::to_string(context_.services.RegisterTarget(target)) + ")";
}

// The identity key is built from schema, table and column and passed as a quoted text literal, so
// each identity column draws from its own counter.
std::string Compiler::IdentityCall(const CatalogTable& table, const CatalogColumn& column) const {
    return "tv_identity(" + QuoteLiteral(SqlValue::Text(IdentityKey(table.schema, table.name, column.name))) + ")";
}

// DEFAULT on an identity column always draws the next identity value, even if the column also has
// default SQL. Any other column uses its stored default text, or NULL when it has none.
std::string Compiler::DefaultOf(const CatalogTable& table, const CatalogColumn& column) {
    if (column.identity != IdentityKind::None) return IdentityCall(table, column);
    return column.defaultSql.empty() ? "NULL" : column.defaultSql;
}

// With an alias, only that alias qualifies the columns. Otherwise schema.table qualifies them, and
// on SQL Server the database name goes in front, so a three-part name also matches. Every column
// maps to sqliteAlias."name", which is the alias the calling statement gives the table in SQLite.
Source Compiler::TableSource(const CatalogTable& table, const std::optional<Name>& alias,
                             const std::string& sqliteAlias) const {
    Source source;
    if (alias) {
        source.qualifier = {Normalize(*alias)};
    } else {
        source.qualifier = {table.schema, table.name};
        if (d_ == Dialect::SqlServer) source.qualifier.insert(source.qualifier.begin(), context_.facts.databaseName);
    }
    for (const CatalogColumn& column : table.columns) {
        source.columns.push_back({column.name, column.type, sqliteAlias + "." + QuoteIdentifier(column.name)});
    }
    return source;
}

// The returned pointers point into table.columns and keep the written order, so values pair with
// them by position. An unknown name is rejected as undefined, and a name given twice is rejected
// as ambiguous.
std::vector<const CatalogColumn*> Compiler::TargetColumns(const CatalogTable& table, const std::vector<Name>& names) {
    std::vector<const CatalogColumn*> columns;
    if (names.empty()) {
        for (const CatalogColumn& column : table.columns) {
            // SQL Server leaves identity columns out of an INSERT without a column list.
            if (d_ == Dialect::SqlServer && column.identity != IdentityKind::None) continue;
            columns.push_back(&column);
        }
        return columns;
    }
    for (const Name& name : names) {
        const CatalogColumn* column = table.FindColumn(d_, Normalize(name));
        if (!column) throw errors::UndefinedColumn(d_, Normalize(name));
        if (Listed(columns, *column)) throw errors::AmbiguousColumn(d_, column->name);
        columns.push_back(column);
    }
    return columns;
}

// If the services allow identity values, no check is made at all. SQL Server refuses any explicit
// identity value and uses a different error for UPDATE. Other dialects refuse only GENERATED
// ALWAYS columns, so other identity kinds accept a given value.
void Compiler::CheckIdentityValue(const CatalogTable& table, const CatalogColumn& column, bool update) const {
    if (column.identity == IdentityKind::None || context_.services.IdentityValuesAllowed()) return;
    if (d_ == Dialect::SqlServer) {
        if (update) throw errors::IdentityUpdated(d_, column.name);
        throw errors::IdentityValueGiven(d_, table.name, column.name);
    }
    if (column.identity == IdentityKind::Always) throw errors::IdentityValueGiven(d_, table.name, column.name);
}

std::string Compiler::InsertColumns(const CatalogTable& table, const std::vector<const CatalogColumn*>& columns) const {
    std::vector<std::string> names;
    for (const CatalogColumn* column : columns) names.push_back(QuoteIdentifier(column->name));
    // Identity columns missing from the list are added after the listed ones, in table order.
    // InsertRow and CompileInsert add tv_identity calls in the same order, so names and values
    // stay aligned. For example, on SQL Server with no list, a table (id identity, a, b) gives
    // "(a, b, id)".
    for (const CatalogColumn& column : table.columns) {
        if (column.identity != IdentityKind::None && !Listed(columns, column))
            names.push_back(QuoteIdentifier(column.name));
    }
    return "(" + Join(names) + ")";
}

std::string Compiler::InsertRow(const CatalogTable& table, const std::vector<const CatalogColumn*>& columns,
                                const std::vector<ExprPtr>& values, const Scope& scope) {
    // Each VALUES row must have exactly one value per target column. This is checked before any
    // value is compiled.
    if (values.size() != columns.size()) throw errors::ValueCountMismatch(d_);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CatalogColumn& column = *columns[i];
        // DEFAULT skips the identity check because DefaultOf produces the identity value itself
        // rather than taking one from the user.
        if (values[i]->kind == Expr::Kind::Default) {
            texts.push_back(DefaultOf(table, column));
            continue;
        }
        CheckIdentityValue(table, column, false);
        texts.push_back(Assign(CompileExpr(*values[i], scope), table, column, false));
    }
    for (const CatalogColumn& column : table.columns) {
        if (column.identity != IdentityKind::None && !Listed(columns, column))
            texts.push_back(IdentityCall(table, column));
    }
    return "(" + Join(texts) + ")";
}

const CatalogColumn& Compiler::SetColumn(const CatalogTable& table, const Source& source,
                                         const QualifiedName& written) const {
    // The last part is the column name and any parts before it form the qualifier. This takes
    // end() - 1, so the written name needs at least one part.
    const std::vector<std::string> parts = Normalize(written);
    const std::vector<std::string> qualifier(parts.begin(), parts.end() - 1);
    // The qualifier must name the target source. With alias t, both "x" and "t.x" resolve, but a
    // name qualified by the MERGE source alias is reported as an undefined column.
    const CatalogColumn* column = Qualifies(source, qualifier) ? table.FindColumn(d_, parts.back()) : nullptr;
    if (!column) throw errors::UndefinedColumn(d_, parts.back());
    return *column;
}

std::string Compiler::SetList(const CatalogTable& table, const std::vector<Assignment>& sets, const Scope& scope) {
    std::vector<std::string> texts;
    for (const Assignment& set : sets) {
        // The target's columns are the scope's first source.
        const CatalogColumn& column = SetColumn(table, scope.sources.front(), set.column);
        if (set.value->kind == Expr::Kind::Default) {
            texts.push_back(QuoteIdentifier(column.name) + " = " + DefaultOf(table, column));
            continue;
        }
        CheckIdentityValue(table, column, true);
        texts.push_back(QuoteIdentifier(column.name) + " = " +
                        Assign(CompileExpr(*set.value, scope), table, column, true));
    }
    return Join(texts);
}

void Compiler::CompileInsert(const Insert& insert, std::vector<Step>& steps) {
    const CatalogTable& table = ResolveUserTable(insert.table);
    plan_.target = table;
    const std::vector<const CatalogColumn*> columns = TargetColumns(table, insert.columns);
    std::string sql = "INSERT INTO " + table.SqliteName() + " " + InsertColumns(table, columns);
    if (insert.select) {
        // The SELECT's output columns pair with the target columns by position, and a count
        // mismatch is an error.
        const CompiledSelect source = CompileSelect(*insert.select, nullptr, SelectUse::Top);
        if (source.names.size() != columns.size()) throw errors::ValueCountMismatch(d_);
        const std::string alias = NextAlias();
        std::vector<std::string> values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            CheckIdentityValue(table, *columns[i], false);
            // Output column i is read under the fresh alias as "c<i+1>", so with alias A the first
            // target takes A."c1", the second A."c2", and so on.
            const Typed value{alias + ".\"c" + std::to_string(i + 1) + "\"", source.types[i], false, false, {}};
            values.push_back(Assign(value, table, *columns[i], false));
        }
        for (const CatalogColumn& column : table.columns) {
            if (column.identity != IdentityKind::None && !Listed(columns, column))
                values.push_back(IdentityCall(table, column));
        }
        sql += " SELECT " + Join(values) + " FROM (" + source.sql + ") AS " + alias;
    } else {
        // VALUES rows compile against an empty scope, so no column name resolves inside them.
        const Scope empty;
        std::vector<std::string> rows;
        for (const auto& row : insert.rows) rows.push_back(InsertRow(table, columns, row, empty));
        sql += " VALUES " + Join(rows);
    }
    steps.push_back(Step::Of(Step::Kind::Exec, sql));
}

void Compiler::CompileUpdate(const Update& update, std::vector<Step>& steps) {
    const CatalogTable& table = ResolveUserTable(update.table);
    plan_.target = table;
    const std::string alias = NextAlias();
    Scope scope;
    scope.sources.push_back(TableSource(table, update.alias, alias));
    // SET and WHERE compile against the same scope, so both refer to the row through the alias the
    // UPDATE declares.
    std::string sql = "UPDATE " + table.SqliteName() + " AS " + alias + " SET " + SetList(table, update.sets, scope);
    if (update.where) sql += " WHERE " + CompileExpr(*update.where, scope).sql;
    steps.push_back(Step::Of(Step::Kind::Exec, sql));
}

void Compiler::CompileDelete(const Delete& del, std::vector<Step>& steps) {
    const CatalogTable& table = ResolveUserTable(del.table);
    plan_.target = table;
    const std::string alias = NextAlias();
    Scope scope;
    scope.sources.push_back(TableSource(table, del.alias, alias));
    std::string sql = "DELETE FROM " + table.SqliteName() + " AS " + alias;
    if (del.where) sql += " WHERE " + CompileExpr(*del.where, scope).sql;
    steps.push_back(Step::Of(Step::Kind::Exec, sql));
}

void Compiler::CompileTruncate(const Truncate& truncate, std::vector<Step>& steps) {
    // DB2 takes TRUNCATE only with IMMEDIATE; SQL Server empties the table
    // and starts its identity again from the seed.
    if (d_ == Dialect::Db2 && !truncate.immediate) throw errors::TruncateNeedsImmediate(d_, truncate.written);
    const CatalogTable& table = ResolveUserTable(truncate.table);
    plan_.target = table;
    // Both dialects empty the table with one DELETE. Only SQL Server goes on to add the identity
    // restarts below.
    steps.push_back(Step::Of(Step::Kind::Exec, "DELETE FROM " + table.SqliteName()));
    if (d_ != Dialect::SqlServer) return;
    for (const CatalogColumn& column : table.columns) {
        if (column.identity == IdentityKind::None) continue;
        const std::string key = IdentityKey(table.schema, table.name, column.name);
        CompilerServices* services = &context_.services;
        // The restart runs only when the steps are executed, not at compile time. The lambda holds
        // a pointer to the services, so those services must outlive the step list.
        steps.push_back(Step::Run([services, key] { services->RestartIdentity(key); }));
    }
}

// Emits one MergeRow step per source row. Each step carries both the UPDATE text and the INSERT
// text, and which of them runs is decided when the step executes.
void Compiler::CompileMerge(const Merge& merge, std::vector<Step>& steps) {
    const CatalogTable& table = ResolveUserTable(merge.target);
    plan_.target = table;
    const std::vector<const CatalogColumn*> insertColumns =
        merge.hasInsert ? TargetColumns(table, merge.insertColumns) : std::vector<const CatalogColumn*>{};
    for (const auto& row : merge.sourceRows) {
        if (row.size() != merge.sourceColumns.size()) throw errors::ValueCountMismatch(d_);
        // The source row's columns stand for its values wherever they are named.
        const Scope empty;
        Source source;
        source.qualifier = {Normalize(merge.sourceAlias)};
        for (std::size_t k = 0; k < row.size(); ++k) {
            // The check runs before compiling, so DB2 rejects a bare marker or NULL even where the
            // value's type could be inferred from a target column.
            if (d_ == Dialect::Db2) RefuseUntyped(*row[k]);
            const Typed value = CompileExpr(*row[k], empty);
            source.columns.push_back(
                {Normalize(merge.sourceColumns[k]), value.type, "(" + value.sql + ")", value.constant});
        }
        Step step{Step::Kind::MergeRow, {}, {}, false, {}, {}, {}};
        if (merge.hasUpdate) {
            const std::string alias = NextAlias();
            Scope scope;
            // The target goes first, as SetList requires. The source goes second, so ON and SET
            // can read the row's values.
            scope.sources.push_back(TableSource(table, merge.targetAlias, alias));
            scope.sources.push_back(source);
            step.sql = "UPDATE " + table.SqliteName() + " AS " + alias + " SET " +
                       SetList(table, merge.updates, scope) + " WHERE " + CompileExpr(*merge.on, scope).sql;
        }
        if (merge.hasInsert) {
            Scope scope;
            // The insert scope holds only the source, so target columns cannot be named in the
            // inserted values.
            scope.sources.push_back(source);
            step.insertSql = "INSERT INTO " + table.SqliteName() + " " + InsertColumns(table, insertColumns) +
                             " VALUES " + InsertRow(table, insertColumns, merge.insertValues, scope);
        }
        steps.push_back(std::move(step));
    }
}

void Compiler::CompileIfExists(const IfExists& statement, std::vector<Step>& steps) {
    const Expr* condition = statement.condition.get();
    Step step{Step::Kind::IfExists, {}, {}, false, {}, {}, {}};
    // A Unary condition marks IF NOT EXISTS: the step is negated and the operand inside it is
    // probed instead.
    if (condition->kind == Expr::Kind::Unary) {
        step.negate = true;
        condition = condition->left.get();
    }
    const CompiledSelect probe = CompileSelect(*condition->select, nullptr, SelectUse::Subquery);
    // Wrapping the subquery in SELECT EXISTS yields a single 0 or 1 for the step to test.
    step.sql = "SELECT EXISTS (" + probe.sql + ")";
    CompileNested(*statement.then, step.then);
    // Each branch compiles into the step's own list. Without an ELSE, the otherwise list stays
    // empty.
    if (statement.otherwise) CompileNested(*statement.otherwise, step.otherwise);
    steps.push_back(std::move(step));
}

// Recursion through CompileIfExists allows IF chains nested inside branches. Any other kind of
// statement in a branch is reported as unsupported, together with the statement text.
void Compiler::CompileNested(const Statement& statement, std::vector<Step>& steps) {
    switch (statement.kind) {
        case Statement::Kind::Insert: CompileInsert(*statement.insert, steps); break;
        case Statement::Kind::Update: CompileUpdate(*statement.update, steps); break;
        case Statement::Kind::Delete: CompileDelete(*statement.del, steps); break;
        case Statement::Kind::IfExists: CompileIfExists(*statement.ifExists, steps); break;
        default: Unsupported(d_, "IF ... runs INSERT, UPDATE or DELETE statements only", sql_);
    }
}

}  // namespace tabvane::test::emu::detail
