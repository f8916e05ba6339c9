#pragma once

// The compiler's inside, shared by its three source files (queries,
// writes, definitions). Not for use outside the emulators.

#include "support/emulator/Compiler.h"

#include <optional>
#include <string>
#include <vector>

namespace tabvane::test::emu::detail {

// A compiled expression: its SQLite text and, when known, its type.
// Constants (literals, parameters) take the type of what they meet.
struct Typed {
    std::string sql;
    std::optional<SqlType> type;
    bool constant = false;
    bool literal = false;  // a literal whose value is `value`
    SqlValue value;
};

struct SourceColumn {
    std::string name;
    std::optional<SqlType> type;
    std::string sql;
    bool constant = false;  // a MERGE source column: a value of the statement
};

// A table, view, derived table or row list in a FROM clause. Its columns
// are qualified by the tail of `qualifier` (alias, or schema and name).
struct Source {
    std::vector<std::string> qualifier;
    std::vector<SourceColumn> columns;
};

struct Scope {
    const Scope* parent = nullptr;
    std::vector<Source> sources;
};

struct CompiledSelect {
    std::string sql;  // output columns named "c1", "c2", ...
    std::vector<std::string> names;
    std::vector<std::optional<SqlType>> types;
};

enum class SelectUse { Top, Derived, Subquery, View };

struct ResolvedTable {
    const CatalogTable* table = nullptr;
    const SystemView* view = nullptr;
    std::vector<std::string> qualifier;  // the normalised parts as written
    std::string display;                 // the name as the server prints it in messages
};

class Compiler {
public:
    Compiler(CompileContext& context, const std::string& sql);

    Plan CompileStatement(const Statement& statement);

private:
    // ---- queries (CompilerQuery.cpp) ----
    CompiledSelect CompileSelect(const Select& select, const Scope* parent, SelectUse use);
    std::string CompileCore(const SelectCore& core, const Scope* parent, CompiledSelect& out, Scope& scope);
    std::string CompileFromItem(const TableRef& ref, Scope& scope);
    std::vector<SourceColumn> RowColumns(const std::vector<std::vector<ExprPtr>>& rows, const std::string& alias,
                                         const std::vector<Name>& names, std::string& sql);
    Typed CompileExpr(const Expr& expr, const Scope& scope);
    Typed CompileColumn(const Expr& expr, const Scope& scope);
    Typed CompileFunction(const Expr& expr, const Scope& scope);
    Typed CompileComparison(const std::string& op, Typed left, Typed right);
    Typed CompileSpecial(const Expr& expr);
    Typed CoerceConstant(const Typed& constant, const SqlType& type, CoercionMode mode);
    std::string Collation(const std::optional<SqlType>& type) const;
    std::string OutputName(const SelectItem& item, std::size_t position) const;

    // ---- names ----
    // True when a column qualified by `qualifier` ("o", "Orders", "dbo.Orders") may come from the source.
    bool Qualifies(const Source& source, const std::vector<std::string>& qualifier) const;
    std::string Normalize(const Name& name) const { return NormalizeName(d_, name); }
    std::vector<std::string> Normalize(const QualifiedName& name) const;
    ResolvedTable ResolveTable(const QualifiedName& name, bool allowSystemViews);
    const CatalogTable& ResolveUserTable(const QualifiedName& name);
    std::pair<std::string, std::string> SchemaAndName(const QualifiedName& name) const;
    std::string FullTable(const CatalogTable& table) const;
    std::string NextAlias() { return "t" + std::to_string(++aliasCounter_); }

    // ---- types ----
    SqlType TypeNamed(const std::string& name, std::vector<std::string> args = {}) const;
    SqlType IntegerType() const { return TypeNamed(d_ == Dialect::SqlServer ? "int" : "integer"); }

    // ---- writes (CompilerWrite.cpp) ----
    void CompileInsert(const Insert& insert, std::vector<Step>& steps);
    void CompileUpdate(const Update& update, std::vector<Step>& steps);
    void CompileDelete(const Delete& del, std::vector<Step>& steps);
    void CompileTruncate(const Truncate& truncate, std::vector<Step>& steps);
    void CompileMerge(const Merge& merge, std::vector<Step>& steps);
    void CompileIfExists(const IfExists& statement, std::vector<Step>& steps);
    void CompileNested(const Statement& statement, std::vector<Step>& steps);
    std::string Assign(const Typed& value, const CatalogTable& table, const CatalogColumn& column, bool update);
    std::string DefaultOf(const CatalogTable& table, const CatalogColumn& column);
    std::string IdentityCall(const CatalogTable& table, const CatalogColumn& column) const;
    Source TableSource(const CatalogTable& table, const std::optional<Name>& alias,
                       const std::string& sqliteAlias) const;
    // "col" = tv_assign(...), ... of UPDATE and of MERGE's WHEN MATCHED.
    std::string SetList(const CatalogTable& table, const std::vector<Assignment>& sets, const Scope& scope);
    std::vector<const CatalogColumn*> TargetColumns(const CatalogTable& table, const std::vector<Name>& names);
    // One VALUES row of an INSERT (or of MERGE's insert) for the target
    // columns, identity columns not given added at the end.
    std::string InsertRow(const CatalogTable& table, const std::vector<const CatalogColumn*>& columns,
                          const std::vector<ExprPtr>& values, const Scope& scope);
    std::string InsertColumns(const CatalogTable& table, const std::vector<const CatalogColumn*>& columns) const;
    void CheckIdentityValue(const CatalogTable& table, const CatalogColumn& column, bool update) const;
    const CatalogColumn& SetColumn(const CatalogTable& table, const Source& source, const QualifiedName& column) const;

    // ---- definitions (CompilerDdl.cpp) ----
    struct DefaultClause {
        std::string sql;                  // for SQLite's DEFAULT clause
        std::optional<std::string> text;  // as the server's catalog shows it
    };
    DefaultClause CompileDefault(const Expr& value, const SqlType& type, const std::string& column,
                                 const std::string& table);
    // The side-table row of a column: its declared type, default and identity.
    std::string ColumnRow(const std::string& alias, const std::string& table, const std::string& column,
                          const SqlType& type, const DefaultClause& def, IdentityKind identity,
                          const IdentityClause& clause) const;
    // Returns the new table's SQLite name (schema alias and name, quoted).
    std::string CompileCreateTable(const CreateTable& create, std::vector<Step>& steps);
    // SQL Server SELECT ... INTO: the table made of the query's columns,
    // then filled with its rows (they alone count as rows affected).
    void CompileSelectInto(const Select& select, std::vector<Step>& steps);
    void CompileCreateIndex(const CreateIndex& create, std::vector<Step>& steps);
    void CompileCreateView(const CreateView& create, std::vector<Step>& steps);
    void CompileDrop(const Drop& drop, std::vector<Step>& steps);
    void CheckNameLength(const std::string& name) const;
    std::string GeneratedName(const std::string& prefix, const std::string& table, int number) const;

    Dialect d_;
    CompileContext& context_;
    const std::string& sql_;
    Plan plan_;
    int aliasCounter_ = 0;
    bool readsUserTables_ = false;
};

// A shape error naming the statement.
[[noreturn]] void Unsupported(Dialect dialect, const std::string& detail, const std::string& sql);

// The texts with the separator between them.
inline std::string Join(const std::vector<std::string>& parts, const std::string& separator = ", ") {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

}  // namespace tabvane::test::emu::detail
