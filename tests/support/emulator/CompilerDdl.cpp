// Definitions: CREATE TABLE (types, defaults, identity, keys), CREATE
// INDEX, CREATE VIEW, CREATE SCHEMA and DROP. The SQLite schema holds the
// tables and indexes; the side tables of each schema file hold what SQLite
// does not know (declared types, catalog texts of defaults, identity,
// server names of indexes, object numbers).

#include "platform/Text.h"
#include "support/emulator/CompilerImpl.h"
#include "support/emulator/DdlRules.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/Sqlite.h"

#include <cstdio>

namespace tabvane::test::emu::detail {
namespace {

// Quotes a text as an SQL literal; every text value written to the side tables goes through it.
std::string Literal(const std::string& text) { return QuoteLiteral(SqlValue::Text(text)); }

}  // namespace

void Compiler::CheckNameLength(const std::string& name) const { CheckIdentifierLength(d_, name); }

std::string Compiler::GeneratedName(const std::string& prefix, const std::string& table, int number) const {
    char buffer[64];
    // DB2 names are a fixed text followed by number % 1000 as three digits, so 1234 ends in "234".
    // SQL Server names are prefix, "__", the first 8 characters of the table, "__", then 16 hex
    // digits of the number times a constant.
    if (d_ == Dialect::Db2) {
        std::snprintf(buffer, sizeof buffer, "SQL240101000000%03d", number % 1000);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(number) * 2654435761ULL);
    return prefix + "__" + table.substr(0, 8) + "__" + buffer;
}

Compiler::DefaultClause Compiler::CompileDefault(const Expr& written, const SqlType& type, const std::string& column,
                                                 const std::string& table) {
    // Returns def.sql, the SQLite DEFAULT expression, and def.text, the catalog's text. Three
    // shapes are accepted: a literal with an optional sign, NEWID() for a SQL Server GUID column,
    // and clock values for temporal columns. Anything else is Unsupported.
    if (d_ == Dialect::Db2) CheckDb2Default(written, type, column, table);
    DefaultClause def;
    const Expr* value = &written;
    const bool negative = value->kind == Expr::Kind::Unary && value->op == "-";
    // A leading sign is stripped and remembered, so the literal underneath is what gets examined.
    if (negative || (value->kind == Expr::Kind::Unary && value->op == "+")) value = value->left.get();
    if (value->kind == Expr::Kind::Literal) {
        SqlValue literal = value->value;
        std::string text = literal.AsText();
        // The minus is applied to integer and real values, and to decimal literals, which are held
        // as text. A negative text literal is Unsupported. The catalog text keeps the minus as
        // written.
        if (negative) {
            if (literal.type == SqlValue::Type::Integer)
                literal.integer = -literal.integer;
            else if (literal.type == SqlValue::Type::Real)
                literal.real = -literal.real;
            else if (value->literalType == Expr::LiteralType::Decimal)
                literal.text = "-" + literal.text;
            else
                Unsupported(d_, "a DEFAULT of a negative text", sql_);
            text = "-" + text;
        }
        try {
            // Coerce in Assign mode checks the literal against the column's type. Any emulated
            // server error becomes InvalidDefault for the column and table, for example DEFAULT
            // 'abcd' on a column of length 3.
            def.sql = QuoteLiteral(Coerce(type, literal, CoercionMode::Assign));
        } catch (const EmulatedServerError&) {
            throw errors::InvalidDefault(d_, column, table);
        }
        // The catalogs show defaults as SQL Server ('x') and ((0)), as DB2 'x' and 0.
        if (literal.IsNull()) {
            def.text = d_ == Dialect::SqlServer ? "(NULL)" : "NULL";
        } else if (value->literalType == Expr::LiteralType::String) {
            const std::string quoted = "'" + ReplaceAll(literal.text, "'", "''") + "'";
            def.text = d_ == Dialect::SqlServer ? "(" + quoted + ")" : quoted;
        } else {
            def.text = d_ == Dialect::SqlServer ? "((" + text + "))" : text;
        }
        return def;
    }
    // The SQLite expression builds upper-case hex groups of 8, 4, 4, 4 and 12 characters from
    // random bytes, which is the layout ToGuid accepts.
    if (d_ == Dialect::SqlServer && value->kind == Expr::Kind::Function && value->function == "NEWID" &&
        value->list.empty() && type.family == TypeFamily::Guid) {
        // A new GUID for each row stored without a value.
        def.sql = "(upper(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(2)) || '-' || "
                  "hex(randomblob(2)) || '-' || hex(randomblob(6))))";
        def.text = "(newid())";
        return def;
    }
    // Clock defaults are CURRENT TIMESTAMP, CURRENT DATE, CURRENT TIME, GETDATE() or
    // SYSDATETIME(), and they are accepted only on temporal columns.
    const bool clock =
        value->special == "CURRENT TIMESTAMP" || value->special == "CURRENT DATE" || value->special == "CURRENT TIME" ||
        (value->kind == Expr::Kind::Function && (value->function == "GETDATE" || value->function == "SYSDATETIME"));
    if (!clock || !type.IsTemporal()) Unsupported(d_, "this DEFAULT of column " + column + " is not emulated", sql_);
    // The clock's time, converted to the column's type when a row is stored.
    def.sql = "(tv_cast(tv_now('" + std::string(d_ == Dialect::SqlServer ? "datetime2" : "timestamp") + "'), " +
              std::to_string(context_.services.RegisterType(type)) + "))";
    const bool function = value->kind == Expr::Kind::Function;
    // SQL Server shows the lower-cased function, such as (sysdatetime()), or (getdate()) for the
    // special registers. DB2 shows CURRENT TIMESTAMP for either function, or else the written
    // register.
    def.text = d_ == Dialect::SqlServer ? (function ? "(" + LowerCase(value->function) + "())" : "(getdate())")
               : function               ? "CURRENT TIMESTAMP"
                                        : value->special;
    return def;
}

std::string Compiler::ColumnRow(const std::string& alias, const std::string& table, const std::string& column,
                                const SqlType& type, const DefaultClause& def, IdentityKind identity,
                                const IdentityClause& clause) const {
    // Writes one __tv_columns row in this order: table, column, type name, comma-joined type
    // arguments, for-bit-data flag, catalog default text or NULL, default SQL, identity kind as a
    // number, start, and increment.
    const WrittenType written = WrittenTypeOf(type);
    return "INSERT INTO " + QuoteIdentifier(alias) + ".__tv_columns VALUES (" + Literal(table) + ", " +
           Literal(column) + ", " + Literal(written.name) + ", " + Literal(Join(written.args, ",")) + ", " +
           (written.forBitData ? "1" : "0") + ", " + (def.text ? Literal(*def.text) : "NULL") + ", " +
           Literal(def.sql) + ", " + std::to_string(static_cast<int>(identity)) + ", " + std::to_string(clause.start) +
           ", " + std::to_string(clause.increment) + ")";
}

std::string Compiler::CompileCreateTable(const CreateTable& create, std::vector<Step>& steps) {
    // Returns the quoted alias.name of the new SQLite table, which CompileSelectInto uses for its
    // INSERT.
    plan_.changesCatalog = true;
    const auto [schema, name] = SchemaAndName(create.table);
    CheckNameLength(schema);
    CheckNameLength(name);
    if (context_.catalog.FindTable(schema, name)) {
        // An existing table or view of that name raises ObjectExists. SQL Server's message uses
        // the bare name and DB2's the schema-qualified name.
        throw errors::ObjectExists(d_, d_ == Dialect::SqlServer ? name : schema + "." + name, "TABLE");
    }
    std::string alias;
    if (const CatalogSchema* found = context_.catalog.FindSchema(schema)) {
        alias = found->alias;
    } else {
        // DB2 makes a schema when its first table is created; SQL Server
        // only knows the schemas that exist.
        const bool system = d_ == Dialect::Db2 ? StartsWith(schema, "SYS")
                                               : !IsBuiltInSchema(d_, schema) || SameText(schema, "sys") ||
                                                     SameText(schema, "INFORMATION_SCHEMA");
        if (system) throw errors::UnknownSchema(d_, schema);
        // CreateSchema runs now, at compile time, because the alias it returns is needed in every
        // SQLite text below.
        alias = context_.services.CreateSchema(schema);
    }
    const std::string table = QuoteIdentifier(alias) + "." + QuoteIdentifier(name);
    const std::string display = d_ == Dialect::SqlServer ? name : schema + "." + name;

    // The primary key: a column's PRIMARY KEY or the table's constraint.
    std::vector<std::string> keyColumns;
    std::string keyName;
    for (const ColumnDef& column : create.columns) {
        if (column.primaryKey) keyColumns.push_back(Normalize(column.name));
    }
    // Unique constraints become unique indexes: (name or none, columns).
    std::vector<std::pair<std::optional<std::string>, std::vector<std::string>>> uniques;
    for (const ColumnDef& column : create.columns) {
        if (column.unique) uniques.push_back({std::nullopt, {Normalize(column.name)}});
    }
    // Non-primary constraints are added to uniques, with their name when given. A primary
    // constraint when key columns are already set is Unsupported.
    for (const TableConstraint& constraint : create.constraints) {
        if (!constraint.primaryKey) {
            std::vector<std::string> columns;
            for (const Name& column : constraint.columns) columns.push_back(Normalize(column));
            if (constraint.name) CheckNameLength(Normalize(*constraint.name));
            uniques.push_back(
                {constraint.name ? std::optional<std::string>(Normalize(*constraint.name)) : std::nullopt, columns});
            continue;
        }
        if (!keyColumns.empty()) Unsupported(d_, "a table has one primary key", sql_);
        for (const Name& column : constraint.columns) keyColumns.push_back(Normalize(column));
        if (constraint.name) keyName = Normalize(*constraint.name);
        CheckNameLength(keyName);
    }
    // Taken once, for the table's __tv_tables row, whose last value 0 marks a table rather than a
    // view.
    const int tableNumber = context_.services.NextObjectNumber();

    std::vector<std::string> definitions;
    std::vector<std::string> side;
    side.push_back("INSERT INTO " + QuoteIdentifier(alias) + ".__tv_tables VALUES (" + Literal(name) + ", " +
                   std::to_string(tableNumber) + ", 0)");
    std::vector<std::string> seen;
    bool hasIdentity = false;
    for (const ColumnDef& column : create.columns) {
        const std::string columnName = Normalize(column.name);
        CheckNameLength(columnName);
        for (const std::string& other : seen) {
            // Duplicate column names are found with the dialect's SameName rules, not by exact
            // text.
            if (SameName(d_, other, columnName)) throw errors::DuplicateColumn(d_, columnName);
        }
        seen.push_back(columnName);
        const SqlType type = ResolveType(d_, column.type, TypeUse::Column);
        bool inKey = false;
        for (const std::string& key : keyColumns) inKey = inKey || SameName(d_, key, columnName);
        CheckLoggedLobLength(d_, type, columnName);
        // Primary-key and unique-constraint columns must pass CheckKeyColumn for their type.
        if (inKey) CheckKeyColumn(d_, type, columnName, display);
        for (const auto& unique : uniques) {
            for (const std::string& key : unique.second) {
                if (SameName(d_, key, columnName)) CheckKeyColumn(d_, type, columnName, display);
            }
        }
        // An identity column is always NOT NULL. A nullable key column raises PrimaryKeyNullable
        // on DB2, while SQL Server makes it NOT NULL.
        bool notNull = column.notNull || column.identity.present;
        if (inKey && !notNull) {
            if (d_ == Dialect::Db2) throw errors::PrimaryKeyNullable(d_, columnName);
            notNull = true;  // SQL Server makes key columns NOT NULL itself
        }
        if (column.identity.present) {
            // Only integer types or decimals of scale 0 may be identity columns. A second identity
            // raises SecondIdentity, and an identity that also has a DEFAULT raises
            // InvalidIdentity.
            const bool whole =
                type.family == TypeFamily::Integer || (type.family == TypeFamily::Decimal && type.scale == 0);
            if (hasIdentity) throw errors::SecondIdentity(d_, display);
            if (!whole || column.defaultValue) throw errors::InvalidIdentity(d_, columnName, display);
            hasIdentity = true;
        }

        const DefaultClause def =
            column.defaultValue ? CompileDefault(*column.defaultValue, type, columnName, display) : DefaultClause{};

        // The SQLite definition carries no type text; the declared type is kept in the
        // __tv_columns row instead.
        std::string definition = QuoteIdentifier(columnName);
        if (notNull) definition += " NOT NULL";
        if (!def.sql.empty()) definition += " DEFAULT " + def.sql;
        definition += Collation(type);
        definitions.push_back(definition);

        // On SQL Server every identity is Always. On DB2 an identity is Always only when written
        // that way, and otherwise ByDefault.
        const IdentityKind identity = !column.identity.present                               ? IdentityKind::None
                                      : (d_ == Dialect::SqlServer || column.identity.always) ? IdentityKind::Always
                                                                                             : IdentityKind::ByDefault;
        side.push_back(ColumnRow(alias, name, columnName, type, def, identity, column.identity));
        if (column.identity.present) {
            CompilerServices* services = &context_.services;
            const std::string key = IdentityKey(schema, name, columnName);
            const std::int64_t start = column.identity.start;
            const std::int64_t increment = column.identity.increment;
            // This step is pushed inside the column loop, so in the plan it comes before the
            // CREATE TABLE step.
            steps.push_back(
                Step::Run([services, key, start, increment] { services->StartIdentity(key, start, increment); }));
        }
    }
    // Every key column must name a defined column; otherwise UndefinedColumn is raised.
    for (const std::string& key : keyColumns) {
        bool found = false;
        for (const std::string& column : seen) found = found || SameName(d_, column, key);
        if (!found) throw errors::UndefinedColumn(d_, key);
    }
    if (!keyColumns.empty()) {
        std::vector<std::string> quoted;
        for (const std::string& key : keyColumns) quoted.push_back(QuoteIdentifier(key));
        definitions.push_back("PRIMARY KEY (" + Join(quoted) + ")");
        const int number = context_.services.NextObjectNumber();
        if (keyName.empty()) keyName = GeneratedName("PK", name, number);
        // Records the index SQLite makes for the PRIMARY KEY under its automatic name, with flags
        // 1, 1 as unique and primary; constraint and CREATE INDEX rows write 0 in the second flag.
        side.push_back("INSERT INTO " + QuoteIdentifier(alias) + ".__tv_indexes VALUES (" + Literal(name) + ", " +
                       Literal(keyName) + ", " + Literal("sqlite_autoindex_" + name + "_1") + ", 1, 1, " +
                       std::to_string(number) + ")");
    }
    // Steps run in this order: CREATE TABLE, then the side rows, then one unique index and one
    // __tv_indexes row per unique constraint.
    steps.push_back(Step::Of(Step::Kind::Exec, "CREATE TABLE " + table + " (" + Join(definitions) + ")"));
    for (const std::string& statement : side) steps.push_back(Step::Of(Step::Kind::Exec, statement));
    for (const auto& [uniqueName, uniqueColumns] : uniques) {
        std::vector<std::string> columns;
        for (const std::string& column : uniqueColumns) columns.push_back(QuoteIdentifier(column));
        const int number = context_.services.NextObjectNumber();
        const std::string indexName = uniqueName ? *uniqueName : GeneratedName("UQ", name, number);
        const std::string sqliteName = "ix$" + name + "$" + indexName;
        // The index name carries the schema alias and the ON clause the bare table name, as SQLite
        // requires the table to be in the index's schema.
        steps.push_back(Step::Of(Step::Kind::Exec, "CREATE UNIQUE INDEX " + QuoteIdentifier(alias) + "." +
                                                       QuoteIdentifier(sqliteName) + " ON " + QuoteIdentifier(name) +
                                                       " (" + Join(columns) + ")"));
        steps.push_back(Step::Of(Step::Kind::Exec, "INSERT INTO " + QuoteIdentifier(alias) + ".__tv_indexes VALUES (" +
                                                       Literal(name) + ", " + Literal(indexName) + ", " +
                                                       Literal(sqliteName) + ", 1, 0, " + std::to_string(number) +
                                                       ")"));
    }
    return table;
}

void Compiler::CompileSelectInto(const Select& select, std::vector<Step>& steps) {
    // Only a single SELECT core is accepted. Each result column must have a known type, which
    // becomes the new column's written type.
    if (select.cores.size() != 1) Unsupported(d_, "SELECT ... INTO of a UNION", sql_);
    const CompiledSelect compiled = CompileSelect(select, nullptr, SelectUse::Top);
    CreateTable create;
    create.table = *select.cores.front().into;
    for (std::size_t k = 0; k < compiled.names.size(); ++k) {
        if (!compiled.types[k]) Unsupported(d_, "SELECT ... INTO of a column without a type", sql_);
        ColumnDef column;
        column.name = Name{compiled.names[k], true};
        column.type = WrittenTypeOf(*compiled.types[k]);
        create.columns.push_back(std::move(column));
    }
    std::vector<Step> made;
    const std::string table = CompileCreateTable(create, made);
    for (Step& step : made) {
        // The creation steps are marked as not counted, so only the final INSERT's changed rows
        // count as the statement's.
        step.counted = false;
        steps.push_back(std::move(step));
    }
    // Copies the rows by position into the columns just made.
    steps.push_back(Step::Of(Step::Kind::Exec, "INSERT INTO " + table + " SELECT * FROM (" + compiled.sql + ")"));
}

void Compiler::CompileCreateIndex(const CreateIndex& create, std::vector<Step>& steps) {
    plan_.changesCatalog = true;
    const CatalogTable& table = ResolveUserTable(create.table);
    plan_.target = table;
    CheckBareIndexName(d_, create.index.back());
    const std::string name = Normalize(create.index.back());
    CheckNameLength(name);
    // Index names must be unique within the table on SQL Server and within the schema on DB2; a
    // clash raises ObjectExists.
    for (const CatalogTable& other : context_.catalog.tables) {
        // SQL Server names indexes per table, DB2 per schema.
        const bool sameScope = d_ == Dialect::SqlServer ? &other == &table : SameName(d_, other.schema, table.schema);
        if (!sameScope) continue;
        for (const CatalogIndex& index : other.indexes) {
            if (SameName(d_, index.name, name)) {
                throw errors::ObjectExists(d_, d_ == Dialect::SqlServer ? name : table.schema + "." + name, "INDEX");
            }
        }
    }
    std::vector<std::string> columns;
    for (const Name& written : create.columns) {
        // Each written column is resolved in the catalog, and its stored name is used in the
        // SQLite text.
        const CatalogColumn* column = table.FindColumn(d_, Normalize(written));
        if (!column) throw errors::UndefinedColumn(d_, Normalize(written));
        CheckKeyColumn(d_, column->type, column->name, table.name);
        columns.push_back(QuoteIdentifier(column->name));
    }
    const std::string sqliteName = "ix$" + table.name + "$" + name;
    const int number = context_.services.NextObjectNumber();
    // Only a unique index sets indexCreated, which is later used for messages about duplicate
    // keys.
    if (create.unique) plan_.indexCreated = name;
    steps.push_back(Step::Of(Step::Kind::Exec, std::string("CREATE ") + (create.unique ? "UNIQUE " : "") + "INDEX " +
                                                   QuoteIdentifier(table.alias) + "." + QuoteIdentifier(sqliteName) +
                                                   " ON " + QuoteIdentifier(table.name) + " (" + Join(columns) + ")"));
    steps.push_back(
        Step::Of(Step::Kind::Exec, "INSERT INTO " + QuoteIdentifier(table.alias) + ".__tv_indexes VALUES (" +
                                       Literal(table.name) + ", " + Literal(name) + ", " + Literal(sqliteName) + ", " +
                                       (create.unique ? "1" : "0") + ", 0, " + std::to_string(number) + ")"));
}

void Compiler::CompileCreateView(const CreateView& create, std::vector<Step>& steps) {
    plan_.changesCatalog = true;
    const auto [schema, name] = SchemaAndName(create.view);
    CheckNameLength(name);
    // A view name may not match an existing table or view. Unlike a table, a view needs its schema
    // to exist already.
    if (context_.catalog.FindTable(schema, name)) {
        throw errors::ObjectExists(d_, d_ == Dialect::SqlServer ? name : schema + "." + name, "VIEW");
    }
    const CatalogSchema* found = context_.catalog.FindSchema(schema);
    if (!found) throw errors::UnknownSchema(d_, schema);
    const CompiledSelect select = CompileSelect(*create.select, nullptr, SelectUse::View);
    // A written column list must have one name per result column.
    if (!create.columns.empty() && create.columns.size() != select.names.size()) throw errors::ValueCountMismatch(d_);
    const std::string alias = found->alias;
    std::vector<std::string> names;
    std::vector<std::string> side;
    side.push_back("INSERT INTO " + QuoteIdentifier(alias) + ".__tv_tables VALUES (" + Literal(name) + ", " +
                   std::to_string(context_.services.NextObjectNumber()) + ", 1)");
    for (std::size_t i = 0; i < select.names.size(); ++i) {
        const std::string column = create.columns.empty() ? select.names[i] : Normalize(create.columns[i]);
        // Every view column needs a name and a known type. Duplicates are compared in quoted form
        // on both sides.
        if (column.empty() || !select.types[i]) {
            Unsupported(d_, "every column of a view needs a name and a known type", sql_);
        }
        for (const std::string& other : names) {
            if (SameName(d_, QuoteIdentifier(column), other)) throw errors::DuplicateColumn(d_, column);
        }
        names.push_back(QuoteIdentifier(column));
        // View columns get a __tv_columns row with no default and no identity.
        side.push_back(
            ColumnRow(alias, name, column, *select.types[i], DefaultClause{}, IdentityKind::None, IdentityClause{}));
    }
    steps.push_back(Step::Of(Step::Kind::Exec, "CREATE VIEW " + QuoteIdentifier(alias) + "." + QuoteIdentifier(name) +
                                                   " (" + Join(names) + ") AS " + select.sql));
    for (const std::string& statement : side) steps.push_back(Step::Of(Step::Kind::Exec, statement));
}

void Compiler::CompileDrop(const Drop& drop, std::vector<Step>& steps) {
    plan_.changesCatalog = true;
    if (drop.objectKind == "INDEX") {
        // SQL Server: DROP INDEX table.index; DB2: DROP INDEX [schema.]index.
        const std::vector<std::string> parts = Normalize(drop.name);
        const std::string name = parts.back();
        for (const CatalogTable& table : context_.catalog.tables) {
            const bool tableMatches =
                d_ == Dialect::SqlServer
                    ? parts.size() >= 2 && SameName(d_, table.name, parts[parts.size() - 2]) &&
                          (parts.size() < 3 || SameName(d_, table.schema, parts[0]))
                    : SameName(d_, table.schema, parts.size() == 2 ? parts[0] : context_.facts.currentSchema);
            if (!tableMatches) continue;
            for (const CatalogIndex& index : table.indexes) {
                // Primary-key indexes are skipped, so their names end in UndefinedObject. Only the
                // first match is dropped, and the method then returns.
                if (!SameName(d_, index.name, name) || index.primary) continue;
                steps.push_back(Step::Of(Step::Kind::Exec, "DROP INDEX " + QuoteIdentifier(table.alias) + "." +
                                                               QuoteIdentifier(index.sqliteName)));
                steps.push_back(
                    Step::Of(Step::Kind::Exec, "DELETE FROM " + QuoteIdentifier(table.alias) +
                                                   ".__tv_indexes WHERE sqlite_name = " + Literal(index.sqliteName)));
                return;
            }
        }
        throw errors::UndefinedObject(d_, drop.name.size() > 1 ? parts[0] + "." + name : name);
    }
    const ResolvedTable resolved = ResolveTable(drop.name, false);
    const CatalogTable& table = *resolved.table;
    // DROP TABLE on a view, or DROP VIEW on a table, raises UndefinedObject.
    if (table.view != (drop.objectKind == "VIEW")) throw errors::UndefinedObject(d_, resolved.display);
    const std::string alias = QuoteIdentifier(table.alias);
    const std::string name = Literal(table.name);
    steps.push_back(
        Step::Of(Step::Kind::Exec, std::string(table.view ? "DROP VIEW " : "DROP TABLE ") + table.SqliteName()));
    // After the SQLite drop, the object's rows are deleted from all three side tables.
    for (const char* side : {"__tv_tables WHERE name = ", "__tv_columns WHERE tbl = ", "__tv_indexes WHERE tbl = "}) {
        steps.push_back(Step::Of(Step::Kind::Exec, "DELETE FROM " + alias + "." + side + name));
    }
    // Each identity column's counter is dropped by its IdentityKey.
    for (const CatalogColumn& column : table.columns) {
        if (column.identity == IdentityKind::None) continue;
        CompilerServices* services = &context_.services;
        const std::string key = IdentityKey(table.schema, table.name, column.name);
        steps.push_back(Step::Run([services, key] { services->DropIdentity(key); }));
    }
}

}  // namespace tabvane::test::emu::detail
