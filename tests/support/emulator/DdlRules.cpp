#include "support/emulator/DdlRules.h"

#include "platform/Text.h"
#include "support/emulator/ServerError.h"

namespace tabvane::test::emu {
namespace {

constexpr std::size_t kLongestName = 128;
constexpr std::int64_t kLongestLoggedLob = 1073741824;  // 1 GB

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// DB2 counts "$", "#" and "@" as letters, for compatibility with its host
// products.
bool IsDb2Letter(char c) { return IsAsciiLetter(c) || c == '$' || c == '#' || c == '@'; }

// The UTF-8 character that starts at pos.
std::string CharacterAt(const std::string& text, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(pos, end - pos);
}

// UTF-16 code units, as SQL Server's sysname counts them.
std::size_t Utf16Units(const std::string& text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The digits of a decimal constant after its point, trailing zeros
// dropped: "12.500" gives "5".
std::string SignificantFraction(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return {};
    std::string fraction = text.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction;
}

bool IsNumber(const SqlType& type) {
    return type.family == TypeFamily::Integer || type.family == TypeFamily::Decimal ||
           type.family == TypeFamily::Float;
}

// Whether a constant of the default fits the column's type (before its
// value is checked by assignment).
bool LiteralFits(const Expr& literal, const SqlType& type) {
    switch (literal.literalType) {
        case Expr::LiteralType::Null: return true;
        case Expr::LiteralType::Integer: return IsNumber(type);
        case Expr::LiteralType::Decimal: {
            // A decimal constant whose non-zero digits the column would cut.
            const std::size_t digits = SignificantFraction(literal.value.AsText()).size();
            if (type.family == TypeFamily::Integer) return digits == 0;
            if (type.family == TypeFamily::Decimal) return digits <= static_cast<std::size_t>(type.scale);
            return type.family == TypeFamily::Float;
        }
        case Expr::LiteralType::Float: return type.family == TypeFamily::Float;
        case Expr::LiteralType::String: return type.IsString() || type.IsTemporal() || type.forBitData;
        case Expr::LiteralType::Blob: return type.IsBinary() || type.IsString();
        case Expr::LiteralType::Boolean: return type.family == TypeFamily::Boolean;
    }
    return false;
}

bool SpecialRegisterFits(const std::string& special, const SqlType& type) {
    if (special == "CURRENT DATE") return type.family == TypeFamily::Date;
    if (special == "CURRENT TIME") return type.family == TypeFamily::Time;
    if (special == "CURRENT TIMESTAMP") return type.family == TypeFamily::Timestamp;
    return type.IsString();  // USER, CURRENT SCHEMA
}

}  // namespace

// DB2: "SQL and XML limits", identifier length limits in bytes
// (https://www.ibm.com/docs/en/SSEPGG_11.5.0/com.ibm.db2.luw.sql.ref.doc/doc/r0001029.html):
// column, constraint, index, schema and table names take 128 bytes; SQL0107N.
// SQL Server: identifiers are sysname, nvarchar(128); error 103.
void CheckIdentifierLength(Dialect dialect, const std::string& name) {
    const std::size_t length = dialect == Dialect::Db2 ? name.size() : Utf16Units(name);
    if (length > kLongestName) throw errors::NameTooLong(dialect, name);
}

// DB2 "Identifiers"
// (https://www.ibm.com/docs/SSEPGG_11.1.0/com.ibm.db2.luw.sql.ref.doc/doc/r0000720.html):
// an ordinary identifier is a letter followed by letters, digits or
// underscores; anything else must be a delimited (quoted) identifier. The
// server names the first character it cannot take (SQL0007N, 42601).
void CheckBareIndexName(Dialect dialect, const Name& name) {
    if (dialect != Dialect::Db2 || name.quoted) return;
    const std::string& text = name.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool allowed = IsDb2Letter(c) || (i > 0 && ((c >= '0' && c <= '9') || c == '_'));
        if (!allowed) throw errors::InvalidCharacter(CharacterAt(text, i), text.substr(0, i));
    }
}

bool IsLargeObject(const SqlType& type) {
    return type.family == TypeFamily::Clob || type.family == TypeFamily::Blob || type.length == kUnlimited ||
           SameText(type.name, "xml");
}

// DB2 SQL0350N (42962): a LOB, LONG VARCHAR, LONG VARGRAPHIC or XML column
// in a key, unique constraint or index ("CREATE INDEX statement",
// https://www.ibm.com/support/knowledgecenter/SSEPGG_9.7.0/com.ibm.db2.luw.sql.ref.doc/doc/r0000919.html;
// "Restrictions using LOBs", https://www.ibm.com/docs/SSEPEK_13.0.0/sqlref/src/tpc/db2z_lobrestrictions.html:
// not allowed in "the definition of primary, unique, and foreign keys").
// SQL Server error 1919 ("CREATE INDEX (Transact-SQL)",
// https://learn.microsoft.com/en-us/previous-versions/sql/sql-server-2005/ms188783(v=sql.90)):
// text, ntext, image, xml and the (max) types are no key columns.
void CheckKeyColumn(Dialect dialect, const SqlType& type, const std::string& column, const std::string& table) {
    if (IsLargeObject(type)) throw errors::InvalidKeyColumn(dialect, column, table);
}

// DB2 SQL0574N (42894) and "Default values for table columns"
// (https://www.ibm.com/support/knowledgecenter/SSEPEK_12.0.0/codes/src/tpc/n574.html,
// https://ibm.com/docs/en/SSEPEK_12.0.0/intro/src/tpc/db2z_defaultvalues.html): a default is a
// constant that can be assigned to the column ("you could not specify a
// default value of 'N/A' for a column with a numeric data type"), a
// floating-point constant only for a floating-point column, a decimal
// constant only when no non-zero digit is cut, or the datetime special
// register of the column's own type (CURRENT DATE for a DATE, CURRENT TIME
// for a TIME, CURRENT TIMESTAMP for a TIMESTAMP). No function call.
void CheckDb2Default(const Expr& written, const SqlType& type, const std::string& column, const std::string& table) {
    const Expr* value = &written;
    if (value->kind == Expr::Kind::Unary && (value->op == "-" || value->op == "+")) {
        value = value->left.get();
        if (value->kind == Expr::Kind::Literal && value->literalType == Expr::LiteralType::String) {
            throw errors::InvalidDefault(Dialect::Db2, column, table);
        }
    }
    bool fits = false;
    if (value->kind == Expr::Kind::Literal) fits = LiteralFits(*value, type);
    if (value->kind == Expr::Kind::SpecialRegister) fits = SpecialRegisterFits(value->special, type);
    if (!fits) throw errors::InvalidDefault(Dialect::Db2, column, table);
}

// DB2 SQL0355N (42993), "A LOB column is too large to be logged"
// (https://www.ibm.com/support/knowledgecenter/SSEPEK_12.0.0/codes/src/tpc/n355.html):
// a logged BLOB or CLOB holds at most 1 GB, a DBCLOB 1 GB of double-byte
// characters.
void CheckLoggedLobLength(Dialect dialect, const SqlType& type, const std::string& column) {
    if (dialect != Dialect::Db2 || (type.family != TypeFamily::Clob && type.family != TypeFamily::Blob)) return;
    if (type.name != "CLOB" && type.name != "BLOB" && type.name != "DBCLOB") return;
    const std::int64_t bytes = type.wide ? type.length * 2 : type.length;
    if (bytes > kLongestLoggedLob) throw errors::LobTooLargeToLog(column);
}

}  // namespace tabvane::test::emu
