// Queries and expressions: FROM items, scopes and names, select lists,
// comparisons with the columns' own types, functions, ORDER BY and limits.

#include "platform/Text.h"
#include "support/emulator/CompilerImpl.h"
#include "support/emulator/Decimal.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/Sqlite.h"

namespace tabvane::test::emu::detail {
namespace {

// Each helper tests the family of a type that may be absent and gives false when the type is
// unknown, as it is for NULL literals and parameters.
bool IsDecimal(const std::optional<SqlType>& type) { return type && type->family == TypeFamily::Decimal; }
bool IsFloat(const std::optional<SqlType>& type) { return type && type->family == TypeFamily::Float; }
bool IsInteger(const std::optional<SqlType>& type) { return type && type->family == TypeFamily::Integer; }
bool IsStringType(const std::optional<SqlType>& type) { return type && type->IsString(); }

// Joins the parts exactly as they were written, without normalising them, so that SQL Server
// messages name the object the way the statement spelled it.
std::string Written(const QualifiedName& name) {
    std::vector<std::string> parts;
    for (const Name& part : name) parts.push_back(part.text);
    return Join(parts, ".");
}

}  // namespace

// Throws on every call and never returns, so callers may put it last in a function that returns a
// value.
void Unsupported(Dialect dialect, const std::string& detail, const std::string& sql) {
    throw errors::UnknownShape(dialect, detail, sql);
}

// Keeps only a reference to the statement text, so that string must outlive the compiler.
Compiler::Compiler(CompileContext& context, const std::string& sql)
    : d_(context.dialect), context_(context), sql_(sql) {}

std::vector<std::string> Compiler::Normalize(const QualifiedName& name) const {
    std::vector<std::string> parts;
    for (const Name& part : name) parts.push_back(Normalize(part));
    return parts;
}

// Resolves the name as a column type would be declared, so helpers can say "decimal" with
// arguments such as {"10", "2"} instead of building a SqlType by hand.
SqlType Compiler::TypeNamed(const std::string& name, std::vector<std::string> args) const {
    return ResolveType(d_, WrittenType{name, std::move(args), false}, TypeUse::Column);
}

// SQL Server: one part takes schema dbo, two parts give schema and name, and three parts are
// accepted only when the first is the current database, compared by SameText. With database
// "Sales", "Sales.dbo.Orders" gives {"dbo", "Orders"} and "Other.dbo.Orders" throws. The other
// dialect takes the current schema for one part and allows at most two parts.
std::pair<std::string, std::string> Compiler::SchemaAndName(const QualifiedName& name) const {
    const std::vector<std::string> parts = Normalize(name);
    if (d_ == Dialect::SqlServer) {
        if (parts.size() == 1) return {"dbo", parts[0]};
        if (parts.size() == 2) return {parts[0], parts[1]};
        if (parts.size() == 3 && SameText(parts[0], context_.facts.databaseName)) return {parts[1], parts[2]};
        throw errors::UndefinedObject(d_, Written(name));
    }
    if (parts.size() == 1) return {context_.facts.currentSchema, parts[0]};
    if (parts.size() == 2) return {parts[0], parts[1]};
    throw errors::UndefinedObject(d_, Join(parts, "."));
}

// Compares the written qualifier with the tail of the source's qualifier. For a source {"Sales",
// "dbo", "Orders"}, the qualifiers {"Orders"} and {"dbo", "Orders"} match and {"x", "Orders"} does
// not. An empty qualifier, as for an unqualified column or "*", matches every source. A qualifier
// longer than the source's never matches.
bool Compiler::Qualifies(const Source& source, const std::vector<std::string>& qualifier) const {
    if (qualifier.size() > source.qualifier.size()) return false;
    const std::size_t offset = source.qualifier.size() - qualifier.size();
    for (std::size_t i = 0; i < qualifier.size(); ++i) {
        if (!SameName(d_, source.qualifier[offset + i], qualifier[i])) return false;
    }
    return true;
}

// The fully qualified name as the server reports it: database.schema.name on SQL Server and
// schema.name otherwise.
std::string Compiler::FullTable(const CatalogTable& table) const {
    return d_ == Dialect::SqlServer ? context_.facts.databaseName + "." + table.schema + "." + table.name
                                    : table.schema + "." + table.name;
}

// When allowed, system views are tried first, so they take precedence over a user table with the
// same name. Each view goes into plan_.systemViews once, checked by pointer, and keeps the
// normalised parts as its qualifier.
ResolvedTable Compiler::ResolveTable(const QualifiedName& name, bool allowSystemViews) {
    ResolvedTable resolved;
    const std::vector<std::string> parts = Normalize(name);
    if (allowSystemViews) {
        if (const SystemView* view = FindSystemView(d_, parts, context_.facts.databaseName)) {
            bool known = false;
            for (const SystemView* seen : plan_.systemViews) known = known || seen == view;
            if (!known) plan_.systemViews.push_back(view);
            resolved.view = view;
            resolved.qualifier = parts;
            resolved.display = Join(parts, ".");
            return resolved;
        }
    }
    // User tables: a missing table throws UndefinedObject with the display name. The qualifier is
    // rebuilt from the catalog's schema and name, with the database in front on SQL Server, so
    // that one, two or three written parts all qualify its columns through Qualifies.
    const auto [schema, table] = SchemaAndName(name);
    resolved.table = context_.catalog.FindTable(schema, table);
    resolved.display = d_ == Dialect::SqlServer ? Written(name) : schema + "." + table;
    if (!resolved.table) throw errors::UndefinedObject(d_, resolved.display);
    resolved.qualifier = {resolved.table->schema, resolved.table->name};
    if (d_ == Dialect::SqlServer) resolved.qualifier.insert(resolved.qualifier.begin(), context_.facts.databaseName);
    // Records that the statement touched a user table. System views alone leave this false.
    readsUserTables_ = true;
    return resolved;
}

// Passing false keeps system views out, so .table is set: ResolveTable throws before it could stay
// null. Catalog views are refused here because writes need a real table.
const CatalogTable& Compiler::ResolveUserTable(const QualifiedName& name) {
    const CatalogTable& table = *ResolveTable(name, false).table;
    if (table.view) Unsupported(d_, "writing through the view " + table.name + " is not emulated", sql_);
    return table;
}

// Returns text to append after an expression, starting with a space: decimals and strings compare
// through the emulator's collations, and every other type uses SQLite's own comparison.
std::string Compiler::Collation(const std::optional<SqlType>& type) const {
    if (IsDecimal(type)) return " COLLATE TV_DECIMAL";
    if (IsStringType(type)) return d_ == Dialect::SqlServer ? " COLLATE TV_MSSQL" : " COLLATE TV_DB2";
    return {};
}

// A literal is converted now with Coerce and becomes a typed literal of the target type. A NULL
// literal stays as it is, untyped. Anything else, such as a parameter, is wrapped in tv_cmp or
// tv_cast with the id of the registered type, so the conversion happens when the statement runs.
// The constant flag is kept.
Typed Compiler::CoerceConstant(const Typed& constant, const SqlType& type, CoercionMode mode) {
    if (constant.literal) {
        if (constant.value.IsNull()) return constant;
        const SqlValue value = Coerce(type, constant.value, mode);
        Typed typed{QuoteLiteral(value), type, true, true, value};
        return typed;
    }
    const int id = context_.services.RegisterType(type);
    const char* function = mode == CoercionMode::Compare ? "tv_cmp" : "tv_cast";
    return Typed{std::string(function) + "(" + constant.sql + ", " + std::to_string(id) + ")",
                 type,
                 constant.constant,
                 false,
                 {}};
}

// Only a constant facing a typed non-constant is converted to that side's type. Two constants, or
// two columns, are left as written. For `price = ?` with a decimal price, the right side becomes
// tv_cmp(?1, id) and TV_DECIMAL is appended. SQLite honours an explicit COLLATE on either operand.
// The result is an untyped condition.
Typed Compiler::CompileComparison(const std::string& op, Typed left, Typed right) {
    if (left.constant && !right.constant && right.type)
        left = CoerceConstant(left, *right.type, CoercionMode::Compare);
    else if (right.constant && !left.constant && left.type)
        right = CoerceConstant(right, *left.type, CoercionMode::Compare);
    const std::optional<SqlType>& type = left.type ? left.type : right.type;
    return Typed{"(" + left.sql + " " + op + " " + right.sql + Collation(type) + ")", std::nullopt, false, false, {}};
}

// ---- select ------------------------------------------------------------

std::string Compiler::OutputName(const SelectItem& item, std::size_t position) const {
    // An alias wins, then the last part of a bare column name. Other expressions get an empty name
    // on SQL Server and their 1-based position as text on the other dialect, so `SELECT a + 1`
    // there is named "1".
    if (item.alias) return Normalize(*item.alias);
    if (item.expr && item.expr->kind == Expr::Kind::Column) return Normalize(item.expr->name.back());
    return d_ == Dialect::SqlServer ? std::string() : std::to_string(position);
}

// The first core fixes the output names and types, and its scope is kept for ORDER BY expressions.
// Later cores are joined with their set operator and are checked only for the same column count,
// not for matching types.
CompiledSelect Compiler::CompileSelect(const Select& select, const Scope* parent, SelectUse use) {
    CompiledSelect out;
    Scope firstScope;
    std::string text;
    for (std::size_t i = 0; i < select.cores.size(); ++i) {
        const SelectCore& core = select.cores[i];
        // TOP is refused in a union because the LIMIT below applies to the whole compound. INTO is
        // accepted only in the first core of a top-level select.
        if (select.cores.size() > 1 && core.top) Unsupported(d_, "TOP inside a UNION is not emulated", sql_);
        if (core.into && (use != SelectUse::Top || i > 0)) Unsupported(d_, "INTO here is not emulated", sql_);
        CompiledSelect part;
        Scope scope;
        const std::string coreSql = CompileCore(core, parent, part, scope);
        if (i == 0) {
            out.names = part.names;
            out.types = part.types;
            firstScope = std::move(scope);
            text = coreSql;
        } else {
            if (part.names.size() != out.names.size()) {
                Unsupported(d_, "the queries of a " + select.setOperators[i - 1] + " need the same number of columns",
                            sql_);
            }
            text += " " + select.setOperators[i - 1] + " " + coreSql;
        }
    }
    if (!select.orderBy.empty()) {
        const bool top = select.cores.front().top.has_value();
        // SQL Server rejects ORDER BY in a derived table, subquery or view unless the first core
        // has TOP. A top-level query always may order.
        if (d_ == Dialect::SqlServer && use != SelectUse::Top && !top) throw errors::OrderByInDerivedTable(d_);
        std::vector<std::string> items;
        for (const OrderItem& item : select.orderBy) {
            const Expr& expr = *item.expr;
            std::string sql;
            // An integer literal orders by position. ORDER BY 2 becomes "c2" with that column's
            // collation, and 0 or a number past the last column is refused.
            if (expr.kind == Expr::Kind::Literal && expr.literalType == Expr::LiteralType::Integer) {
                if (expr.value.integer < 1 || expr.value.integer > static_cast<std::int64_t>(out.names.size())) {
                    Unsupported(d_, "ORDER BY " + std::to_string(expr.value.integer) + " is not a column of the query",
                                sql_);
                }
                const auto index = static_cast<std::size_t>(expr.value.integer - 1);
                sql = "\"c" + std::to_string(index + 1) + "\"" + Collation(out.types[index]);
            } else {
                // A one-part name that matches an output name orders by that output column, and
                // the first match wins. Otherwise a single select compiles the expression against
                // its FROM sources, while a union, whose output has no such sources, is refused.
                int match = -1;
                if (expr.kind == Expr::Kind::Column && expr.name.size() == 1) {
                    for (std::size_t k = 0; k < out.names.size(); ++k) {
                        if (match < 0 && SameName(d_, out.names[k], Normalize(expr.name[0])))
                            match = static_cast<int>(k);
                    }
                }
                if (match >= 0) {
                    sql = "\"c" + std::to_string(match + 1) + "\"" +
                          Collation(out.types[static_cast<std::size_t>(match)]);
                } else if (select.cores.size() == 1) {
                    const Typed typed = CompileExpr(expr, firstScope);
                    sql = typed.sql + Collation(typed.type);
                } else {
                    Unsupported(d_, "ORDER BY of a UNION names a column of the query", sql_);
                }
            }
            items.push_back(sql + (item.descending ? " DESC" : ""));
        }
        text += " ORDER BY " + Join(items, ", ");
    }
    // FETCH FIRST takes precedence over TOP. TOP is used only when there is one core, and either
    // becomes a LIMIT after ORDER BY.
    std::optional<std::int64_t> limit = select.fetchFirst;
    if (!limit && select.cores.size() == 1) limit = select.cores.front().top;
    if (limit) text += " LIMIT " + std::to_string(*limit);
    out.sql = text;
    return out;
}

// FROM items are compiled first so that the scope holds every source before the select list,
// WHERE, GROUP BY and HAVING refer to it. The parent scope lets subqueries inside these clauses
// see outer columns.
std::string Compiler::CompileCore(const SelectCore& core, const Scope* parent, CompiledSelect& out, Scope& scope) {
    scope.parent = parent;
    std::vector<std::string> from;
    for (const auto& ref : core.from) from.push_back(CompileFromItem(*ref, scope));
    std::vector<std::string> list;
    // Output columns are named c1, c2, ... by their place in the list, which is how ORDER BY and
    // derived tables refer to them.
    const auto add = [&](const std::string& name, const std::optional<SqlType>& type, const std::string& sql) {
        out.names.push_back(name);
        out.types.push_back(type);
        list.push_back(sql + " AS \"c" + std::to_string(list.size() + 1) + "\"");
    };
    for (const SelectItem& item : core.items) {
        if (!item.star) {
            const Typed typed = CompileExpr(*item.expr, scope);
            // The position passed counts the columns a "*" has already expanded, so an unnamed
            // item after a three-column star is number 4.
            add(OutputName(item, list.size() + 1), typed.type, typed.sql);
            continue;
        }
        // A star expands every source its qualifier matches, in FROM order. A bare "*" matches
        // them all. A qualifier that matches nothing throws UndefinedObject.
        if (scope.sources.empty()) Unsupported(d_, "\"*\" needs a FROM clause", sql_);
        const std::vector<std::string> qualifier = Normalize(item.starQualifier);
        bool matched = false;
        for (const Source& source : scope.sources) {
            if (!Qualifies(source, qualifier)) continue;
            matched = true;
            for (const SourceColumn& column : source.columns) add(column.name, column.type, column.sql);
        }
        if (!matched) throw errors::UndefinedObject(d_, Join(qualifier, "."));
    }
    std::string text = std::string("SELECT ") + (core.distinct ? "DISTINCT " : "") + Join(list, ", ");
    // CROSS JOIN keeps SQLite from reordering the tables: rows come out in
    // the order of the FROM clause, as the servers deliver small catalogs.
    if (!from.empty()) text += " FROM " + Join(from, " CROSS JOIN ");
    // WHERE and HAVING are emitted as compiled. GROUP BY adds each key's collation so that groups
    // form the same way comparisons do.
    if (core.where) text += " WHERE " + CompileExpr(*core.where, scope).sql;
    if (!core.groupBy.empty()) {
        std::vector<std::string> groups;
        for (const auto& expr : core.groupBy) {
            const Typed typed = CompileExpr(*expr, scope);
            groups.push_back(typed.sql + Collation(typed.type));
        }
        text += " GROUP BY " + Join(groups, ", ");
    }
    if (core.having) text += " HAVING " + CompileExpr(*core.having, scope).sql;
    return text;
}

// Values are compiled in an empty scope, so a row cannot name a column. Each row must have the
// first row's width. Each column's type comes from the first row, so a leading NULL leaves the
// column untyped.
std::vector<SourceColumn> Compiler::RowColumns(const std::vector<std::vector<ExprPtr>>& rows, const std::string& alias,
                                               const std::vector<Name>& names, std::string& sql) {
    const Scope empty;
    std::vector<std::string> texts;
    std::vector<std::optional<SqlType>> types;
    for (const auto& row : rows) {
        if (row.size() != rows.front().size()) throw errors::ValueCountMismatch(d_);
        std::vector<std::string> values;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const Typed typed = CompileExpr(*row[k], empty);
            if (types.size() <= k) types.push_back(typed.type);
            values.push_back(typed.sql);
        }
        texts.push_back("(" + Join(values, ", ") + ")");
    }
    // Given names must match the width. Without them the columns are named "1", "2", .... The SQL
    // refers to them by the column1, column2, ... names that SQLite gives the columns of VALUES.
    if (!names.empty() && names.size() != types.size()) throw errors::ValueCountMismatch(d_);
    std::vector<SourceColumn> columns;
    for (std::size_t k = 0; k < types.size(); ++k) {
        columns.push_back({names.empty() ? std::to_string(k + 1) : Normalize(names[k]), types[k],
                           alias + ".column" + std::to_string(k + 1)});
    }
    sql = "(VALUES " + Join(texts, ", ") + ") AS " + alias;
    return columns;
}

