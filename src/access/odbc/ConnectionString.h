#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// The values put in place of the placeholders of a connection-string
// template.
struct ConnectionStringValues {
    std::string server;     // {server}
    std::string port;       // {port}: decimal text, "" for the driver's default
    std::string database;   // {database}
    std::string user;       // {user}
    std::string password;   // {password}
    std::string clidriver;  // {clidriver}: the DB2 CLI driver folder
};

// Fills a template such as
//   Driver={ODBC Driver 18 for SQL Server};Server={server},{port};UID={user};PWD={password}
// Placeholders are the six names above in braces (letter case ignored);
// any other braced text is a literal value and stays as written.
//
// A value that holds a placeholder is written in braces ("}" doubled) when
// it needs them (";", "{", "}" or blanks at either end), so that a
// password holding ";" or "}" reaches the driver whole. An attribute whose
// value is placeholders only and comes out empty is left out (no UID= for
// a trusted connection); an empty {port} also takes the "," or ":" before
// it ("Server=host,{port}" becomes "Server=host").
std::string BuildConnectionString(std::string_view connectionTemplate, const ConnectionStringValues& values);

// One attribute value as a connection string must hold it: unchanged
// when plain, else in braces with every "}" doubled.
std::string QuoteConnectionValue(std::string_view value);

}  // namespace tabvane
