#pragma once

#include "support/emulator/Dialect.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane::test::emu {

enum class TokenKind {
    Word,        // a bare name or keyword, as written
    QuotedName,  // "name" (both) or [name] (SQL Server), without the quotes
    String,      // 'text' (N'text' too), without the quotes, '' as '
    Blob,        // X'0AFF' (DB2) or 0x0AFF (SQL Server), as the bytes
    Number,      // 12, 1.5, .5, 1E3
    Param,       // ?
    Variable,    // @@version
    Symbol,      // ( ) , . ; * + - / % = <> != < <= > >= ||
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t offset = 0;  // byte offset in the statement
    bool national = false;   // N'...'
};

// The tokens of one statement, comments dropped, ending with an End
// token. Raises the dialect's "does not know this statement" error for a
// character no token starts with and for unclosed quotes.
std::vector<Token> Tokenize(Dialect dialect, std::string_view sql);

}  // namespace tabvane::test::emu