// Each item, a join included, takes a fresh alias tN. A written alias replaces the table's
// qualifier, so after `FROM Orders o` only "o" qualifies its columns.
std::string Compiler::CompileFromItem(const TableRef& ref, Scope& scope) {
    const std::string alias = NextAlias();
    Source source;
    if (ref.alias) source.qualifier = {Normalize(*ref.alias)};
    std::string sql;
    switch (ref.kind) {
        case TableRef::Kind::Table: {
            const ResolvedTable resolved = ResolveTable(ref.name, true);
            if (!ref.alias) source.qualifier = resolved.qualifier;
            if (resolved.view) {
                // System views are read from SQLite's temp schema under their key, with column
                // types resolved as declared. User tables are read through their SQLite name with
                // their catalog types.
                sql = "temp." + QuoteIdentifier(resolved.view->key) + " AS " + alias;
                for (const SystemViewColumn& column : resolved.view->columns) {
                    source.columns.push_back({column.name, ResolveType(d_, column.type, TypeUse::Column),
                                              alias + "." + QuoteIdentifier(column.name)});
                }
            } else {
                sql = resolved.table->SqliteName() + " AS " + alias;
                for (const CatalogColumn& column : resolved.table->columns) {
                    source.columns.push_back({column.name, column.type, alias + "." + QuoteIdentifier(column.name)});
                }
            }
            break;
        }
        case TableRef::Kind::Derived: {
            // The derived query is compiled with the parent scope, not this one, so it sees outer
            // columns but not the other items of the same FROM. Its output columns are read back
            // as "cN".
            const CompiledSelect inner = CompileSelect(*ref.select, scope.parent, SelectUse::Derived);
            if (!ref.columnAliases.empty() && ref.columnAliases.size() != inner.names.size()) {
                throw errors::ValueCountMismatch(d_);
            }
            for (std::size_t k = 0; k < inner.names.size(); ++k) {
                const std::string name = ref.columnAliases.empty() ? inner.names[k] : Normalize(ref.columnAliases[k]);
                source.columns.push_back({name, inner.types[k], alias + ".\"c" + std::to_string(k + 1) + "\""});
            }
            sql = "(" + inner.sql + ") AS " + alias;
            break;
        }
        // RowColumns fills sql with the VALUES text and its alias.
        case TableRef::Kind::Values: source.columns = RowColumns(ref.rows, alias, ref.columnAliases, sql); break;
        // Both sides add their own sources to the scope before ON is compiled, so ON may name
        // either side. INNER is written as CROSS JOIN to keep the FROM order. The join returns
        // early because it adds no source of its own.
        case TableRef::Kind::Join: {
            const std::string left = CompileFromItem(*ref.left, scope);
            const std::string right = CompileFromItem(*ref.right, scope);
            sql = left + " " + (ref.joinType == "INNER" ? std::string("CROSS") : ref.joinType) + " JOIN " + right;
            if (ref.on) sql += " ON " + CompileExpr(*ref.on, scope).sql;
            return sql;
        }
    }
    scope.sources.push_back(std::move(source));
    return sql;
}

