#include "support/emulator/SqlParser.h"

#include "platform/Text.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/SqlLexer.h"

#include <charconv>
#include <set>

namespace tabvane::test::emu {
namespace {

// Words that end a name position: they are never taken as an alias.
const std::set<std::string, CaseInsensitiveLess>& ReservedWords() {
    static const std::set<std::string, CaseInsensitiveLess> words = {
        "SELECT", "FROM",   "WHERE", "GROUP", "ORDER",   "HAVING",  "UNION",  "EXCEPT",   "INTERSECT",
        "JOIN",   "INNER",  "LEFT",  "RIGHT", "FULL",    "CROSS",   "OUTER",  "ON",       "AS",
        "AND",    "OR",     "NOT",   "IN",    "IS",      "NULL",    "LIKE",   "BETWEEN",  "EXISTS",
        "CASE",   "WHEN",   "THEN",  "ELSE",  "END",     "FETCH",   "TOP",    "DISTINCT", "ALL",
        "INTO",   "VALUES", "SET",   "WITH",  "INSERT",  "UPDATE",  "DELETE", "USING",    "LIMIT",
        "OFFSET", "FOR",    "IF",    "BY",    "DEFAULT", "OPTIMIZE"};
    return words;
}

class Parser {
public:
    Parser(Dialect dialect, std::string_view sql) : dialect_(dialect), sql_(sql), tokens_(Tokenize(dialect, sql)) {}

    ParsedStatement Run() {
        ParsedStatement parsed;
        parsed.statement = ParseStatement();
        while (TakeSymbol(";")) {
        }
        if (Peek().kind != TokenKind::End) Fail("the statement should end here");
        parsed.paramCount = params_;
        return parsed;
    }

private:
    // ---- tokens -------------------------------------------------------

    const Token& Peek(std::size_t ahead = 0) const {
        const std::size_t index = pos_ + ahead;
        return tokens_[index < tokens_.size() ? index : tokens_.size() - 1];
    }
    const Token& Advance() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    [[noreturn]] void Fail(const std::string& expected) const {
        const Token& token = Peek();
        const std::string found = token.kind == TokenKind::End ? "the end" : "\"" + token.text + "\"";
        throw errors::UnknownShape(
            dialect_, "unexpected " + found + " at offset " + std::to_string(token.offset) + ": " + expected,
            std::string(sql_));
    }

    bool IsWord(std::string_view word, std::size_t ahead = 0) const {
        const Token& token = Peek(ahead);
        return token.kind == TokenKind::Word && SameText(token.text, word);
    }
    bool TakeWord(std::string_view word) {
        if (!IsWord(word)) return false;
        Advance();
        return true;
    }
    void ExpectWord(std::string_view word) {
        if (!TakeWord(word)) Fail("expected " + std::string(word));
    }
    bool IsSymbol(std::string_view symbol, std::size_t ahead = 0) const {
        const Token& token = Peek(ahead);
        return token.kind == TokenKind::Symbol && token.text == symbol;
    }
    bool TakeSymbol(std::string_view symbol) {
        if (!IsSymbol(symbol)) return false;
        Advance();
        return true;
    }
    void ExpectSymbol(std::string_view symbol) {
        if (!TakeSymbol(symbol)) Fail("expected \"" + std::string(symbol) + "\"");
    }

    bool AtName() const {
        const Token& token = Peek();
        return token.kind == TokenKind::QuotedName ||
               (token.kind == TokenKind::Word && !ReservedWords().count(token.text));
    }
    Name ParseName() {
        if (!AtName()) Fail("expected a name");
        const Token& token = Advance();
        return {token.text, token.kind == TokenKind::QuotedName};
    }
    QualifiedName ParseQualifiedName() {
        QualifiedName name{ParseName()};
        while (TakeSymbol(".")) name.push_back(ParseName());
        if (name.size() > 4) Fail("a name has at most four parts");
        return name;
    }
    std::optional<Name> ParseAlias() {
        if (TakeWord("AS")) return ParseName();
        if (AtName()) return ParseName();
        return std::nullopt;
    }
    std::vector<Name> ParseNameList() {
        ExpectSymbol("(");
        std::vector<Name> names{ParseName()};
        while (TakeSymbol(",")) names.push_back(ParseName());
        ExpectSymbol(")");
        return names;
    }
    std::int64_t ParseCount() {
        const Token& token = Peek();
        std::int64_t value = 0;
        const auto result = std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
        if (token.kind != TokenKind::Number || result.ec != std::errc() ||
            result.ptr != token.text.data() + token.text.size()) {
            Fail("expected a whole number");
        }
        Advance();
        return value;
    }

