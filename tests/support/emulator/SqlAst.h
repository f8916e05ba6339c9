#pragma once

#include "support/emulator/SqlType.h"
#include "support/emulator/SqlValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The statements the emulators understand, as the parser reads them. The
// grammar is small on purpose: what the product sends, plus the ordinary
// queries a user writes (joins, grouping, sub-queries, unions).
namespace tabvane::test::emu {

// A name as written; quoted names keep their spelling and letter case.
struct Name {
    std::string text;
    bool quoted = false;
};
using QualifiedName = std::vector<Name>;  // 1 to 4 parts

struct Select;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    enum class Kind {
        Literal,          // value; literalType says integer, decimal, float or string
        Param,            // paramIndex
        Column,           // name
        Function,         // function (upper case), args, distinct, star (count(*))
        Unary,            // op ("-", "+", "NOT"), left
        Binary,           // op ("AND", "OR", "=", "<>", "<", "+", "||", ...), left, right
        IsNull,           // left, negated
        Like,             // left, right, negated
        InList,           // left, list, negated
        InSelect,         // left, select, negated
        Between,          // left, list[0], list[1], negated
        Exists,           // select
        Case,             // left (operand, may be empty), list (when, then, ...), right (else)
        Cast,             // left, castType: CAST(x AS t) and convert(t, x)
        Subquery,         // select
        SpecialRegister,  // special: "CURRENT TIME", "CURRENT DATE", "CURRENT TIMESTAMP", "CURRENT SCHEMA", "USER"
        Variable,         // special: "@@VERSION"
        Default,          // the DEFAULT keyword in a VALUES row
    };
    enum class LiteralType { Null, Integer, Decimal, Float, String, Blob, Boolean };

    Kind kind = Kind::Literal;
    std::size_t offset = 0;
    SqlValue value;
    LiteralType literalType = LiteralType::Null;
    bool national = false;
    int paramIndex = 0;  // 0-based position of the "?" in the statement
    QualifiedName name;
    std::string function;
    std::string op;
    std::string special;
    bool distinct = false;
    bool star = false;
    bool negated = false;
    ExprPtr left;
    ExprPtr right;
    std::vector<ExprPtr> list;
    std::unique_ptr<Select> select;
    WrittenType castType;
};

struct SelectItem {
    ExprPtr expr;  // none for "*" and "t.*"
    std::optional<Name> alias;
    bool star = false;
    QualifiedName starQualifier;  // "t" of "t.*"
};

struct TableRef {
    enum class Kind { Table, Derived, Values, Join };
    Kind kind = Kind::Table;
    QualifiedName name;
    std::unique_ptr<Select> select;
    std::vector<std::vector<ExprPtr>> rows;
    std::optional<Name> alias;
    std::vector<Name> columnAliases;
    std::string joinType;  // "INNER", "LEFT", "RIGHT", "FULL", "CROSS"
    std::unique_ptr<TableRef> left;
    std::unique_ptr<TableRef> right;
    ExprPtr on;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

struct SelectCore {
    bool distinct = false;
    std::optional<std::int64_t> top;
    std::vector<SelectItem> items;
    std::optional<QualifiedName> into;  // SQL Server SELECT ... INTO a new table
    std::vector<std::unique_ptr<TableRef>> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct Select {
    std::vector<SelectCore> cores;
    std::vector<std::string> setOperators;  // between cores: "UNION", "UNION ALL", "EXCEPT", "INTERSECT"
    std::vector<OrderItem> orderBy;
    std::optional<std::int64_t> fetchFirst;
};

struct Assignment {
    QualifiedName column;  // the column, possibly qualified ("tab"."N1")
    ExprPtr value;
};

struct Insert {
    QualifiedName table;
    std::vector<Name> columns;
    std::vector<std::vector<ExprPtr>> rows;
    std::unique_ptr<Select> select;
};

struct Update {
    QualifiedName table;
    std::optional<Name> alias;
    std::vector<Assignment> sets;
    ExprPtr where;
};

struct Delete {
    QualifiedName table;
    std::optional<Name> alias;
    ExprPtr where;
};

struct Truncate {
    QualifiedName table;
    bool immediate = false;
    std::string written;  // the statement text before the end, for DB2's message
};

// MERGE INTO t AS a USING (VALUES (...)) AS b (c1, ...) ON ...
//   WHEN MATCHED THEN UPDATE SET ... WHEN NOT MATCHED THEN INSERT (...) VALUES (...)
struct Merge {
    QualifiedName target;
    std::optional<Name> targetAlias;
    std::vector<std::vector<ExprPtr>> sourceRows;
    Name sourceAlias;
    std::vector<Name> sourceColumns;
    ExprPtr on;
    bool hasUpdate = false;
    std::vector<Assignment> updates;
    bool hasInsert = false;
    std::vector<Name> insertColumns;
    std::vector<ExprPtr> insertValues;
};

struct Statement;

// SQL Server: IF [NOT] EXISTS (select) statement [ELSE statement]
struct IfExists {
    ExprPtr condition;  // an Exists expression, possibly under NOT
    std::unique_ptr<Statement> then;
    std::unique_ptr<Statement> otherwise;
};

struct IdentityClause {
    bool present = false;
    bool always = false;  // DB2 GENERATED ALWAYS
    std::int64_t start = 1;
    std::int64_t increment = 1;
};

struct ColumnDef {
    Name name;
    WrittenType type;
    ExprPtr defaultValue;
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    IdentityClause identity;
};

struct TableConstraint {
    std::optional<Name> name;
    bool primaryKey = false;  // else UNIQUE
    std::vector<Name> columns;
};

struct CreateTable {
    QualifiedName table;
    std::vector<ColumnDef> columns;
    std::vector<TableConstraint> constraints;
};

struct CreateIndex {
    bool unique = false;
    QualifiedName index;
    QualifiedName table;
    std::vector<Name> columns;
};

struct CreateView {
    QualifiedName view;
    std::vector<Name> columns;
    std::unique_ptr<Select> select;
};

struct Drop {
    std::string objectKind;  // "TABLE", "VIEW", "INDEX"
    QualifiedName name;
};

struct Statement {
    enum class Kind {
        Select,
        Insert,
        Update,
        Delete,
        Truncate,
        Merge,
        IfExists,
        CreateTable,
        CreateIndex,
        CreateView,
        CreateSchema,
        Drop
    };
    Kind kind = Kind::Select;
    std::unique_ptr<Select> select;
    std::unique_ptr<Insert> insert;
    std::unique_ptr<Update> update;
    std::unique_ptr<Delete> del;
    std::unique_ptr<Truncate> truncate;
    std::unique_ptr<Merge> merge;
    std::unique_ptr<IfExists> ifExists;
    std::unique_ptr<CreateTable> createTable;
    std::unique_ptr<CreateIndex> createIndex;
    std::unique_ptr<CreateView> createView;
    Name schema;  // CreateSchema
    std::unique_ptr<Drop> drop;
};

}  // namespace tabvane::test::emu
