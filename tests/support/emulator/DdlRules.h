#pragma once

#include "support/emulator/Dialect.h"
#include "support/emulator/SqlAst.h"
#include "support/emulator/SqlType.h"

#include <string>

// What the servers refuse in CREATE TABLE and CREATE INDEX beyond the
// grammar: each rule raises the server's own error (SQLSTATE and message
// number), and each names the vendor's page it follows beside its code.
// The lengths of the types themselves (DB2's SQL0604N) are in the type
// tables of SqlType.cpp.
namespace tabvane::test::emu {

// A name longer than the server takes: 128 characters on SQL Server, 128
// bytes (UTF-8) on DB2.
void CheckIdentifierLength(Dialect dialect, const std::string& name);

// DB2: an index name written without quotes must be an ordinary identifier.
void CheckBareIndexName(Dialect dialect, const Name& name);

// True for the large objects no key or index may hold: BLOB, CLOB, DBCLOB,
// LONG VARCHAR, LONG VARGRAPHIC and XML on DB2; text, ntext, image, xml and
// the (max) types on SQL Server.
bool IsLargeObject(const SqlType& type);
// A column of a primary key, unique constraint or index that is a large
// object.
void CheckKeyColumn(Dialect dialect, const SqlType& type, const std::string& column, const std::string& table);

// DB2: a DEFAULT must be a constant or special register of the column's
// own type.
void CheckDb2Default(const Expr& value, const SqlType& type, const std::string& column, const std::string& table);

// DB2: a large object over 1 GB cannot be logged (columns are logged unless
// declared NOT LOGGED, which the emulator does not take).
void CheckLoggedLobLength(Dialect dialect, const SqlType& type, const std::string& column);

}  // namespace tabvane::test::emu