    // ---- statements ---------------------------------------------------

    std::unique_ptr<Statement> ParseStatement() {
        auto statement = std::make_unique<Statement>();
        if (IsWord("SELECT") || IsSymbol("(")) {
            statement->kind = Statement::Kind::Select;
            statement->select = ParseSelect();
        } else if (TakeWord("INSERT")) {
            statement->kind = Statement::Kind::Insert;
            statement->insert = ParseInsert();
        } else if (TakeWord("UPDATE")) {
            statement->kind = Statement::Kind::Update;
            statement->update = ParseUpdate();
        } else if (TakeWord("DELETE")) {
            statement->kind = Statement::Kind::Delete;
            statement->del = ParseDelete();
        } else if (IsWord("TRUNCATE")) {
            statement->kind = Statement::Kind::Truncate;
            statement->truncate = ParseTruncate();
        } else if (dialect_ == Dialect::Db2 && TakeWord("MERGE")) {
            statement->kind = Statement::Kind::Merge;
            statement->merge = ParseMerge();
        } else if (dialect_ == Dialect::SqlServer && TakeWord("IF")) {
            statement->kind = Statement::Kind::IfExists;
            statement->ifExists = ParseIfExists();
        } else if (TakeWord("CREATE")) {
            ParseCreate(*statement);
        } else if (TakeWord("DROP")) {
            statement->kind = Statement::Kind::Drop;
            statement->drop = std::make_unique<Drop>();
            for (const char* kind : {"TABLE", "VIEW", "INDEX"}) {
                if (TakeWord(kind)) statement->drop->objectKind = kind;
            }
            if (statement->drop->objectKind.empty()) Fail("expected TABLE, VIEW or INDEX");
            statement->drop->name = ParseQualifiedName();
        } else {
            Fail("expected the start of a statement this server receives");
        }
        return statement;
    }

    std::unique_ptr<Select> ParseSelect() {
        auto select = std::make_unique<Select>();
        select->cores.push_back(ParseSelectCore());
        while (true) {
            std::string op;
            if (TakeWord("UNION"))
                op = TakeWord("ALL") ? "UNION ALL" : "UNION";
            else if (TakeWord("EXCEPT"))
                op = "EXCEPT";
            else if (TakeWord("INTERSECT"))
                op = "INTERSECT";
            else
                break;
            select->setOperators.push_back(op);
            select->cores.push_back(ParseSelectCore());
        }
        if (TakeWord("ORDER")) {
            ExpectWord("BY");
            do {
                OrderItem item;
                item.expr = ParseExpr();
                if (TakeWord("DESC"))
                    item.descending = true;
                else
                    TakeWord("ASC");
                select->orderBy.push_back(std::move(item));
            } while (TakeSymbol(","));
        }
        if (dialect_ == Dialect::Db2) {
            if (TakeWord("FETCH")) {
                if (!TakeWord("FIRST")) ExpectWord("NEXT");
                select->fetchFirst = Peek().kind == TokenKind::Number ? ParseCount() : 1;
                if (!TakeWord("ROWS")) ExpectWord("ROW");
                ExpectWord("ONLY");
            }
            if (IsWord("WITH") && (IsWord("UR", 1) || IsWord("CS", 1) || IsWord("RS", 1) || IsWord("RR", 1))) {
                Advance();
                Advance();
            }
        }
        return select;
    }

    SelectCore ParseSelectCore() {
        SelectCore core;
        if (TakeSymbol("(")) {
            // A parenthesised query stands for its single core.
            auto inner = ParseSelect();
            ExpectSymbol(")");
            if (inner->cores.size() != 1 || !inner->orderBy.empty() || inner->fetchFirst) {
                Fail("a parenthesised query here takes no UNION, ORDER BY or FETCH FIRST");
            }
            return std::move(inner->cores.front());
        }
        ExpectWord("SELECT");
        if (TakeWord("DISTINCT"))
            core.distinct = true;
        else
            TakeWord("ALL");
        if (dialect_ == Dialect::SqlServer && TakeWord("TOP")) {
            const bool parenthesised = TakeSymbol("(");
            core.top = ParseCount();
            if (parenthesised) ExpectSymbol(")");
            if (IsWord("PERCENT")) Fail("TOP ... PERCENT is not emulated");
        }
        do {
            core.items.push_back(ParseSelectItem());
        } while (TakeSymbol(","));
        if (TakeWord("FROM")) {
            do {
                core.from.push_back(ParseTableRef());
            } while (TakeSymbol(","));
        }
        if (TakeWord("WHERE")) core.where = ParseExpr();
        if (TakeWord("GROUP")) {
            ExpectWord("BY");
            do {
                core.groupBy.push_back(ParseExpr());
            } while (TakeSymbol(","));
        }
        if (TakeWord("HAVING")) core.having = ParseExpr();
        return core;
    }

