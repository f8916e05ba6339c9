// SELECT statements, their select lists, tables and joins, and VALUES rows.
#include "support/emulator/SqlParserImpl.h"

namespace tabvane::test::emu::detail {

// Builds a Select from one or more cores joined by set operators: setOperators[i] sits between
// cores[i] and cores[i+1], so there is one fewer operator than cores. ORDER BY and FETCH FIRST are
// parsed after the loop, so they apply to the whole chain rather than to the last core.
std::unique_ptr<Select> Parser::ParseSelect() {
    auto select = std::make_unique<Select>();
    select->cores.push_back(ParseSelectCore());
    while (true) {
        std::string op;
        // ALL is optional only after UNION, and "UNION ALL" is stored as one operator string;
        // EXCEPT and INTERSECT take no ALL here.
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
            // Only DESC sets descending; ASC is read and dropped.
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
            // A missing count means one row: "FETCH FIRST ROW ONLY" gives 1, "FETCH NEXT 5 ROWS
            // ONLY" gives 5.
            select->fetchFirst = Peek().kind == TokenKind::Number ? ParseCount() : 1;
            if (!TakeWord("ROWS")) ExpectWord("ROW");
            ExpectWord("ONLY");
        }
        // A trailing isolation clause such as WITH UR is read and dropped; WITH followed by any
        // other word is left unread for the caller.
        if (IsWord("WITH") && (IsWord("UR", 1) || IsWord("CS", 1) || IsWord("RS", 1) || IsWord("RR", 1))) {
            Advance();
            Advance();
        }
    }
    return select;
}

SelectCore Parser::ParseSelectCore() {
    SelectCore core;
    if (TakeSymbol("(")) {
        // A parenthesised query stands for its single core.
        auto inner = ParseSelect();
        ExpectSymbol(")");
        // Only the core of the inner query is kept, so an inner UNION, ORDER BY or FETCH FIRST
        // would be lost and is refused: "(SELECT a FROM t) UNION (SELECT b FROM u)" passes,
        // "(SELECT a FROM t ORDER BY a)" fails.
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
    // The count may be bare or parenthesised, so "TOP 5" and "TOP (5)" both give 5; PERCENT after
    // it is refused.
    if (dialect_ == Dialect::SqlServer && TakeWord("TOP")) {
        const bool parenthesised = TakeSymbol("(");
        core.top = ParseCount();
        if (parenthesised) ExpectSymbol(")");
        if (IsWord("PERCENT")) Fail("TOP ... PERCENT is not emulated");
    }
    do {
        core.items.push_back(ParseSelectItem());
    } while (TakeSymbol(","));
    // SELECT ... INTO is read after the select list and before FROM, and only in the SqlServer
    // dialect.
    if (dialect_ == Dialect::SqlServer && TakeWord("INTO")) core.into = ParseQualifiedName();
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

SelectItem Parser::ParseSelectItem() {
    SelectItem item;
    if (TakeSymbol("*")) {
        item.star = true;
        return item;
    }
    // name.name.* : a qualified star
    std::size_t ahead = 0;
    // Looks ahead over name-dot pairs without consuming them, so "t.c" falls through to ParseExpr
    // untouched. For "s.t.*" the star is found at ahead 2; the inner loop then reads s and t with
    // their dots and consumes the star.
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

std::unique_ptr<TableRef> Parser::ParseTablePrimary() {
    auto ref = std::make_unique<TableRef>();
    if (TakeSymbol("(")) {
        // Only the Db2 dialect takes a VALUES list as a table, with bare one-value rows allowed,
        // e.g. "(VALUES 1, 2) AS v(n)".
        if (dialect_ == Dialect::Db2 && TakeWord("VALUES")) {
            ref->kind = TableRef::Kind::Values;
            ref->rows = ParseValueRows(true);
        } else {
            ref->kind = TableRef::Kind::Derived;
            ref->select = ParseSelect();
        }
        ExpectSymbol(")");
        ref->alias = ParseAlias();
        // SqlServer requires a derived table to be named; a column list is read only after an
        // alias.
        if (!ref->alias && dialect_ == Dialect::SqlServer) Fail("a derived table needs a name");
        if (ref->alias && IsSymbol("(")) ref->columnAliases = ParseNameList();
        return ref;
    }
    ref->kind = TableRef::Kind::Table;
    ref->name = ParseQualifiedName();
    ref->alias = ParseAlias();
    // WITH and "(" are both checked before anything is consumed, so a WITH not followed by "(" is
    // left in place; the hint names are read and discarded.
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

// Joins group to the left: "a JOIN b ON x LEFT JOIN c ON y" becomes Join(Join(a, b), c), each new
// join taking the tree built so far as its left side and one primary as its right.
std::unique_ptr<TableRef> Parser::ParseTableRef() {
    auto left = ParseTablePrimary();
    while (true) {
        std::string type;
        if (TakeWord("JOIN")) {
            // A bare JOIN is INNER, and OUTER is optional after LEFT, RIGHT and FULL; the keyword
            // is upper-cased, so the stored type compares the same however it was written.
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
        // Only CROSS joins go without ON; every other type requires one.
        if (type != "CROSS") {
            ExpectWord("ON");
            join->on = ParseExpr();
        }
        left = std::move(join);
    }
    return left;
}

// VALUES rows: "(a, b), (c, d)"; DB2 also takes "1" for a one-column row.
std::vector<std::vector<ExprPtr>> Parser::ParseValueRows(bool bareAllowed) {
    // Rows are not checked for equal width here, so "(1, 2), (3)" parses into rows of two values
    // and one value.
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

}  // namespace tabvane::test::emu::detail
