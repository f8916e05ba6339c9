/*
 * Declares the recursive-descent parser that turns one statement's text into a ParsedStatement for
 * either dialect. The constructor tokenizes the whole text up front. Run then descends through
 * ParseStatement into the statement and expression routines, which all read the shared cursor pos_
 * through the Peek, Take and Expect helpers defined here. Any mismatch goes through Fail, which
 * throws UnknownShape naming the current token and its offset, so a parse either returns a whole
 * tree or throws. params_ is copied into the result's paramCount only after parsing ends.
 */
#pragma once

// The emulators' statement parser, split by statement family: the token
// helpers here, queries in SqlParserQuery.cpp, writes in
// SqlParserWrite.cpp, tables in SqlParserDdl.cpp, expressions in
// SqlParserExpr.cpp. Only SqlParser.h is for the rest of the emulators.
#include "platform/Text.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/SqlLexer.h"
#include "support/emulator/SqlParser.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane::test::emu::detail {

// Words that end a name position: they are never taken as an alias.
const std::set<std::string, CaseInsensitiveLess>& ReservedWords();

// Each Parser holds one statement text and a forward-only cursor into its tokens; nothing resets
// pos_, so a second Run starts where the first stopped.
class Parser {
public:
    // sql_ is only a view, so the caller's text must outlive the parser: Fail and ParseTruncate
    // both read from it.
    Parser(Dialect dialect, std::string_view sql) : dialect_(dialect), sql_(sql), tokens_(Tokenize(dialect, sql)) {}

    ParsedStatement Run() {
        ParsedStatement parsed;
        parsed.statement = ParseStatement();
        // Any number of trailing semicolons is accepted, so "SELECT 1;;" is one statement; any
        // other token left over fails, which refuses a second statement in the same text.
        while (TakeSymbol(";")) {
        }
        if (Peek().kind != TokenKind::End) Fail("the statement should end here");
        parsed.paramCount = params_;
        return parsed;
    }

private:
    // ---- tokens -------------------------------------------------------

    const Token& Peek(std::size_t ahead = 0) const {
        // Lookahead past the end returns the last token instead of reading out of range: with
        // three tokens and pos_ 0, Peek(5) yields tokens_[2].
        const std::size_t index = pos_ + ahead;
        return tokens_[index < tokens_.size() ? index : tokens_.size() - 1];
    }
    // Returns the token under the cursor and moves past it, but the cursor stops on the last
    // token, so repeated calls there keep returning that token.
    const Token& Advance() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    // Reports the current token, not the one just consumed, so callers fail before advancing; the
    // message carries the token's quoted text, or "the end" for End, its offset, and the whole
    // statement.
    [[noreturn]] void Fail(const std::string& expected) const {
        const Token& token = Peek();
        const std::string found = token.kind == TokenKind::End ? "the end" : "\"" + token.text + "\"";
        throw errors::UnknownShape(
            dialect_, "unexpected " + found + " at offset " + std::to_string(token.offset) + ": " + expected,
            std::string(sql_));
    }

    // Words compare case-insensitively through SameText, so "select" matches SELECT; a quoted name
    // never matches a keyword because its kind is QuotedName.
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

    // A quoted name is always a name, even when its text is a reserved word; an unquoted word is
    // one only when ReservedWords does not hold it. This is what keeps ParseAlias from taking a
    // reserved word after a table or expression as its alias.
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
        // Parts are read greedily before the count is checked, so for a.b.c.d.e the failure points
        // at the token after e.
        if (name.size() > 4) Fail("a name has at most four parts");
        return name;
    }
    // AS makes a name mandatory; without AS an alias is taken only when the next token can be a
    // name, so "t x" yields x and a reserved word after t yields none.
    std::optional<Name> ParseAlias() {
        if (TakeWord("AS")) return ParseName();
        if (AtName()) return ParseName();
        return std::nullopt;
    }
    // At least one name is required, so "()" fails at ")".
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
        // The whole token must parse as an int64: from_chars reports overflow as an error, and
        // text such as "1.5" stops short of the end, so both fail, while "10" gives 10. Advance
        // comes only after the checks, so Fail still points at the offending token.
        const auto result = std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
        if (token.kind != TokenKind::Number || result.ec != std::errc() ||
            result.ptr != token.text.data() + token.text.size()) {
            Fail("expected a whole number");
        }
        Advance();
        return value;
    }

    // ---- statements ---------------------------------------------------

    std::unique_ptr<Statement> ParseStatement();
    std::unique_ptr<Select> ParseSelect();
    SelectCore ParseSelectCore();
    SelectItem ParseSelectItem();
    std::unique_ptr<TableRef> ParseTablePrimary();
    std::unique_ptr<TableRef> ParseTableRef();

    // VALUES rows: "(a, b), (c, d)"; DB2 also takes "1" for a one-column row.
    std::vector<std::vector<ExprPtr>> ParseValueRows(bool bareAllowed);
    std::unique_ptr<Insert> ParseInsert();
    std::vector<Assignment> ParseAssignments();
    std::unique_ptr<Update> ParseUpdate();
    std::unique_ptr<Delete> ParseDelete();
    std::unique_ptr<Truncate> ParseTruncate();
    std::unique_ptr<Merge> ParseMerge();
    std::unique_ptr<IfExists> ParseIfExists();
    void ParseCreate(Statement& statement);
    std::unique_ptr<CreateTable> ParseCreateTable();
    TableConstraint ParseTableConstraint();
    ColumnDef ParseColumnDef();
    std::int64_t ParseSignedCount();
    void ParseIdentityOptions(IdentityClause& identity);

    // A type as written: "nvarchar(50)", "decimal(18, 2)", "double precision",
    // "long varchar", "CLOB(1M)", "VARCHAR(10) FOR BIT DATA".
    WrittenType ParseWrittenType();

    // ---- expressions --------------------------------------------------

    ExprPtr Make(Expr::Kind kind, std::size_t offset);
    ExprPtr Binary(const std::string& op, ExprPtr left, ExprPtr right);
    ExprPtr ParseExpr();
    ExprPtr ParseOr();
    ExprPtr ParseAnd();
    ExprPtr ParseNot();
    ExprPtr ParsePredicate();
    ExprPtr ParseAdditive();
    ExprPtr ParseMultiplicative();
    ExprPtr ParseUnary();
    ExprPtr Literal(const Token& token);
    ExprPtr ParsePrimary();

    // DB2's special registers (CURRENT TIME, CURRENT SCHEMA, USER, ...) and
    // CURRENT_TIMESTAMP of both servers; none when the next token is not one.
    ExprPtr ParseSpecialRegister();
    ExprPtr ParseCase(std::size_t offset);
    ExprPtr ParseNameOrCall();

    // A call of the named function; the next token is its "(".
    ExprPtr ParseCall(std::size_t offset, const std::string& name);

    Dialect dialect_;
    std::string_view sql_;
    std::vector<Token> tokens_;
    // Index of the next unread token; only Advance moves it.
    std::size_t pos_ = 0;
    // Reported as ParsedStatement::paramCount by Run.
    int params_ = 0;
};

}  // namespace tabvane::test::emu::detail
