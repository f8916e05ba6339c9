// The statement dispatch and the statements that change rows: INSERT, UPDATE,
// DELETE, TRUNCATE, DB2's MERGE and SQL Server's IF [NOT] EXISTS batch.
#include "support/emulator/SqlParserImpl.h"

namespace tabvane::test::emu::detail {

// Picks the statement by its first word. Most branches consume that word, but SELECT, "(" and
// TRUNCATE are only peeked, because ParseSelect and ParseTruncate read them themselves. MERGE is
// known only to the Db2 dialect and IF only to SqlServer, so in the other dialect those words
// reach the final Fail.
std::unique_ptr<Statement> Parser::ParseStatement() {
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
        // Unlike the other branches, the kind is not set here; the Statement is handed to
        // ParseCreate to fill.
        ParseCreate(*statement);
    } else if (TakeWord("DROP")) {
        statement->kind = Statement::Kind::Drop;
        statement->drop = std::make_unique<Drop>();
        // Each keyword is tried in turn against the next token, so "DROP VIEW v" stores VIEW; when
        // none matches, objectKind stays empty and the check below fails.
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

std::unique_ptr<Insert> Parser::ParseInsert() {
    auto insert = std::make_unique<Insert>();
    ExpectWord("INTO");
    insert->table = ParseQualifiedName();
    // A "(" right after the table opens a column list unless SELECT follows it, as in "INSERT INTO
    // t (a) VALUES (1)" versus "INSERT INTO t (SELECT a FROM u)".
    if (IsSymbol("(") && !IsWord("SELECT", 1)) insert->columns = ParseNameList();
    if (TakeWord("VALUES"))
        insert->rows = ParseValueRows(false);
    else if (IsWord("SELECT") || IsSymbol("("))
        insert->select = ParseSelect();
    else
        Fail("expected VALUES or SELECT");
    return insert;
}

std::vector<Assignment> Parser::ParseAssignments() {
    std::vector<Assignment> sets;
    do {
        Assignment set;
        // The target may be qualified, e.g. "t.c = 1".
        set.column = ParseQualifiedName();
        ExpectSymbol("=");
        set.value = ParseExpr();
        sets.push_back(std::move(set));
    } while (TakeSymbol(","));
    return sets;
}

std::unique_ptr<Update> Parser::ParseUpdate() {
    auto update = std::make_unique<Update>();
    update->table = ParseQualifiedName();
    // Any token other than SET right after the table is tried as an alias, so "UPDATE t x SET ..."
    // names the table x; when no alias can be read, ExpectWord then fails.
    if (!IsWord("SET")) update->alias = ParseAlias();
    ExpectWord("SET");
    update->sets = ParseAssignments();
    if (TakeWord("WHERE")) update->where = ParseExpr();
    return update;
}

std::unique_ptr<Delete> Parser::ParseDelete() {
    auto del = std::make_unique<Delete>();
    // TakeWord runs first, so FROM is consumed in either dialect when present; only Db2 requires
    // it, and SqlServer also accepts "DELETE t WHERE ...".
    if (!TakeWord("FROM") && dialect_ == Dialect::Db2) Fail("expected FROM");
    del->table = ParseQualifiedName();
    // A reserved word after the table yields no alias, leaving it for the WHERE check.
    if (!IsWord("WHERE")) del->alias = ParseAlias();
    if (TakeWord("WHERE")) del->where = ParseExpr();
    return del;
}

std::unique_ptr<Truncate> Parser::ParseTruncate() {
    auto truncate = std::make_unique<Truncate>();
    // The offset of the TRUNCATE token is taken before anything is consumed, so written can be cut
    // from the source text afterwards.
    const std::size_t start = Peek().offset;
    ExpectWord("TRUNCATE");
    ExpectWord("TABLE");
    truncate->table = ParseQualifiedName();
    if (dialect_ == Dialect::Db2) {
        // DB2's storage and trigger options may come before IMMEDIATE.
        while (true) {
            // Storage options are two-word pairs. IGNORE and RESTRICT skip any tokens up to
            // TRIGGERS, as in "RESTRICT WHEN DELETE TRIGGERS"; the scan stops at End, so a missing
            // TRIGGERS fails in ExpectWord.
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
    // written is the source text from TRUNCATE up to the start of the next unread token, trimmed,
    // so options keep their spelling and spacing: "TRUNCATE TABLE t IMMEDIATE;" gives "TRUNCATE
    // TABLE t IMMEDIATE".
    truncate->written = Trim(sql_.substr(start, Peek().offset - start));
    return truncate;
}

// Only a VALUES list is taken as the merge source, and it must be named with a column list, e.g.
// "USING (VALUES (1, 'a')) AS s(id, name)". The WHEN clauses may come in either order, but there
// may be at most one of each kind and at least one in all.
std::unique_ptr<Merge> Parser::ParseMerge() {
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
        // NOT is taken before MATCHED, so matched holds exactly when NOT is absent.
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
            // The insert action keeps one row as a flat list of values, so two parenthesised rows
            // fail.
            if (rows.size() != 1) Fail("one row of values");
            merge->insertValues = std::move(rows.front());
        }
    }
    if (!merge->hasUpdate && !merge->hasInsert) Fail("expected WHEN MATCHED or WHEN NOT MATCHED");
    return merge;
}

std::unique_ptr<IfExists> Parser::ParseIfExists() {
    auto statement = std::make_unique<IfExists>();
    statement->condition = ParseExpr();
    // Only the top of the condition is checked: EXISTS (...) or a NOT directly over it. "EXISTS
    // (...) AND x" is refused because the AND sits at the top.
    const Expr* probe = statement->condition.get();
    if (probe->kind == Expr::Kind::Unary && probe->op == "NOT") probe = probe->left.get();
    if (probe->kind != Expr::Kind::Exists) Fail("IF is emulated with [NOT] EXISTS (...) only");
    // Both branches are whole statements parsed recursively, so a branch may itself be an IF.
    statement->then = ParseStatement();
    if (TakeWord("ELSE")) statement->otherwise = ParseStatement();
    return statement;
}

}  // namespace tabvane::test::emu::detail