// ---- expressions -------------------------------------------------------

Typed Compiler::CompileColumn(const Expr& expr, const Scope& scope) {
    const std::vector<std::string> parts = Normalize(expr.name);
    const std::string column = parts.back();
    const std::vector<std::string> qualifier(parts.begin(), parts.end() - 1);
    for (const Scope* level = &scope; level; level = level->parent) {
        const SourceColumn* found = nullptr;
        for (const Source& source : level->sources) {
            if (!Qualifies(source, qualifier)) continue;
            for (const SourceColumn& candidate : source.columns) {
                if (!SameName(d_, candidate.name, column)) continue;
                if (found) throw errors::AmbiguousColumn(d_, Join(parts, "."));
                found = &candidate;
            }
        }
        if (found) return Typed{found->sql, found->type, found->constant, false, {}};
    }
    throw errors::UndefinedColumn(d_, d_ == Dialect::SqlServer ? Written(expr.name) : Join(parts, "."));
}

// Special registers become literal text or tv_now calls. The text results are not marked constant,
// so comparisons do not convert them. USER is "dbo" on SQL Server and the upper-cased user name on
// the other dialect. Unknown names are refused.
Typed Compiler::CompileSpecial(const Expr& expr) {
    const std::string& special = expr.special;
    const auto text = [&](const std::string& value, const SqlType& type) {
        return Typed{QuoteLiteral(SqlValue::Text(value)), type, false, false, {}};
    };
    if (special == "CURRENT TIMESTAMP") {
        return d_ == Dialect::SqlServer ? Typed{"tv_now('datetime')", TypeNamed("datetime"), false, false, {}}
                                        : Typed{"tv_now('timestamp')", TypeNamed("timestamp"), false, false, {}};
    }
    if (special == "CURRENT DATE") return Typed{"tv_now('date')", TypeNamed("date"), false, false, {}};
    if (special == "CURRENT TIME") return Typed{"tv_now('time')", TypeNamed("time"), false, false, {}};
    const SqlType name = d_ == Dialect::SqlServer ? TypeNamed("nvarchar", {"128"}) : TypeNamed("varchar", {"128"});
    if (special == "CURRENT SCHEMA") return text(context_.facts.currentSchema, name);
    if (special == "CURRENT SERVER") return text(UpperCase(context_.facts.databaseName), name);
    if (special == "USER") return text(d_ == Dialect::SqlServer ? "dbo" : UpperCase(context_.facts.userName), name);
    if (special == "@@VERSION") return Typed{"tv_version()", TypeNamed("nvarchar", {"300"}), false, false, {}};
    Unsupported(d_, special + " is not emulated", sql_);
}

