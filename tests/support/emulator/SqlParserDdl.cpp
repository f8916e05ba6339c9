// CREATE TABLE and CREATE INDEX, column definitions and written types.
#include "support/emulator/SqlParserImpl.h"

namespace tabvane::test::emu::detail {

// Only peeks at UNIQUE, INDEX, CLUSTERED and NONCLUSTERED here; the index branch then takes them
// in a fixed order.
void Parser::ParseCreate(Statement& statement) {
    if (TakeWord("TABLE")) {
        statement.kind = Statement::Kind::CreateTable;
        statement.createTable = ParseCreateTable();
    } else if (IsWord("UNIQUE") || IsWord("INDEX") || IsWord("CLUSTERED") || IsWord("NONCLUSTERED")) {
        statement.kind = Statement::Kind::CreateIndex;
        statement.createIndex = std::make_unique<CreateIndex>();
        CreateIndex& index = *statement.createIndex;
        // UNIQUE must come first: "UNIQUE CLUSTERED INDEX" parses, while "CLUSTERED UNIQUE INDEX"
        // fails at ExpectWord("INDEX").
        index.unique = TakeWord("UNIQUE");
        // On SQL Server at most one clustering word is taken and then dropped, leaving no trace in
        // CreateIndex; on DB2 the word is left, so "CREATE CLUSTERED INDEX" fails at INDEX.
        if (dialect_ == Dialect::SqlServer && !TakeWord("CLUSTERED")) TakeWord("NONCLUSTERED");
        ExpectWord("INDEX");
        index.index = ParseQualifiedName();
        ExpectWord("ON");
        index.table = ParseQualifiedName();
        ExpectSymbol("(");
        do {
            index.columns.push_back(ParseName());
            // A sort direction is accepted for each column and discarded.
            if (!TakeWord("ASC")) TakeWord("DESC");
        } while (TakeSymbol(","));
        ExpectSymbol(")");
    } else if (TakeWord("VIEW")) {
        statement.kind = Statement::Kind::CreateView;
        statement.createView = std::make_unique<CreateView>();
        statement.createView->view = ParseQualifiedName();
        // The view's column list is read only when "(" follows the view name.
        if (IsSymbol("(")) statement.createView->columns = ParseNameList();
        ExpectWord("AS");
        statement.createView->select = ParseSelect();
    } else if (TakeWord("SCHEMA")) {
        statement.kind = Statement::Kind::CreateSchema;
        statement.schema = ParseName();
    } else {
        Fail("expected TABLE, INDEX, VIEW or SCHEMA");
    }
}

std::unique_ptr<CreateTable> Parser::ParseCreateTable() {
    auto create = std::make_unique<CreateTable>();
    create->table = ParseQualifiedName();
    ExpectSymbol("(");
    do {
        // An entry is a table constraint only when it starts with one of these words; anything
        // else is read as a column definition.
        if (IsWord("CONSTRAINT") || IsWord("PRIMARY") || IsWord("UNIQUE")) {
            create->constraints.push_back(ParseTableConstraint());
        } else {
            create->columns.push_back(ParseColumnDef());
        }
    } while (TakeSymbol(","));
    ExpectSymbol(")");
    return create;
}

TableConstraint Parser::ParseTableConstraint() {
    TableConstraint constraint;
    if (TakeWord("CONSTRAINT")) constraint.name = ParseName();
    if (TakeWord("PRIMARY")) {
        ExpectWord("KEY");
        constraint.primaryKey = true;
    } else {
        ExpectWord("UNIQUE");
    }
    // As for indexes, a SQL Server clustering word is taken and dropped before the column list.
    if (dialect_ == Dialect::SqlServer && !TakeWord("CLUSTERED")) TakeWord("NONCLUSTERED");
    constraint.columns = ParseNameList();
    return constraint;
}

ColumnDef Parser::ParseColumnDef() {
    ColumnDef column;
    column.name = ParseName();
    column.type = ParseWrittenType();
    // Column options may come in any order and may repeat, and later ones win, so "NOT NULL NULL"
    // leaves the column nullable. The first word that is not an option ends the loop.
    while (true) {
        if (TakeWord("NOT")) {
            ExpectWord("NULL");
            column.notNull = true;
        } else if (TakeWord("NULL")) {
            column.notNull = false;
        } else if (TakeWord("DEFAULT")) {
            // The default is read at unary level: "DEFAULT -5" and "DEFAULT (1 + 2)" are whole,
            // while "DEFAULT 1 + 2" stops after 1, and the "+" then fails the table's expected ","
            // or ")".
            column.defaultValue = ParseUnary();
        } else if (TakeWord("PRIMARY")) {
            ExpectWord("KEY");
            column.primaryKey = true;
        } else if (TakeWord("UNIQUE")) {
            column.unique = true;
        } else if (dialect_ == Dialect::SqlServer && TakeWord("IDENTITY")) {
            column.identity.present = true;
            // A bare IDENTITY keeps the IdentityClause defaults, start 1 and increment 1; with "("
            // both the seed and the increment must be given.
            if (TakeSymbol("(")) {
                column.identity.start = ParseSignedCount();
                ExpectSymbol(",");
                column.identity.increment = ParseSignedCount();
                ExpectSymbol(")");
            }
        } else if (dialect_ == Dialect::Db2 && TakeWord("GENERATED")) {
            column.identity.present = true;
            // BY DEFAULT leaves always false; only GENERATED ALWAYS sets it.
            if (TakeWord("BY"))
                ExpectWord("DEFAULT");
            else {
                ExpectWord("ALWAYS");
                column.identity.always = true;
            }
            ExpectWord("AS");
            ExpectWord("IDENTITY");
            if (TakeSymbol("(")) {
                ParseIdentityOptions(column.identity);
                ExpectSymbol(")");
            }
        } else {
            break;
        }
    }
    return column;
}

std::int64_t Parser::ParseSignedCount() {
    // Only one leading minus is accepted: "-5" gives -5, while "+5" fails in ParseCount.
    const bool negative = TakeSymbol("-");
    const std::int64_t value = ParseCount();
    return negative ? -value : value;
}

void Parser::ParseIdentityOptions(IdentityClause& identity) {
    // The body runs once before ")" is checked, so an empty "()" fails; commas between options are
    // optional.
    do {
        if (TakeWord("START")) {
            ExpectWord("WITH");
            identity.start = ParseSignedCount();
        } else if (TakeWord("INCREMENT")) {
            ExpectWord("BY");
            identity.increment = ParseSignedCount();
        } else if (TakeWord("CACHE")) {
            // The cache size is read and dropped, as are the NO ... options below.
            ParseCount();
        } else if (TakeWord("NO")) {
            if (!TakeWord("CACHE") && !TakeWord("CYCLE") && !TakeWord("MINVALUE") && !TakeWord("MAXVALUE") &&
                !TakeWord("ORDER")) {
                Fail("expected CACHE, CYCLE, MINVALUE, MAXVALUE or ORDER");
            }
        } else {
            Fail("expected START WITH, INCREMENT BY, CACHE or NO ...");
        }
        TakeSymbol(",");
    } while (!IsSymbol(")"));
}

// A type as written: "nvarchar(50)", "decimal(18, 2)", "double precision",
// "long varchar", "CLOB(1M)", "VARCHAR(10) FOR BIT DATA".
WrittenType Parser::ParseWrittenType() {
    WrittenType written;
    const Token& first = Peek();
    if (first.kind != TokenKind::Word && first.kind != TokenKind::QuotedName) Fail("expected a type");
    written.name = Advance().text;
    const std::string lower = LowerCase(written.name);
    // Two-word names are joined with one space and keep their written spelling: "double
    // precision", "char varying"; after "long" any word is joined, as in "long varchar".
    if (lower == "double" && IsWord("PRECISION"))
        written.name += " " + Advance().text;
    else if (lower == "long" && Peek().kind == TokenKind::Word)
        written.name += " " + Advance().text;
    else if ((lower == "char" || lower == "character") && IsWord("VARYING"))
        written.name += " " + Advance().text;
    // The test uses only the first word, and IsWord with 1 looks one token further, so "character
    // large object" and "binary large object" become three-word names.
    if ((lower == "character" || lower == "binary") && IsWord("LARGE") && IsWord("OBJECT", 1)) {
        written.name += " " + Advance().text;
        written.name += " " + Advance().text;
    }
    if (TakeSymbol("(")) {
        do {
            const Token& token = Peek();
            if (token.kind == TokenKind::Number) {
                std::string arg = Advance().text;
                // "1M": a unit letter right after the digits.
                if (Peek().kind == TokenKind::Word && Peek().offset == token.offset + arg.size() &&
                    Peek().text.size() == 1) {
                    arg += Advance().text;
                }
                written.args.push_back(arg);
            } else if (IsWord("MAX")) {
                written.args.push_back(Advance().text);
            } else {
                Fail("expected a length, precision or MAX");
            }
        } while (TakeSymbol(","));
        ExpectSymbol(")");
    }
    // FOR BIT DATA is recognised only on DB2 and only when FOR and BIT both follow; a FOR on its
    // own is left for the caller.
    if (dialect_ == Dialect::Db2 && IsWord("FOR") && IsWord("BIT", 1)) {
        Advance();
        Advance();
        ExpectWord("DATA");
        written.forBitData = true;
    }
    return written;
}

}  // namespace tabvane::test::emu::detail