    SelectItem ParseSelectItem() {
        SelectItem item;
        if (TakeSymbol("*")) {
            item.star = true;
            return item;
        }
        // name.name.* : a qualified star
        std::size_t ahead = 0;
        while ((Peek(ahead).kind == TokenKind::Word || Peek(ahead).kind == TokenKind::QuotedName) &&
               IsSymbol(".", ahead + 1)) {
            if (IsSymbol("*", ahead + 2)) {
                item.star = true;
                while (!IsSymbol("*")) {
                    item.starQualifier.push_back(ParseName());
                    ExpectSymbol(".");
                }
                Advance();
                return item;
            }
            ahead += 2;
        }
        item.expr = ParseExpr();
        item.alias = ParseAlias();
        return item;
    }

    std::unique_ptr<TableRef> ParseTablePrimary() {
        auto ref = std::make_unique<TableRef>();
        if (TakeSymbol("(")) {
            if (dialect_ == Dialect::Db2 && TakeWord("VALUES")) {
                ref->kind = TableRef::Kind::Values;
                ref->rows = ParseValueRows(true);
            } else {
                ref->kind = TableRef::Kind::Derived;
                ref->select = ParseSelect();
            }
            ExpectSymbol(")");
            ref->alias = ParseAlias();
            if (!ref->alias && dialect_ == Dialect::SqlServer) Fail("a derived table needs a name");
            if (ref->alias && IsSymbol("(")) ref->columnAliases = ParseNameList();
            return ref;
        }
        ref->kind = TableRef::Kind::Table;
        ref->name = ParseQualifiedName();
        ref->alias = ParseAlias();
        if (dialect_ == Dialect::SqlServer && IsWord("WITH") && IsSymbol("(", 1)) {
            // Table hints such as WITH (NOLOCK) change nothing here.
            Advance();
            Advance();
            do {
                ParseName();
            } while (TakeSymbol(","));
            ExpectSymbol(")");
        }
        return ref;
    }

    std::unique_ptr<TableRef> ParseTableRef() {
        auto left = ParseTablePrimary();
        while (true) {
            std::string type;
            if (TakeWord("JOIN")) {
                type = "INNER";
            } else if (IsWord("INNER") || IsWord("CROSS")) {
                type = UpperCase(Advance().text);
                ExpectWord("JOIN");
            } else if (IsWord("LEFT") || IsWord("RIGHT") || IsWord("FULL")) {
                type = UpperCase(Advance().text);
                TakeWord("OUTER");
                ExpectWord("JOIN");
            } else {
                break;
            }
            auto join = std::make_unique<TableRef>();
            join->kind = TableRef::Kind::Join;
            join->joinType = type;
            join->left = std::move(left);
            join->right = ParseTablePrimary();
            if (type != "CROSS") {
                ExpectWord("ON");
                join->on = ParseExpr();
            }
            left = std::move(join);
        }
        return left;
    }

    // VALUES rows: "(a, b), (c, d)"; DB2 also takes "1" for a one-column row.
    std::vector<std::vector<ExprPtr>> ParseValueRows(bool bareAllowed) {
        std::vector<std::vector<ExprPtr>> rows;
        do {
            std::vector<ExprPtr> row;
            if (TakeSymbol("(")) {
                do {
                    row.push_back(ParseExpr());
                } while (TakeSymbol(","));
                ExpectSymbol(")");
            } else if (bareAllowed) {
                row.push_back(ParseExpr());
            } else {
                Fail("expected \"(\"");
            }
            rows.push_back(std::move(row));
        } while (TakeSymbol(","));
        return rows;
    }