// All arguments are compiled before the name is checked. arity refuses any other argument count,
// call passes the arguments through to a SQLite function (adding DISTINCT when written), and
// firstType returns the type of the first typed argument.
Typed Compiler::CompileFunction(const Expr& expr, const Scope& scope) {
    const std::string& name = expr.function;
    std::vector<Typed> args;
    for (const auto& arg : expr.list) args.push_back(CompileExpr(*arg, scope));
    const auto arity = [&](std::size_t least, std::size_t most) {
        if (args.size() < least || args.size() > most) {
            Unsupported(d_,
                        "the function " + name + " with " + std::to_string(args.size()) + " arguments is not emulated",
                        sql_);
        }
    };
    const auto call = [&](const std::string& function, const std::optional<SqlType>& type) {
        std::vector<std::string> texts;
        for (const Typed& arg : args) texts.push_back(arg.sql);
        return Typed{function + "(" + std::string(expr.distinct ? "DISTINCT " : "") + Join(texts, ", ") + ")",
                     type,
                     false,
                     false,
                     {}};
    };
    const auto firstType = [&]() -> std::optional<SqlType> {
        for (const Typed& arg : args) {
            if (arg.type) return arg.type;
        }
        return std::nullopt;
    };
    const bool mssql = d_ == Dialect::SqlServer;
    if (name == "COUNT" || (mssql && name == "COUNT_BIG")) {
        // COUNT has the dialect's integer type (int or integer) and COUNT_BIG has bigint. COUNT(*)
        // skips the arity check.
        const SqlType type = name == "COUNT" ? IntegerType() : TypeNamed("bigint");
        if (expr.star) return Typed{"count(*)", type, false, false, {}};
        arity(1, 1);
        return call("count", type);
    }
    if (name == "SUM" || name == "MIN" || name == "MAX" || name == "AVG") {
        arity(1, 1);
        const std::optional<SqlType>& type = args[0].type;
        const std::string distinct = expr.distinct ? "DISTINCT " : "";
        if (name == "SUM" && IsDecimal(type)) {
            // SQLite would add decimals as doubles; the servers add them exactly.
            if (expr.distinct) Unsupported(d_, "SUM(DISTINCT ...) of decimals is not emulated", sql_);
            // The sum keeps the argument's scale and widens its precision to the dialect's
            // largest, 38 or 31.
            SqlType sum = *type;
            sum.precision = mssql ? 38 : 31;
            return Typed{"tv_dec_sum(" + args[0].sql + ")", sum, false, false, {}};
        }
        if (name == "AVG" && IsDecimal(type)) Unsupported(d_, "AVG of decimals is not emulated", sql_);
        if (name == "AVG" && IsInteger(type)) {
            // The average of integers is an integer on both servers.
            return Typed{"CAST(avg(" + distinct + args[0].sql + ") AS INTEGER)", type, false, false, {}};
        }
        // MIN and MAX compare by the column's kind (decimals as numbers, SQL Server texts without case).
        return Typed{LowerCase(name) + "(" + distinct + args[0].sql + Collation(type) + ")", type, false, false, {}};
    }
    // The two-argument SQLite trims are given ' ' so that only spaces are removed. LEN drops
    // trailing spaces before counting.
    if (name == "UPPER" || name == "LOWER" || (!mssql && (name == "UCASE" || name == "LCASE"))) {
        arity(1, 1);
        return call(name == "UPPER" || name == "UCASE" ? "upper" : "lower", args[0].type);
    }
    if (name == "LTRIM" || name == "RTRIM" || (!mssql && name == "TRIM")) {
        arity(1, 1);
        return Typed{LowerCase(name) + "(" + args[0].sql + ", ' ')", args[0].type, false, false, {}};
    }
    if (mssql && name == "LEN") {
        arity(1, 1);
        return Typed{"length(rtrim(" + args[0].sql + ", ' '))", IntegerType(), false, false, {}};
    }
    if (!mssql && name == "LENGTH") {
        arity(1, 1);
        // For types measured in bytes, casting to BLOB makes SQLite count bytes rather than
        // characters.
        const bool bytes = args[0].type && args[0].type->byteLength;
        return Typed{bytes ? "length(CAST(" + args[0].sql + " AS BLOB))" : "length(" + args[0].sql + ")",
                     IntegerType(),
                     false,
                     false,
                     {}};
    }
    if ((mssql && name == "SUBSTRING") || (!mssql && name == "SUBSTR")) {
        // SQL Server's SUBSTRING needs all three arguments, while SUBSTR takes two or three.
        arity(mssql ? 3 : 2, 3);
        return call("substr", args[0].type);
    }
    if (mssql && (name == "LEFT" || name == "RIGHT")) {
        arity(2, 2);
        // RIGHT uses SQLite's negative start, which counts from the end: RIGHT('abcde', 2) becomes
        // substr('abcde', -(2)), giving 'de'.
        const std::string sql = name == "LEFT" ? "substr(" + args[0].sql + ", 1, " + args[1].sql + ")"
                                               : "substr(" + args[0].sql + ", -(" + args[1].sql + "))";
        return Typed{sql, args[0].type, false, false, {}};
    }
    if (name == "REPLACE") {
        arity(3, 3);
        return call("replace", args[0].type);
    }
    // COALESCE and the dialect's ISNULL or VALUE take 2 to 64 arguments and have the type of the
    // first typed one.
    if (name == "COALESCE" || (mssql && name == "ISNULL") || (!mssql && name == "VALUE")) {
        arity(2, 64);
        return call("coalesce", firstType());
    }
    if (name == "NULLIF") {
        arity(2, 2);
        return call("nullif", args[0].type);
    }
    if (name == "ABS") {
        arity(1, 1);
        return call("abs", args[0].type);
    }
    if (mssql && (name == "GETDATE" || name == "SYSDATETIME")) {
        arity(0, 0);
        return name == "GETDATE" ? Typed{"tv_now('datetime')", TypeNamed("datetime"), false, false, {}}
                                 : Typed{"tv_now('datetime2')", TypeNamed("datetime2"), false, false, {}};
    }
    // The argument's SQL passes through unchanged, typed as xml. An untyped parameter throws
    // UntypedParameterMarker, and only string or binary types are accepted.
    if (!mssql && name == "XMLPARSE") {
        // "XML parsing" (https://www.ibm.com/docs/en/db2-for-zos/12?topic=data-xml-parsing): XMLPARSE
        // takes a character or binary value; a parameter marker must be typed,
        // as in xmlparse(document cast(? as clob(1k)) preserve whitespace).
        arity(1, 1);
        if (!args[0].type) throw errors::UntypedParameterMarker();
        if (!args[0].type->IsString() && !args[0].type->IsBinary()) {
            throw errors::CastNotSupported("SYSIBM." + args[0].type->name, "SYSIBM.XML");
        }
        return Typed{args[0].sql, TypeNamed("xml"), false, false, {}};
    }
    // The third argument is checked on the source expression, so it must be an integer literal
    // from 0 to 12. Its value becomes the type's precision: a third argument of 6 gives
    // timestamp(6).
    if (!mssql && (name == "TIMESTAMP_FORMAT" || name == "TO_TIMESTAMP" || name == "TO_DATE")) {
        arity(2, 3);
        if (args.size() == 2) {
            return Typed{
                "TIMESTAMP_FORMAT(" + args[0].sql + ", " + args[1].sql + ")", TypeNamed("timestamp"), false, false, {}};
        }
        // The precision-constant: a whole number from 0 to 12.
        if (!expr.list[2] || expr.list[2]->kind != Expr::Kind::Literal ||
            expr.list[2]->literalType != Expr::LiteralType::Integer || expr.list[2]->value.integer < 0 ||
            expr.list[2]->value.integer > 12) {
            throw errors::InvalidTypeArguments(d_, "TIMESTAMP(" + args[2].sql + ")");
        }
        const std::string digits = std::to_string(expr.list[2]->value.integer);
        return Typed{"TIMESTAMP_FORMAT(" + args[0].sql + ", " + args[1].sql + ", " + digits + ")",
                     TypeNamed("timestamp", {digits}), false, false, {}};
    }
    Unsupported(d_, "the function " + name + " is not emulated", sql_);
}

