/*
 * Turns the text of one SQL statement into the tokens the emulators' parser reads. A single
 * cursor, pos_, walks the text once: Run skips whitespace and comments before each token, and Next
 * picks the token's kind from its first one or two characters. The dialect decides whether X'..',
 * 0x.., [..] and a leading @ start a token. Every failure throws the dialect's unknown-shape error
 * with the cursor offset and the whole statement. Run always ends the list with an End token whose
 * offset is the text length, so the parser can look past the last real token.
 */
#include "support/emulator/SqlLexer.h"

#include "support/emulator/ServerError.h"

namespace tabvane::test::emu {
namespace {

// Bytes of 0x80 and above count as letters, so UTF-8 names are read as one word without decoding
// them.
bool IsWordStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || u >= 0x80;
}

// $, # and @ may continue a word but never start one; a leading @ is handled as a SQL Server
// variable instead.
bool IsWordPart(char c) { return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#' || c == '@'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for any other character, which callers use both to end a scan and to reject a digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Lexer {
public:
    Lexer(Dialect dialect, std::string_view sql) : dialect_(dialect), sql_(sql) {}

    std::vector<Token> Run() {
        while (true) {
            SkipSpaceAndComments();
            if (pos_ >= sql_.size()) break;
            tokens_.push_back(Next());
        }
        Token end;
        end.offset = sql_.size();
        tokens_.push_back(end);
        return tokens_;
    }

private:
    // The offset is the cursor at the moment of failure; for an unclosed quote that is the end of
    // the text.
    [[noreturn]] void Fail(const std::string& detail) const {
        throw errors::UnknownShape(dialect_, detail + " at offset " + std::to_string(pos_), std::string(sql_));
    }

    char At(std::size_t pos) const { return pos < sql_.size() ? sql_[pos] : '\0'; }

    void SkipSpaceAndComments() {
        while (pos_ < sql_.size()) {
            // A "--" comment runs up to the newline, which the next pass skips as whitespace; one
            // at the very end stops at the end of the text.
            const char c = sql_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                ++pos_;
            } else if (c == '-' && At(pos_ + 1) == '-') {
                while (pos_ < sql_.size() && sql_[pos_] != '\n') ++pos_;
            } else if (c == '/' && At(pos_ + 1) == '*') {
                const std::size_t end = sql_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) Fail("unclosed comment");
                pos_ = end + 2;
            } else {
                return;
            }
        }
    }

    // Text up to the closing quote; a doubled quote stands for one.
    std::string Quoted(char close) {
        std::string text;
        // Steps over the opening quote; for N'..' and X'..' the caller has already stepped past
        // the letter so pos_ sits on the quote.
        ++pos_;
        while (true) {
            if (pos_ >= sql_.size()) Fail("unclosed quote");
            if (sql_[pos_] == close) {
                // A close character followed by another close character is one escaped character:
                // the first is skipped and the second kept, so 'it''s' gives it's and ]] inside
                // brackets gives ].
                if (At(pos_ + 1) != close) break;
                ++pos_;
            }
            text += sql_[pos_++];
        }
        ++pos_;
        return text;
    }

    std::string HexBytes(std::string_view digits) {
        // An odd digit count fails before any conversion: X'ABC' is rejected, while X'' gives an
        // empty blob.
        if (digits.size() % 2 != 0) Fail("odd number of hexadecimal digits");
        std::string bytes;
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const int high = HexValue(digits[i]);
            const int low = HexValue(digits[i + 1]);
            if (high < 0 || low < 0) Fail("bad hexadecimal digit");
            // Each pair of digits makes one byte; "0A" gives 0 * 16 + 10 = 10.
            bytes += static_cast<char>(high * 16 + low);
        }
        return bytes;
    }

    Token Next() {
        Token token;
        token.offset = pos_;
        const char c = sql_[pos_];
        if (c == '\'') {
            token.kind = TokenKind::String;
            token.text = Quoted('\'');
        } else if ((c == 'N' || c == 'n') && At(pos_ + 1) == '\'') {
            ++pos_;
            token.kind = TokenKind::String;
            token.national = true;
            token.text = Quoted('\'');
        } else if ((c == 'X' || c == 'x') && At(pos_ + 1) == '\'' && dialect_ == Dialect::Db2) {
            ++pos_;
            token.kind = TokenKind::Blob;
            token.text = HexBytes(Quoted('\''));
        } else if (c == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X') && dialect_ == Dialect::SqlServer) {
            pos_ += 2;
            const std::size_t start = pos_;
            while (HexValue(At(pos_)) >= 0) ++pos_;
            token.kind = TokenKind::Blob;
            token.text = HexBytes(sql_.substr(start, pos_ - start));
        } else if (c == '"') {
            token.kind = TokenKind::QuotedName;
            token.text = Quoted('"');
        } else if (c == '[') {
            // Brackets quote names only on SQL Server; elsewhere they fail here.
            if (dialect_ != Dialect::SqlServer) Fail("\"[\" is not a name quote on this server");
            token.kind = TokenKind::QuotedName;
            token.text = Quoted(']');
        } else if (IsWordStart(c)) {
            const std::size_t start = pos_;
            while (IsWordPart(At(pos_))) ++pos_;
            token.kind = TokenKind::Word;
            token.text = std::string(sql_.substr(start, pos_ - start));
        } else if (c == '@' && dialect_ == Dialect::SqlServer) {
            const std::size_t start = pos_;
            while (At(pos_) == '@') ++pos_;
            while (IsWordPart(At(pos_))) ++pos_;
            token.kind = TokenKind::Variable;
            token.text = std::string(sql_.substr(start, pos_ - start));
        } else if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) {
            const std::size_t start = pos_;
            while (IsDigit(At(pos_))) ++pos_;
            if (At(pos_) == '.') {
                ++pos_;
                while (IsDigit(At(pos_))) ++pos_;
            }
            // The exponent is taken only when a digit follows the e, optionally after one sign:
            // "1E+3" is one number, while in "1e" the e is left to start a word.
            if ((At(pos_) == 'e' || At(pos_) == 'E') &&
                (IsDigit(At(pos_ + 1)) || ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') && IsDigit(At(pos_ + 2))))) {
                // Steps over the e and either the sign or the first digit; the loop takes the
                // remaining digits.
                pos_ += 2;
                while (IsDigit(At(pos_))) ++pos_;
            }
            token.kind = TokenKind::Number;
            token.text = std::string(sql_.substr(start, pos_ - start));
        } else if (c == '?') {
            ++pos_;
            token.kind = TokenKind::Param;
            token.text = "?";
        } else {
            // The two-character symbols are tried first, so "<>" and "<=" are never split into "<"
            // and another symbol.
            static const char* const kSymbols[] = {"<>", "!=", "<=", ">=", "||", "(", ")", ",", ".",
                                                   ";",  "*",  "+",  "-",  "/",  "%", "=", "<", ">"};
            for (const char* symbol : kSymbols) {
                const std::string_view text(symbol);
                if (sql_.substr(pos_, text.size()) == text) {
                    pos_ += text.size();
                    token.kind = TokenKind::Symbol;
                    token.text = std::string(text);
                    return token;
                }
            }
            Fail(std::string("unexpected character \"") + c + "\"");
        }
        return token;
    }

    Dialect dialect_;
    std::string_view sql_;
    std::size_t pos_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(Dialect dialect, std::string_view sql) { return Lexer(dialect, sql).Run(); }

}  // namespace tabvane::test::emu