    std::unique_ptr<Insert> ParseInsert() {
        auto insert = std::make_unique<Insert>();
        ExpectWord("INTO");
        insert->table = ParseQualifiedName();
        if (IsSymbol("(") && !IsWord("SELECT", 1)) insert->columns = ParseNameList();
        if (TakeWord("VALUES"))
            insert->rows = ParseValueRows(false);
        else if (IsWord("SELECT") || IsSymbol("("))
            insert->select = ParseSelect();
        else
            Fail("expected VALUES or SELECT");
        return insert;
    }

    std::vector<Assignment> ParseAssignments() {
        std::vector<Assignment> sets;
        do {
            Assignment set;
            set.column = ParseQualifiedName();
            ExpectSymbol("=");
            set.value = ParseExpr();
            sets.push_back(std::move(set));
        } while (TakeSymbol(","));
        return sets;
    }

    std::unique_ptr<Update> ParseUpdate() {
        auto update = std::make_unique<Update>();
        update->table = ParseQualifiedName();
        if (!IsWord("SET")) update->alias = ParseAlias();
        ExpectWord("SET");
        update->sets = ParseAssignments();
        if (TakeWord("WHERE")) update->where = ParseExpr();
        return update;
    }

    std::unique_ptr<Delete> ParseDelete() {
        auto del = std::make_unique<Delete>();
        if (!TakeWord("FROM") && dialect_ == Dialect::Db2) Fail("expected FROM");
        del->table = ParseQualifiedName();
        if (!IsWord("WHERE")) del->alias = ParseAlias();
        if (TakeWord("WHERE")) del->where = ParseExpr();
        return del;
    }

    std::unique_ptr<Truncate> ParseTruncate() {
        auto truncate = std::make_unique<Truncate>();
        const std::size_t start = Peek().offset;
        ExpectWord("TRUNCATE");
        ExpectWord("TABLE");
        truncate->table = ParseQualifiedName();
        if (dialect_ == Dialect::Db2) {
            // DB2's storage and trigger options may come before IMMEDIATE.
            while (true) {
                if ((IsWord("DROP") || IsWord("REUSE")) && IsWord("STORAGE", 1)) {
                    Advance();
                    Advance();
                } else if (TakeWord("IGNORE") || TakeWord("RESTRICT")) {
                    while (!IsWord("TRIGGERS") && Peek().kind != TokenKind::End) Advance();
                    ExpectWord("TRIGGERS");
                } else {
                    break;
                }
            }
            truncate->immediate = TakeWord("IMMEDIATE");
        }
        truncate->written = Trim(sql_.substr(start, Peek().offset - start));
        return truncate;
    }

    std::unique_ptr<Merge> ParseMerge() {
        auto merge = std::make_unique<Merge>();
        ExpectWord("INTO");
        merge->target = ParseQualifiedName();
        if (!IsWord("USING")) merge->targetAlias = ParseAlias();
        ExpectWord("USING");
        ExpectSymbol("(");
        ExpectWord("VALUES");
        merge->sourceRows = ParseValueRows(true);
        ExpectSymbol(")");
        const auto alias = ParseAlias();
        if (!alias) Fail("expected the name of the source rows");
        merge->sourceAlias = *alias;
        merge->sourceColumns = ParseNameList();
        ExpectWord("ON");
        merge->on = ParseExpr();
        while (TakeWord("WHEN")) {
            const bool matched = !TakeWord("NOT");
            ExpectWord("MATCHED");
            ExpectWord("THEN");
            if (matched) {
                if (merge->hasUpdate) Fail("one WHEN MATCHED clause is emulated");
                ExpectWord("UPDATE");
                ExpectWord("SET");
                merge->hasUpdate = true;
                merge->updates = ParseAssignments();
            } else {
                if (merge->hasInsert) Fail("one WHEN NOT MATCHED clause is emulated");
                ExpectWord("INSERT");
                merge->hasInsert = true;
                if (IsSymbol("(")) merge->insertColumns = ParseNameList();
                ExpectWord("VALUES");
                auto rows = ParseValueRows(false);
                if (rows.size() != 1) Fail("one row of values");
                merge->insertValues = std::move(rows.front());
            }
        }
        if (!merge->hasUpdate && !merge->hasInsert) Fail("expected WHEN MATCHED or WHEN NOT MATCHED");
        return merge;
    }