// Literals keep their value so that comparisons can convert them when compiling. Each kind of
// literal gets the narrowest type that covers it.
Typed Compiler::CompileExpr(const Expr& expr, const Scope& scope) {
    switch (expr.kind) {
        case Expr::Kind::Literal: {
            Typed typed{QuoteLiteral(expr.value), std::nullopt, true, true, expr.value};
            switch (expr.literalType) {
                case Expr::LiteralType::Null: break;
                case Expr::LiteralType::Integer:
                    // An integer that fits in 32 bits has the dialect's integer type, and a larger
                    // one, such as 3000000000, is bigint.
                    typed.type = expr.value.integer >= -2147483648LL && expr.value.integer <= 2147483647LL
                                     ? IntegerType()
                                     : TypeNamed("bigint");
                    break;
                case Expr::LiteralType::Decimal: {
                    // Precision is the integer digits plus the scale, at least 1 and at most 38 or
                    // 31. A literal with 2 integer digits and scale 2 gives decimal(4,2). The
                    // value is reformatted and carried as text.
                    const auto decimal = ParseDecimal(expr.value.text, false);
                    if (!decimal) throw errors::NumericOverflow(d_, "decimal");
                    const int digits = std::max(IntegerDigits(*decimal) + decimal->scale, 1);
                    const int largest = d_ == Dialect::SqlServer ? 38 : 31;
                    typed.type = TypeNamed("decimal", {std::to_string(std::min(digits, largest)),
                                                       std::to_string(std::min(decimal->scale, largest))});
                    typed.value = SqlValue::Text(FormatDecimal(*decimal));
                    typed.sql = QuoteLiteral(typed.value);
                    break;
                }
                case Expr::LiteralType::Float: typed.type = TypeNamed("float"); break;
                case Expr::LiteralType::Boolean: typed.type = TypeNamed("boolean"); break;
                case Expr::LiteralType::String: {
                    // Length is counted in the units of a probe type and is at least 1. On SQL
                    // Server, a text past 4000 (N'') or 8000 units becomes max. The other dialect
                    // caps the length at 32672. N'' is wide only on SQL Server.
                    const bool wide = expr.national && d_ == Dialect::SqlServer;
                    SqlType probe = TypeNamed(wide ? "nvarchar" : "varchar", {"1"});
                    const std::int64_t units = std::max<std::int64_t>(TextUnits(probe, expr.value.text), 1);
                    const std::int64_t largest = d_ == Dialect::SqlServer ? (wide ? 4000 : 8000) : 32672;
                    typed.type =
                        TypeNamed(wide ? "nvarchar" : "varchar", {units > largest && d_ == Dialect::SqlServer
                                                                      ? "max"
                                                                      : std::to_string(std::min(units, largest))});
                    break;
                }
                case Expr::LiteralType::Blob: {
                    // The byte count, from 1 to 8000, sets the varbinary length.
                    const auto size = std::max<std::size_t>(expr.value.text.size(), 1);
                    typed.type = TypeNamed("varbinary", {std::to_string(std::min<std::size_t>(size, 8000))});
                    break;
                }
            }
            return typed;
        }
        // Parameters are numbered from 1 in SQLite. They are untyped constants, so a comparison
        // converts them to the column's type.
        case Expr::Kind::Param: return Typed{"?" + std::to_string(expr.paramIndex + 1), std::nullopt, true, false, {}};
        case Expr::Kind::Column: return CompileColumn(expr, scope);
        case Expr::Kind::Function: return CompileFunction(expr, scope);
        // A minus in front of a literal is folded into the literal, so it stays a literal and can
        // still be converted when compiling. Decimal text flips its sign: "-1.5" becomes "1.5".
        // Other operands become (-x) with their type and constant flag.
        case Expr::Kind::Unary: {
            Typed inner = CompileExpr(*expr.left, scope);
            if (expr.op == "NOT") return Typed{"(NOT " + inner.sql + ")", std::nullopt, false, false, {}};
            if (expr.op == "+") return inner;
            if (inner.literal && inner.value.type == SqlValue::Type::Integer) {
                inner.value.integer = -inner.value.integer;
                inner.sql = QuoteLiteral(inner.value);
                return inner;
            }
            if (inner.literal && inner.value.type == SqlValue::Type::Real) {
                inner.value.real = -inner.value.real;
                inner.sql = QuoteLiteral(inner.value);
                return inner;
            }
            if (inner.literal && inner.value.type == SqlValue::Type::Text && IsDecimal(inner.type)) {
                inner.value.text =
                    StartsWith(inner.value.text, "-") ? inner.value.text.substr(1) : "-" + inner.value.text;
                inner.sql = QuoteLiteral(inner.value);
                return inner;
            }
            return Typed{"(-" + inner.sql + ")", inner.type, inner.constant, false, {}};
        }
        case Expr::Kind::Binary: {
            const std::string& op = expr.op;
            Typed left = CompileExpr(*expr.left, scope);
            Typed right = CompileExpr(*expr.right, scope);
            if (op == "AND" || op == "OR") {
                return Typed{"(" + left.sql + " " + op + " " + right.sql + ")", std::nullopt, false, false, {}};
            }
            if (op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=") {
                return CompileComparison(op, std::move(left), std::move(right));
            }
            const bool strings = IsStringType(left.type) || IsStringType(right.type);
            // || always concatenates, and + does so on SQL Server when either side is a string.
            // The result is varchar(max), or nvarchar(max) if either side is wide, and
            // varchar(32672) on the other dialect.
            if (op == "||" || (op == "+" && d_ == Dialect::SqlServer && strings)) {
                const bool wide = (left.type && left.type->wide) || (right.type && right.type->wide);
                const SqlType type = d_ == Dialect::SqlServer ? TypeNamed(wide ? "nvarchar" : "varchar", {"max"})
                                                              : TypeNamed("varchar", {"32672"});
                return Typed{"(" + left.sql + " || " + right.sql + ")", type, false, false, {}};
            }
            // Arithmetic type: float wins, then the decimal side's type unchanged (the left side
            // if both are decimal), then the integer with the larger maximum (int + bigint gives
            // bigint), else whichever side is typed.
            std::optional<SqlType> type;
            if (IsFloat(left.type) || IsFloat(right.type))
                type = TypeNamed("float");
            else if (IsDecimal(left.type) || IsDecimal(right.type))
                type = IsDecimal(left.type) ? left.type : right.type;
            else if (IsInteger(left.type) && IsInteger(right.type))
                type = left.type->maximum >= right.type->maximum ? left.type : right.type;
            else
                type = left.type ? left.type : right.type;
            return Typed{"(" + left.sql + " " + op + " " + right.sql + ")", type, false, false, {}};
        }
        case Expr::Kind::IsNull: {
            const Typed inner = CompileExpr(*expr.left, scope);
            return Typed{
                "(" + inner.sql + (expr.negated ? " IS NOT NULL)" : " IS NULL)"), std::nullopt, false, false, {}};
        }
        // LIKE gets neither a collation nor a conversion of constants, so it uses SQLite's own
        // LIKE matching.
        case Expr::Kind::Like: {
            const Typed value = CompileExpr(*expr.left, scope);
            const Typed pattern = CompileExpr(*expr.right, scope);
            return Typed{"(" + value.sql + (expr.negated ? " NOT LIKE " : " LIKE ") + pattern.sql + ")",
                         std::nullopt,
                         false,
                         false,
                         {}};
        }
        // Each constant item is converted to the tested value's type when that value is a typed
        // non-constant. The value's collation governs IN and BETWEEN. BETWEEN reads the first two
        // items as its bounds.
        case Expr::Kind::InList:
        case Expr::Kind::Between: {
            const Typed value = CompileExpr(*expr.left, scope);
            std::vector<std::string> items;
            for (const auto& item : expr.list) {
                Typed typed = CompileExpr(*item, scope);
                if (typed.constant && value.type && !value.constant) {
                    typed = CoerceConstant(typed, *value.type, CoercionMode::Compare);
                }
                items.push_back(typed.sql);
            }
            const std::string head = "(" + value.sql + Collation(value.type) + (expr.negated ? " NOT" : "");
            const std::string sql = expr.kind == Expr::Kind::InList
                                        ? head + " IN (" + Join(items, ", ") + "))"
                                        : head + " BETWEEN " + items[0] + " AND " + items[1] + ")";
            return Typed{sql, std::nullopt, false, false, {}};
        }
        case Expr::Kind::InSelect: {
            const Typed value = CompileExpr(*expr.left, scope);
            // The subquery gets this scope as its parent, so it may refer to outer columns. It
            // must return one column, while EXISTS accepts any.
            const CompiledSelect inner = CompileSelect(*expr.select, &scope, SelectUse::Subquery);
            if (inner.names.size() != 1) Unsupported(d_, "IN (SELECT ...) takes one column", sql_);
            return Typed{"(" + value.sql + (expr.negated ? " NOT IN (" : " IN (") + inner.sql + "))",
                         std::nullopt,
                         false,
                         false,
                         {}};
        }
        case Expr::Kind::Exists: {
            const CompiledSelect inner = CompileSelect(*expr.select, &scope, SelectUse::Subquery);
            return Typed{"EXISTS (" + inner.sql + ")", std::nullopt, false, false, {}};
        }
        // list alternates WHEN and THEN expressions. In a CASE with an operand, constant WHEN
        // values are converted to the operand's type. The result takes the first typed THEN, else
        // the ELSE type.
        case Expr::Kind::Case: {
            std::string sql = "CASE";
            std::optional<Typed> operand;
            if (expr.left) {
                operand = CompileExpr(*expr.left, scope);
                sql += " " + operand->sql;
            }
            std::optional<SqlType> type;
            for (std::size_t i = 0; i + 1 < expr.list.size(); i += 2) {
                Typed when = CompileExpr(*expr.list[i], scope);
                if (operand && operand->type && when.constant) {
                    when = CoerceConstant(when, *operand->type, CoercionMode::Compare);
                }
                const Typed then = CompileExpr(*expr.list[i + 1], scope);
                if (!type) type = then.type;
                sql += " WHEN " + when.sql + " THEN " + then.sql;
            }
            if (expr.right) {
                const Typed otherwise = CompileExpr(*expr.right, scope);
                if (!type) type = otherwise.type;
                sql += " ELSE " + otherwise.sql;
            }
            return Typed{sql + " END", type, false, false, {}};
        }
        case Expr::Kind::Cast: {
            const Typed inner = CompileExpr(*expr.left, scope);
            const SqlType type = ResolveType(d_, expr.castType, TypeUse::Cast);
            if (d_ == Dialect::Db2 && type.name == "XML" && (!inner.type || inner.type->name != "XML")) {
                // DB2 refuses a cast between a value of another type and XML
                // unless one side is XML (SQL0461N, SQLSTATE 42846; "The
                // expression or the target data type must be the XML data
                // type",
                // https://www.ibm.com/docs/en/SSEPGG_11.5.0/com.ibm.db2.luw.sql.ref.doc/doc/r0023486.html):
                // text becomes XML by parsing it (XMLPARSE,
                // https://www.ibm.com/docs/en/db2-for-zos/12?topic=data-xml-parsing).
                // DB2's casting pages let a bare parameter marker be cast to
                // XML; the emulator refuses that too, so that a writer binding
                // XML as text must parse it, which DB2 takes in every case.
                throw errors::CastNotSupported(inner.type ? "SYSIBM." + inner.type->name : "SYSIBM.VARCHAR",
                                               "SYSIBM.XML");
            }
            // A literal is converted now. Any other operand is wrapped in tv_cast with the
            // registered type's id and keeps its constant flag.
            if (inner.literal) return CoerceConstant(inner, type, CoercionMode::Cast);
            const int id = context_.services.RegisterType(type);
            return Typed{"tv_cast(" + inner.sql + ", " + std::to_string(id) + ")", type, inner.constant, false, {}};
        }
        case Expr::Kind::Subquery: {
            const CompiledSelect inner = CompileSelect(*expr.select, &scope, SelectUse::Subquery);
            // A scalar subquery must have one column and takes that column's type.
            if (inner.names.size() != 1) Unsupported(d_, "a sub-query used as a value takes one column", sql_);
            return Typed{"(" + inner.sql + ")", inner.types[0], false, false, {}};
        }
        case Expr::Kind::SpecialRegister:
        case Expr::Kind::Variable: return CompileSpecial(expr);
        // DEFAULT is refused wherever an expression is compiled this way.
        case Expr::Kind::Default: Unsupported(d_, "DEFAULT stands only in the VALUES of an INSERT", sql_);
    }
    // Reached only for a kind that the switch does not list.
    Unsupported(d_, "an expression of an unknown kind", sql_);
}

}  // namespace tabvane::test::emu::detail
