// Expressions: operators by precedence, predicates, literals, special
// registers, CASE and calls.
#include "support/emulator/SqlParserImpl.h"

namespace tabvane::test::emu::detail {

// Every node records the byte offset of the token it begins at, used when an error points into the
// statement.
ExprPtr Parser::Make(Expr::Kind kind, std::size_t offset) {
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->offset = offset;
    return expr;
}

// A binary node takes its offset from its left operand, so "a + b" points at a.
ExprPtr Parser::Binary(const std::string& op, ExprPtr left, ExprPtr right) {
    auto expr = Make(Expr::Kind::Binary, left->offset);
    expr->op = op;
    expr->left = std::move(left);
    expr->right = std::move(right);
    return expr;
}

// Precedence from loosest to tightest: OR, AND, NOT, one predicate, + - ||, * / %, unary sign,
// then a primary. The looping levels build left-associative trees: "a - b - c" becomes (a - b) -
// c.
ExprPtr Parser::ParseExpr() { return ParseOr(); }

ExprPtr Parser::ParseOr() {
    ExprPtr left = ParseAnd();
    while (TakeWord("OR")) left = Binary("OR", std::move(left), ParseAnd());
    return left;
}

ExprPtr Parser::ParseAnd() {
    ExprPtr left = ParseNot();
    while (TakeWord("AND")) left = Binary("AND", std::move(left), ParseNot());
    return left;
}

ExprPtr Parser::ParseNot() {
    // NOT followed by EXISTS goes to the next branch, which reads a predicate directly. Both
    // branches build a Unary NOT node, so NOT EXISTS (...) is a NOT over an Exists expression, the
    // form IfExists holds as its condition.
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

ExprPtr Parser::ParsePredicate() {
    // A predicate takes at most one comparison, so "a = b = c" stops after b and leaves the second
    // "=" for the caller.
    ExprPtr left = ParseAdditive();
    static const char* const kComparisons[] = {"=", "<>", "!=", "<=", ">=", "<", ">"};
    for (const char* op : kComparisons) {
        // "!=" is stored as "<>", so later stages see only one spelling of inequality.
        if (TakeSymbol(op)) return Binary(std::string(op) == "!=" ? "<>" : op, std::move(left), ParseAdditive());
    }
    if (TakeWord("IS")) {
        auto expr = Make(Expr::Kind::IsNull, left->offset);
        expr->negated = TakeWord("NOT");
        ExpectWord("NULL");
        expr->left = std::move(left);
        return expr;
    }
    // NOT is taken here only when LIKE, IN or BETWEEN follows it.
    const bool negated = IsWord("NOT") && (IsWord("LIKE", 1) || IsWord("IN", 1) || IsWord("BETWEEN", 1));
    if (negated) Advance();
    if (TakeWord("LIKE")) {
        auto expr = Make(Expr::Kind::Like, left->offset);
        expr->negated = negated;
        expr->left = std::move(left);
        // The pattern is read at additive level; no ESCAPE clause is parsed.
        expr->right = ParseAdditive();
        return expr;
    }
    if (TakeWord("IN")) {
        ExpectSymbol("(");
        ExprPtr expr;
        // The word right after "(" decides the form: "IN ((SELECT 1))" becomes a list whose one
        // element is a sub-query.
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
        // The bounds are read at additive level, so the AND between them is not taken as a logical
        // AND: "x BETWEEN 1 AND 3 AND y = 2" gives Between(x, 1, 3) AND (y = 2).
        expr->list.push_back(ParseAdditive());
        ExpectWord("AND");
        expr->list.push_back(ParseAdditive());
        return expr;
    }
    if (negated) Fail("expected LIKE, IN or BETWEEN");
    return left;
}

ExprPtr Parser::ParseAdditive() {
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

ExprPtr Parser::ParseMultiplicative() {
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

ExprPtr Parser::ParseUnary() {
    // Signs nest rather than folding into the literal: "- -5" gives Unary(-, Unary(-, 5)).
    if (IsSymbol("-") || IsSymbol("+")) {
        const Token& token = Advance();
        auto expr = Make(Expr::Kind::Unary, token.offset);
        expr->op = token.text;
        expr->left = ParseUnary();
        return expr;
    }
    return ParsePrimary();
}

ExprPtr Parser::Literal(const Token& token) {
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
            // The text decides the type. Any e or E gives a float (1E3 becomes 1000.0), otherwise
            // a dot gives a decimal kept as text (1.5). Otherwise the value is an integer, unless
            // from_chars fails, as it does for 9223372036854775808, which is beyond int64; that
            // case also falls back to decimal text, so no digits are lost.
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

ExprPtr Parser::ParsePrimary() {
    const Token& token = Peek();
    switch (token.kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::Blob: return Literal(Advance());
        case TokenKind::Param: {
            auto expr = Make(Expr::Kind::Param, Advance().offset);
            // Parameters are numbered from 0 in the order the parser reaches them, which is their
            // order in the text.
            expr->paramIndex = params_++;
            return expr;
        }
        case TokenKind::Variable: {
            auto expr = Make(Expr::Kind::Variable, token.offset);
            // The variable name is upper-cased, so "@@version" and "@@VERSION" give the same node.
            expr->special = UpperCase(Advance().text);
            return expr;
        }
        case TokenKind::Symbol:
            // A "(" directly followed by SELECT begins a scalar sub-query. Any other parenthesis
            // only groups and adds no node, so "(a)" returns the column a itself.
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
    // NULL is a Literal node left with its defaults: literalType Null and an empty value.
    if (TakeWord("NULL")) return Make(Expr::Kind::Literal, token.offset);
    // On DB2, TRUE and FALSE become the integers 1 and 0 marked Boolean; on SQL Server these words
    // fall through and are read as names.
    if (dialect_ == Dialect::Db2 && (IsWord("TRUE") || IsWord("FALSE"))) {
        auto expr = Make(Expr::Kind::Literal, token.offset);
        expr->literalType = Expr::LiteralType::Boolean;
        expr->value = SqlValue::Integer(SameText(Advance().text, "TRUE") ? 1 : 0);
        return expr;
    }
    if (TakeWord("DEFAULT")) return Make(Expr::Kind::Default, token.offset);
    if (TakeWord("CASE")) return ParseCase(token.offset);
    // CAST, CONVERT and XMLPARSE are treated as such only when "(" follows, so the same word can
    // still be read as a column name.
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
    if (dialect_ == Dialect::Db2 && IsWord("XMLPARSE") && IsSymbol("(", 1)) {
        // XMLPARSE(DOCUMENT value [STRIP | PRESERVE WHITESPACE])
        Advance();
        Advance();
        // Only the DOCUMENT form is read. The value becomes the single argument of an XMLPARSE
        // function node, and a whitespace option is read and dropped.
        ExpectWord("DOCUMENT");
        auto expr = Make(Expr::Kind::Function, token.offset);
        expr->function = "XMLPARSE";
        expr->list.push_back(ParseExpr());
        if (TakeWord("STRIP") || TakeWord("PRESERVE")) ExpectWord("WHITESPACE");
        ExpectSymbol(")");
        return expr;
    }
    // Special registers are tried before the name path, so CURRENT DATE is not read as a column
    // named CURRENT.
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
ExprPtr Parser::ParseSpecialRegister() {
    const Token& token = Peek();
    if (token.kind != TokenKind::Word) return nullptr;
    const std::string word = UpperCase(token.text);
    std::string special;
    // The DB2 two-word form needs a word after CURRENT. SQLID maps to CURRENT SCHEMA and CURRENT
    // USER maps to USER, so each register has one name in the tree. Any other second word returns
    // none and leaves CURRENT unconsumed.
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
        // Takes CURRENT here; the shared Advance below takes the second word.
        Advance();
    } else if (word == "CURRENT_TIMESTAMP") {
        special = "CURRENT TIMESTAMP";
    } else if (word == "CURRENT_USER") {
        special = "USER";
    } else if (dialect_ == Dialect::Db2 &&
               (word == "CURRENT_DATE" || word == "CURRENT_TIME" || word == "CURRENT_SCHEMA" || word == "USER")) {
        // substr(8) drops "CURRENT_": "CURRENT_DATE" gives "CURRENT DATE".
        special = word == "USER" ? word : "CURRENT " + word.substr(8);
    } else {
        return nullptr;
    }
    Advance();
    auto expr = Make(Expr::Kind::SpecialRegister, token.offset);
    expr->special = special;
    return expr;
}

ExprPtr Parser::ParseCase(std::size_t offset) {
    auto expr = Make(Expr::Kind::Case, offset);
    // An operand is present only when WHEN does not follow CASE directly. The pairs are stored
    // flat in list as when, then, when, then.
    if (!IsWord("WHEN")) expr->left = ParseExpr();
    while (TakeWord("WHEN")) {
        expr->list.push_back(ParseExpr());
        ExpectWord("THEN");
        expr->list.push_back(ParseExpr());
    }
    // A CASE with no WHEN branch fails, even when it has an ELSE.
    if (expr->list.empty()) Fail("expected WHEN");
    if (TakeWord("ELSE")) expr->right = ParseExpr();
    ExpectWord("END");
    return expr;
}

ExprPtr Parser::ParseNameOrCall() {
    const std::size_t offset = Peek().offset;
    QualifiedName name = ParseQualifiedName();
    // A qualified name followed by "(" is a call of its last part, and the qualifiers are dropped:
    // "dbo.fn(x)" calls FN.
    if (IsSymbol("(")) return ParseCall(offset, name.back().text);
    auto expr = Make(Expr::Kind::Column, offset);
    expr->name = std::move(name);
    return expr;
}

// A call of the named function; the next token is its "(".
ExprPtr Parser::ParseCall(std::size_t offset, const std::string& name) {
    ExpectSymbol("(");
    auto expr = Make(Expr::Kind::Function, offset);
    expr->function = UpperCase(name);
    // count(*) sets star and leaves list empty; "f()" also gives an empty list, but without star.
    if (TakeSymbol("*")) {
        expr->star = true;
    } else if (!IsSymbol(")")) {
        // DISTINCT is flagged, while ALL is accepted and dropped.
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

}  // namespace tabvane::test::emu::detail