    std::unique_ptr<IfExists> ParseIfExists() {
        auto statement = std::make_unique<IfExists>();
        statement->condition = ParseExpr();
        const Expr* probe = statement->condition.get();
        if (probe->kind == Expr::Kind::Unary && probe->op == "NOT") probe = probe->left.get();
        if (probe->kind != Expr::Kind::Exists) Fail("IF is emulated with [NOT] EXISTS (...) only");
        statement->then = ParseStatement();
        if (TakeWord("ELSE")) statement->otherwise = ParseStatement();
        return statement;
    }

    void ParseCreate(Statement& statement) {
        if (TakeWord("TABLE")) {
            statement.kind = Statement::Kind::CreateTable;
            statement.createTable = ParseCreateTable();
        } else if (IsWord("UNIQUE") || IsWord("INDEX") || IsWord("CLUSTERED") || IsWord("NONCLUSTERED")) {
            statement.kind = Statement::Kind::CreateIndex;
            statement.createIndex = std::make_unique<CreateIndex>();
            CreateIndex& index = *statement.createIndex;
            index.unique = TakeWord("UNIQUE");
            if (dialect_ == Dialect::SqlServer && !TakeWord("CLUSTERED")) TakeWord("NONCLUSTERED");
            ExpectWord("INDEX");
            index.index = ParseQualifiedName();
            ExpectWord("ON");
            index.table = ParseQualifiedName();
            ExpectSymbol("(");
            do {
                index.columns.push_back(ParseName());
                if (!TakeWord("ASC")) TakeWord("DESC");
            } while (TakeSymbol(","));
            ExpectSymbol(")");
        } else if (TakeWord("VIEW")) {
            statement.kind = Statement::Kind::CreateView;
            statement.createView = std::make_unique<CreateView>();
            statement.createView->view = ParseQualifiedName();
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

    std::unique_ptr<CreateTable> ParseCreateTable() {
        auto create = std::make_unique<CreateTable>();
        create->table = ParseQualifiedName();
        ExpectSymbol("(");
        do {
            if (IsWord("CONSTRAINT") || IsWord("PRIMARY") || IsWord("UNIQUE")) {
                create->constraints.push_back(ParseTableConstraint());
            } else {
                create->columns.push_back(ParseColumnDef());
            }
        } while (TakeSymbol(","));
        ExpectSymbol(")");
        return create;
    }

    TableConstraint ParseTableConstraint() {
        TableConstraint constraint;
        if (TakeWord("CONSTRAINT")) constraint.name = ParseName();
        if (TakeWord("PRIMARY")) {
            ExpectWord("KEY");
            constraint.primaryKey = true;
        } else {
            ExpectWord("UNIQUE");
        }
        if (dialect_ == Dialect::SqlServer && !TakeWord("CLUSTERED")) TakeWord("NONCLUSTERED");
        constraint.columns = ParseNameList();
        return constraint;
    }

    ColumnDef ParseColumnDef() {
        ColumnDef column;
        column.name = ParseName();
        column.type = ParseWrittenType();
        while (true) {
            if (TakeWord("NOT")) {
                ExpectWord("NULL");
                column.notNull = true;
            } else if (TakeWord("NULL")) {
                column.notNull = false;
            } else if (TakeWord("DEFAULT")) {
                column.defaultValue = ParseUnary();
            } else if (TakeWord("PRIMARY")) {
                ExpectWord("KEY");
                column.primaryKey = true;
            } else if (TakeWord("UNIQUE")) {
                column.unique = true;
            } else if (dialect_ == Dialect::SqlServer && TakeWord("IDENTITY")) {
                column.identity.present = true;
                if (TakeSymbol("(")) {
                    column.identity.start = ParseSignedCount();
                    ExpectSymbol(",");
                    column.identity.increment = ParseSignedCount();
                    ExpectSymbol(")");
                }
            } else if (dialect_ == Dialect::Db2 && TakeWord("GENERATED")) {
                column.identity.present = true;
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

    std::int64_t ParseSignedCount() {
        const bool negative = TakeSymbol("-");
        const std::int64_t value = ParseCount();
        return negative ? -value : value;
    }

    void ParseIdentityOptions(IdentityClause& identity) {
        do {
            if (TakeWord("START")) {
                ExpectWord("WITH");
                identity.start = ParseSignedCount();
            } else if (TakeWord("INCREMENT")) {
                ExpectWord("BY");
                identity.increment = ParseSignedCount();
            } else if (TakeWord("CACHE")) {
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
    WrittenType ParseWrittenType() {
        WrittenType written;
        const Token& first = Peek();
        if (first.kind != TokenKind::Word && first.kind != TokenKind::QuotedName) Fail("expected a type");
        written.name = Advance().text;
        const std::string lower = LowerCase(written.name);
        if (lower == "double" && IsWord("PRECISION"))
            written.name += " " + Advance().text;
        else if (lower == "long" && Peek().kind == TokenKind::Word)
            written.name += " " + Advance().text;
        else if ((lower == "char" || lower == "character") && IsWord("VARYING"))
            written.name += " " + Advance().text;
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
        if (dialect_ == Dialect::Db2 && IsWord("FOR") && IsWord("BIT", 1)) {
            Advance();
            Advance();
            ExpectWord("DATA");
            written.forBitData = true;
        }
        return written;
    }

    // ---- expressions --------------------------------------------------

    ExprPtr Make(Expr::Kind kind, std::size_t offset) {
        auto expr = std::make_unique<Expr>();
        expr->kind = kind;
        expr->offset = offset;
        return expr;
    }

    ExprPtr Binary(const std::string& op, ExprPtr left, ExprPtr right) {
        auto expr = Make(Expr::Kind::Binary, left->offset);
        expr->op = op;
        expr->left = std::move(left);
        expr->right = std::move(right);
        return expr;
    }

    ExprPtr ParseExpr() { return ParseOr(); }

    ExprPtr ParseOr() {
        ExprPtr left = ParseAnd();
        while (TakeWord("OR")) left = Binary("OR", std::move(left), ParseAnd());
        return left;
    }

    ExprPtr ParseAnd() {
        ExprPtr left = ParseNot();
        while (TakeWord("AND")) left = Binary("AND", std::move(left), ParseNot());
        return left;
    }

    ExprPtr ParseNot() {
        if (IsWord("NOT") && !IsWord("EXISTS", 1)) {
            const std::size_t offset = Advance().offset;
            auto expr = Make(Expr::Kind::Unary, offset);
            expr->op = "NOT";
            expr->left = ParseNot();
            return expr;
        }
        if (IsWord("NOT")) {
            const std::size_t offset = Advance().offset;
            auto expr = Make(Expr::Kind::Unary, offset);
            expr->op = "NOT";
            expr->left = ParsePredicate();
            return expr;
        }
        return ParsePredicate();
    }

    ExprPtr ParsePredicate() {
        ExprPtr left = ParseAdditive();
        static const char* const kComparisons[] = {"=", "<>", "!=", "<=", ">=", "<", ">"};
        for (const char* op : kComparisons) {
            if (TakeSymbol(op)) return Binary(std::string(op) == "!=" ? "<>" : op, std::move(left), ParseAdditive());
        }
        if (TakeWord("IS")) {
            auto expr = Make(Expr::Kind::IsNull, left->offset);
            expr->negated = TakeWord("NOT");
            ExpectWord("NULL");
            expr->left = std::move(left);
            return expr;
        }
        const bool negated = IsWord("NOT") && (IsWord("LIKE", 1) || IsWord("IN", 1) || IsWord("BETWEEN", 1));
        if (negated) Advance();
        if (TakeWord("LIKE")) {
            auto expr = Make(Expr::Kind::Like, left->offset);
            expr->negated = negated;
            expr->left = std::move(left);
            expr->right = ParseAdditive();
            return expr;
        }
        if (TakeWord("IN")) {
            ExpectSymbol("(");
            ExprPtr expr;
            if (IsWord("SELECT")) {
                expr = Make(Expr::Kind::InSelect, left->offset);
                expr->select = ParseSelect();
            } else {
                expr = Make(Expr::Kind::InList, left->offset);
                do {
                    expr->list.push_back(ParseExpr());
                } while (TakeSymbol(","));
            }
            ExpectSymbol(")");
            expr->negated = negated;
            expr->left = std::move(left);
            return expr;
        }
        if (TakeWord("BETWEEN")) {
            auto expr = Make(Expr::Kind::Between, left->offset);
            expr->negated = negated;
            expr->left = std::move(left);
            expr->list.push_back(ParseAdditive());
            ExpectWord("AND");
            expr->list.push_back(ParseAdditive());
            return expr;
        }
        if (negated) Fail("expected LIKE, IN or BETWEEN");
        return left;
    }

    ExprPtr ParseAdditive() {
        ExprPtr left = ParseMultiplicative();
        while (true) {
            std::string op;
            if (TakeSymbol("+"))
                op = "+";
            else if (TakeSymbol("-"))
                op = "-";
            else if (TakeSymbol("||"))
                op = "||";
            else
                break;
            left = Binary(op, std::move(left), ParseMultiplicative());
        }
        return left;
    }

    ExprPtr ParseMultiplicative() {
        ExprPtr left = ParseUnary();
        while (true) {
            std::string op;
            if (TakeSymbol("*"))
                op = "*";
            else if (TakeSymbol("/"))
                op = "/";
            else if (TakeSymbol("%"))
                op = "%";
            else
                break;
            left = Binary(op, std::move(left), ParseUnary());
        }
        return left;
    }

    ExprPtr ParseUnary() {
        if (IsSymbol("-") || IsSymbol("+")) {
            const Token& token = Advance();
            auto expr = Make(Expr::Kind::Unary, token.offset);
            expr->op = token.text;
            expr->left = ParseUnary();
            return expr;
        }
        return ParsePrimary();
    }

    ExprPtr Literal(const Token& token) {
        auto expr = Make(Expr::Kind::Literal, token.offset);
        switch (token.kind) {
            case TokenKind::String:
                expr->literalType = Expr::LiteralType::String;
                expr->value = SqlValue::Text(token.text);
                expr->national = token.national;
                break;
            case TokenKind::Blob:
                expr->literalType = Expr::LiteralType::Blob;
                expr->value = SqlValue::Blob(token.text);
                break;
            default: {
                const std::string& text = token.text;
                if (text.find_first_of("eE") != std::string::npos) {
                    expr->literalType = Expr::LiteralType::Float;
                    expr->value = SqlValue::Real(std::strtod(text.c_str(), nullptr));
                } else if (text.find('.') != std::string::npos) {
                    expr->literalType = Expr::LiteralType::Decimal;
                    expr->value = SqlValue::Text(text);
                } else {
                    std::int64_t value = 0;
                    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
                    if (result.ec == std::errc()) {
                        expr->literalType = Expr::LiteralType::Integer;
                        expr->value = SqlValue::Integer(value);
                    } else {
                        expr->literalType = Expr::LiteralType::Decimal;
                        expr->value = SqlValue::Text(text);
                    }
                }
            }
        }
        return expr;
    }

    ExprPtr ParsePrimary() {
        const Token& token = Peek();
        switch (token.kind) {
            case TokenKind::Number:
            case TokenKind::String:
            case TokenKind::Blob: return Literal(Advance());
            case TokenKind::Param: {
                auto expr = Make(Expr::Kind::Param, Advance().offset);
                expr->paramIndex = params_++;
                return expr;
            }
            case TokenKind::Variable: {
                auto expr = Make(Expr::Kind::Variable, token.offset);
                expr->special = UpperCase(Advance().text);
                return expr;
            }
            case TokenKind::Symbol:
                if (TakeSymbol("(")) {
                    if (IsWord("SELECT")) {
                        auto expr = Make(Expr::Kind::Subquery, token.offset);
                        expr->select = ParseSelect();
                        ExpectSymbol(")");
                        return expr;
                    }
                    ExprPtr inner = ParseExpr();
                    ExpectSymbol(")");
                    return inner;
                }
                Fail("expected a value");
            case TokenKind::QuotedName: return ParseNameOrCall();
            case TokenKind::Word: break;
            case TokenKind::End: Fail("expected a value");
        }
        if (TakeWord("NULL")) return Make(Expr::Kind::Literal, token.offset);
        if (dialect_ == Dialect::Db2 && (IsWord("TRUE") || IsWord("FALSE"))) {
            auto expr = Make(Expr::Kind::Literal, token.offset);
            expr->literalType = Expr::LiteralType::Boolean;
            expr->value = SqlValue::Integer(SameText(Advance().text, "TRUE") ? 1 : 0);
            return expr;
        }
        if (TakeWord("DEFAULT")) return Make(Expr::Kind::Default, token.offset);
        if (TakeWord("CASE")) return ParseCase(token.offset);
        if (IsWord("CAST") && IsSymbol("(", 1)) {
            Advance();
            Advance();
            auto expr = Make(Expr::Kind::Cast, token.offset);
            expr->left = ParseExpr();
            ExpectWord("AS");
            expr->castType = ParseWrittenType();
            ExpectSymbol(")");
            return expr;
        }
        if (dialect_ == Dialect::SqlServer && IsWord("CONVERT") && IsSymbol("(", 1)) {
            Advance();
            Advance();
            auto expr = Make(Expr::Kind::Cast, token.offset);
            expr->castType = ParseWrittenType();
            ExpectSymbol(",");
            expr->left = ParseExpr();
            if (TakeSymbol(",")) ParseCount();  // a style number changes nothing for the values emulated
            ExpectSymbol(")");
            return expr;
        }
        if (TakeWord("EXISTS")) {
            auto expr = Make(Expr::Kind::Exists, token.offset);
            ExpectSymbol("(");
            expr->select = ParseSelect();
            ExpectSymbol(")");
            return expr;
        }
        if (auto special = ParseSpecialRegister()) return special;
        // A function may carry a keyword's name: left(...), right(...).
        if (IsSymbol("(", 1)) {
            const std::string name = Advance().text;
            return ParseCall(token.offset, name);
        }
        return ParseNameOrCall();
    }

    // DB2's special registers (CURRENT TIME, CURRENT SCHEMA, USER, ...) and
    // CURRENT_TIMESTAMP of both servers; none when the next token is not one.
    ExprPtr ParseSpecialRegister() {
        const Token& token = Peek();
        if (token.kind != TokenKind::Word) return nullptr;
        const std::string word = UpperCase(token.text);
        std::string special;
        if (dialect_ == Dialect::Db2 && word == "CURRENT" && Peek(1).kind == TokenKind::Word) {
            const std::string what = UpperCase(Peek(1).text);
            if (what == "TIMESTAMP" || what == "DATE" || what == "TIME" || what == "SCHEMA" || what == "SERVER") {
                special = "CURRENT " + what;
            } else if (what == "SQLID") {
                special = "CURRENT SCHEMA";
            } else if (what == "USER") {
                special = "USER";
            } else {
                return nullptr;
            }
            Advance();
        } else if (word == "CURRENT_TIMESTAMP") {
            special = "CURRENT TIMESTAMP";
        } else if (word == "CURRENT_USER") {
            special = "USER";
        } else if (dialect_ == Dialect::Db2 &&
                   (word == "CURRENT_DATE" || word == "CURRENT_TIME" || word == "CURRENT_SCHEMA" || word == "USER")) {
            special = word == "USER" ? word : "CURRENT " + word.substr(8);
        } else {
            return nullptr;
        }
        Advance();
        auto expr = Make(Expr::Kind::SpecialRegister, token.offset);
        expr->special = special;
        return expr;
    }

    ExprPtr ParseCase(std::size_t offset) {
        auto expr = Make(Expr::Kind::Case, offset);
        if (!IsWord("WHEN")) expr->left = ParseExpr();
        while (TakeWord("WHEN")) {
            expr->list.push_back(ParseExpr());
            ExpectWord("THEN");
            expr->list.push_back(ParseExpr());
        }
        if (expr->list.empty()) Fail("expected WHEN");
        if (TakeWord("ELSE")) expr->right = ParseExpr();
        ExpectWord("END");
        return expr;
    }

    ExprPtr ParseNameOrCall() {
        const std::size_t offset = Peek().offset;
        QualifiedName name = ParseQualifiedName();
        if (IsSymbol("(")) return ParseCall(offset, name.back().text);
        auto expr = Make(Expr::Kind::Column, offset);
        expr->name = std::move(name);
        return expr;
    }

    // A call of the named function; the next token is its "(".
    ExprPtr ParseCall(std::size_t offset, const std::string& name) {
        ExpectSymbol("(");
        auto expr = Make(Expr::Kind::Function, offset);
        expr->function = UpperCase(name);
        if (TakeSymbol("*")) {
            expr->star = true;
        } else if (!IsSymbol(")")) {
            if (TakeWord("DISTINCT"))
                expr->distinct = true;
            else
                TakeWord("ALL");
            do {
                expr->list.push_back(ParseExpr());
            } while (TakeSymbol(","));
        }
        ExpectSymbol(")");
        return expr;
    }

    Dialect dialect_;
    std::string_view sql_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int params_ = 0;
};

}  // namespace

ParsedStatement ParseStatement(Dialect dialect, std::string_view sql) { return Parser(dialect, sql).Run(); }

}  // namespace tabvane::test::emu
