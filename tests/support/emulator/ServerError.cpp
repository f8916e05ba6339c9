/*
 * Builds the exceptions the emulator throws, each worded as the SQL Server ODBC driver or the DB2
 * CLI driver would report it. Each factory in errors chooses, by dialect, a native code, an
 * SQLSTATE and a message text. The local helpers Db2 and Mssql shape that text, and the
 * EmulatedServerError constructors add a driver prefix in front and "(SQLSTATE s, native error n)"
 * behind before passing the message and state to DatabaseError. Errors from the server get the
 * driver-and-server prefix, while FromDriver uses the driver prefix alone. Quoted values and names
 * are cut to 40 characters, and a few factories take no dialect, or ignore it, and always build
 * one server's error.
 */
#include "support/emulator/ServerError.h"

#include "platform/Text.h"

namespace tabvane::test::emu {
namespace {

// Prefix for errors raised by the server. The DB2 prefix ends in a space because its text follows
// as a separate word, while SQL Server text follows the closing bracket directly.
std::string DriverPrefix(Dialect dialect) {
    return dialect == Dialect::SqlServer ? "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]"
                                         : "[IBM][CLI Driver][DB2/LINUXX8664] ";
}

// Prefix without the server part, used only through FromDriver for errors the driver raises
// itself.
std::string DriverOnlyPrefix(Dialect dialect) {
    return dialect == Dialect::SqlServer ? "[Microsoft][ODBC Driver 18 for SQL Server]" : "[IBM][CLI Driver] ";
}

// Keeps quoted values and names short. A 50-character value keeps its first 40 characters, while a
// value of exactly 40 passes unchanged. The limit counts bytes, since substr does.
std::string Cut(const std::string& value) {
    constexpr std::size_t kLimit = 40;
    return value.size() > kLimit ? value.substr(0, kLimit) : value;
}

// DB2 texts end in "  SQLSTATE=xxxxx", as the CLI driver prints them.
EmulatedServerError Db2(const std::string& code, int native, const std::string& state, const std::string& text,
                        bool rollsBack = false) {
    // Puts the message code in front and the state at the end, so the text carries the state twice
    // once the constructor adds its suffix. For example, UndefinedObject(Db2, "X") becomes
    // "[IBM][CLI Driver][DB2/LINUXX8664] SQL0204N "X" is an undefined name.  SQLSTATE=42704
    // (SQLSTATE 42704, native error -204)".
    return EmulatedServerError(Dialect::Db2, state, native, code + " " + text + "  SQLSTATE=" + state, rollsBack);
}

// SQL Server texts carry no message code of their own; the native number shows only in the suffix
// the constructor adds.
EmulatedServerError Mssql(int native, const std::string& state, const std::string& text, bool rollsBack = false) {
    return EmulatedServerError(Dialect::SqlServer, state, native, text, rollsBack);
}

}  // namespace

// Chooses the server prefix for the dialect, then hands over to the constructor that takes the
// prefix directly.
EmulatedServerError::EmulatedServerError(Dialect dialect, std::string sqlState, int nativeCode, const std::string& text,
                                         bool rollsBack)
    : EmulatedServerError(DriverPrefix(dialect), std::move(sqlState), nativeCode, text, rollsBack) {}

// Builds the full message once and gives DatabaseError the state alone, in a braced list. The
// native code and the rollsBack flag are kept on the object beside it. In this file the flag is
// set only by LostTransaction and by the DB2 form of LockTimeout.
EmulatedServerError::EmulatedServerError(const std::string& prefix, std::string sqlState, int nativeCode,
                                         const std::string& text, bool rollsBack)
    : DatabaseError(prefix + text + " (SQLSTATE " + sqlState + ", native error " + std::to_string(nativeCode) + ")",
                    {sqlState}),
      nativeCode_(nativeCode),
      rollsBack_(rollsBack) {}

// Driver-side errors never set rollsBack. In this file only ConnectionBusy goes through here.
EmulatedServerError EmulatedServerError::FromDriver(Dialect dialect, std::string sqlState, int nativeCode,
                                                    const std::string& text) {
    return EmulatedServerError(DriverOnlyPrefix(dialect), std::move(sqlState), nativeCode, text, false);
}

namespace errors {

// Raised when the emulator meets a statement it cannot handle. The message names the emulator, the
// detail and the whole statement, under SQL0104N/-104/42601 for DB2 or 102/42000 for SQL Server.
EmulatedServerError UnknownShape(Dialect dialect, const std::string& detail, const std::string& sql) {
    const std::string text =
        "The " + EmulatorNameOf(dialect) + " does not know this statement (" + detail + "): " + sql;
    return dialect == Dialect::Db2 ? Db2("SQL0104N", -104, "42601", text) : Mssql(102, "42000", text);
}

// DB2 identifies the constraint only by the index number and the qualified table, and ignores
// indexName and primaryKey. SQL Server uses primaryKey to choose between 2627, naming a PRIMARY
// KEY constraint, and 2601, naming a unique index; both have state 23000.
EmulatedServerError DuplicateKey(Dialect dialect, const std::string& qualifiedTable, const std::string& indexName,
                                 int indexNumber, bool primaryKey) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0803N", -803, "23505",
                   "One or more values in the INSERT statement, UPDATE statement, or foreign key update caused by a "
                   "DELETE statement are not valid because the primary key, unique constraint or unique index "
                   "identified by \"" +
                       std::to_string(indexNumber) + "\" constrains table \"" + qualifiedTable +
                       "\" from having duplicate values for the index key.");
    }
    if (primaryKey) {
        return Mssql(2627, "23000",
                     "Violation of PRIMARY KEY constraint '" + indexName +
                         "'. Cannot insert duplicate key in object '" + qualifiedTable + "'.");
    }
    return Mssql(
        2601, "23000",
        "Cannot insert duplicate key row in object '" + qualifiedTable + "' with unique index '" + indexName + "'.");
}

// The DB2 text names neither the table nor the index; only SQL Server's 1505 message quotes both.
EmulatedServerError UniqueIndexOnDuplicates(Dialect dialect, const std::string& qualifiedTable,
                                            const std::string& indexName) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0603N", -603, "23515",
                   "A unique index cannot be created because the table contains data that would result in duplicate "
                   "index entries.");
    }
    return Mssql(
        1505, "23000",
        "The CREATE UNIQUE INDEX statement terminated because a duplicate key was found for the object name '" +
            qualifiedTable + "' and the index name '" + indexName + "'.");
}

// DB2 locates the column by number, with a fixed TBSPACEID=2 and the given table and column
// numbers, and does not use the column name, the table name or update. SQL Server names both, and
// update only changes the closing word: true ends in "UPDATE fails.", false in "INSERT fails.".
EmulatedServerError NullNotAllowed(Dialect dialect, const std::string& fullTable, const std::string& column,
                                   int tableNumber, int columnNumber, bool update) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0407N", -407, "23502",
                   "Assignment of a NULL value to a NOT NULL column \"TBSPACEID=2, TABLEID=" +
                       std::to_string(tableNumber) + ", COLNO=" + std::to_string(columnNumber) + "\" is not allowed.");
    }
    return Mssql(515, "23000",
                 "Cannot insert the value NULL into column '" + column + "', table '" + fullTable +
                     "'; column does not allow nulls. " + (update ? "UPDATE" : "INSERT") + " fails.");
}

// DB2 quotes only the cut value. SQL Server falls back to the bare 8152 message when no column is
// given; otherwise it gives 2628 with the table, the column and the first 40 characters of the
// value.
EmulatedServerError TooLong(Dialect dialect, const std::string& fullTable, const std::string& column,
                            const std::string& value) {
    if (dialect == Dialect::Db2) return Db2("SQL0433N", -433, "22001", "Value \"" + Cut(value) + "\" is too long.");
    if (column.empty()) return Mssql(8152, "22001", "String or binary data would be truncated.");
    return Mssql(2628, "22001",
                 "String or binary data would be truncated in table '" + fullTable + "', column '" + column +
                     "'. Truncated value: '" + Cut(value) + "'.");
}

// DB2 names the upper-cased type and not the value. SQL Server gives 8114 without the value when
// the type name contains decimal, numeric or money, so "decimal(10,2)" yields "Error converting
// data type varchar to decimal(10,2).". Any other type, such as "int", gets 245, which quotes the
// cut value.
EmulatedServerError InvalidNumber(Dialect dialect, const std::string& value, const std::string& typeName) {
    if (dialect == Dialect::Db2) {
        return Db2(
            "SQL0420N", -420, "22018",
            "Invalid character found in a character string argument of the function \"" + UpperCase(typeName) + "\".");
    }
    if (ContainsText(typeName, "decimal") || ContainsText(typeName, "numeric") || ContainsText(typeName, "money")) {
        return Mssql(8114, "22018", "Error converting data type varchar to " + typeName + ".");
    }
    return Mssql(
        245, "22018",
        "Conversion failed when converting the varchar value '" + Cut(value) + "' to data type " + typeName + ".");
}

// Only SQL Server names the target type; the DB2 text is fixed.
EmulatedServerError NumericOverflow(Dialect dialect, const std::string& typeName) {
    if (dialect == Dialect::Db2)
        return Db2("SQL0413N", -413, "22003", "Overflow occurred during numeric data type conversion.");
    return Mssql(8115, "22003", "Arithmetic overflow error converting expression to data type " + typeName + ".");
}

// Neither dialect's text quotes the value or the type, so both parameters go unused; the void
// casts only silence unused-parameter warnings.
EmulatedServerError InvalidDatetime(Dialect dialect, const std::string& value, const std::string& typeName) {
    (void)value;
    (void)typeName;
    if (dialect == Dialect::Db2) {
        return Db2("SQL0180N", -180, "22007",
                   "The syntax of the string representation of a datetime value is incorrect.");
    }
    return Mssql(241, "22007", "Conversion failed when converting date and/or time from character string.");
}

// Both use state 22008; only the SQL Server text names the type.
EmulatedServerError DatetimeOutOfRange(Dialect dialect, const std::string& typeName) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0181N", -181, "22008", "The string representation of a datetime value is out of range.");
    }
    return Mssql(
        242, "22008",
        "The conversion of a varchar data type to a " + typeName + " data type resulted in an out-of-range value.");
}

// DB2 names only the assignment target, while SQL Server names only the two types, so target goes
// unused there.
EmulatedServerError IncompatibleValue(Dialect dialect, const std::string& fromType, const std::string& toType,
                                      const std::string& target) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0408N", -408, "42821",
                   "A value is not compatible with the data type of its assignment target. Target name is \"" + target +
                       "\".");
    }
    return Mssql(257, "42000",
                 "Implicit conversion from data type " + fromType + " to " + toType +
                     " is not allowed. Use the CONVERT function to run this query.");
}

// Also serves UnknownSchema on DB2, so a missing schema and a missing table read alike there.
EmulatedServerError UndefinedObject(Dialect dialect, const std::string& name) {
    if (dialect == Dialect::Db2) return Db2("SQL0204N", -204, "42704", "\"" + name + "\" is an undefined name.");
    return Mssql(208, "42S02", "Invalid object name '" + name + "'.");
}

EmulatedServerError UndefinedColumn(Dialect dialect, const std::string& name) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0206N", -206, "42703", "\"" + name + "\" is not valid in the context where it is used.");
    }
    return Mssql(207, "42S22", "Invalid column name '" + name + "'.");
}

EmulatedServerError AmbiguousColumn(Dialect dialect, const std::string& name) {
    if (dialect == Dialect::Db2)
        return Db2("SQL0203N", -203, "42702", "A reference to column \"" + name + "\" is ambiguous.");
    return Mssql(209, "42000", "Ambiguous column name '" + name + "'.");
}

// On DB2 an unknown type reads like an unknown object (SQL0204N), with the name upper-cased. The
// SQL Server text always says "#1", whatever the column's position.
EmulatedServerError UnknownType(Dialect dialect, const std::string& name) {
    if (dialect == Dialect::Db2)
        return Db2("SQL0204N", -204, "42704", "\"" + UpperCase(name) + "\" is an undefined name.");
    return Mssql(2715, "42000", "Column, parameter, or variable #1: Cannot find data type " + name + ".");
}

// Both texts quote the type as given, arguments included.
EmulatedServerError InvalidTypeArguments(Dialect dialect, const std::string& typeText) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0604N", -604, "42611",
                   "The length, precision, or scale attribute for column, distinct type, structured type, array type, "
                   "attribute of structured type, routine, cast target type, type mapping, or global variable \"" +
                       typeText + "\" is not valid.");
    }
    return Mssql(131, "42000",
                 "The size given to the type '" + typeText + "' exceeds the maximum allowed or is not valid.");
}

// State 42711 for DB2 and 42S21 for SQL Server; neither text names the table.
EmulatedServerError DuplicateColumn(Dialect dialect, const std::string& column) {
    if (dialect == Dialect::Db2) return Db2("SQL0612N", -612, "42711", "\"" + column + "\" is a duplicate name.");
    return Mssql(2705, "42S21",
                 "Column names in each table must be unique. Column name '" + column +
                     "' in table is specified more than once.");
}

// The DB2 text names only the column, so table is used for SQL Server alone.
EmulatedServerError InvalidKeyColumn(Dialect dialect, const std::string& column, const std::string& table) {
    if (dialect == Dialect::Db2) {
        return Db2(
            "SQL0350N", -350, "42962",
            "Column \"" + column +
                "\" was implicitly or explicitly referenced in a context in which its data type is not supported.");
    }
    return Mssql(1919, "42000",
                 "Column '" + column + "' in table '" + table +
                     "' is of a type that is invalid for use as a key column in an index.");
}

// DB2's text is fixed and ignores the table; SQL Server names it.
EmulatedServerError SecondIdentity(Dialect dialect, const std::string& table) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0372N", -372, "428C1",
                   "A column with data type or attribute ROWID, IDENTITY, security label, or row change timestamp can "
                   "only be specified once for a table.");
    }
    return Mssql(2744, "42000",
                 "Multiple identity columns specified for table '" + table +
                     "'. Only one identity column per table is allowed.");
}

// DB2 has no message of its own for this case and reports it through InvalidDefault, as SQL0574N.
EmulatedServerError InvalidIdentity(Dialect dialect, const std::string& column, const std::string& table) {
    if (dialect == Dialect::Db2) return InvalidDefault(dialect, column, table);
    return Mssql(2749, "42000",
                 "Identity column '" + column +
                     "' must be of data type int, bigint, smallint, tinyint, or decimal or numeric with a scale of 0, "
                     "and constrained to be nonnullable.");
}

// DB2 quotes the kind upper-cased, so "table" shows as "TABLE". SQL Server compares kind with
// "index" through SameText: an index gives 1913/42S11, and anything else gives 2714/42S01.
EmulatedServerError ObjectExists(Dialect dialect, const std::string& name, const std::string& kind) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0601N", -601, "42710",
                   "The name of the object to be created is identical to the existing name \"" + name +
                       "\" of type \"" + UpperCase(kind) + "\".");
    }
    if (SameText(kind, "index")) {
        return Mssql(1913, "42S11",
                     "The operation failed because an index or statistics with name '" + name + "' already exists.");
    }
    return Mssql(2714, "42S01", "There is already an object named '" + name + "' in the database.");
}

// DB2 has no separate message and reports SQL0204N, as for any undefined name.
EmulatedServerError UnknownSchema(Dialect dialect, const std::string& name) {
    if (dialect == Dialect::Db2) return UndefinedObject(dialect, name);
    return Mssql(
        2760, "42000",
        "The specified schema name \"" + name + "\" either does not exist or you do not have permission to use it.");
}

// Both texts state a 128-character maximum and quote only the first 40 characters of the name. The
// length check itself is made by the caller.
EmulatedServerError NameTooLong(Dialect dialect, const std::string& name) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0107N", -107, "42622",
                   "The name \"" + Cut(name) + "\" is too long.  The maximum length is \"128\".");
    }
    return Mssql(103, "42000",
                 "The identifier that starts with '" + Cut(name) + "' is too long. Maximum length is 128.");
}

// DB2 only; no dialect is taken. Only the text that comes before the character is cut.
EmulatedServerError InvalidCharacter(const std::string& character, const std::string& following) {
    return Db2("SQL0007N", -7, "42601",
               "The character \"" + character + "\" following \"" + Cut(following) + "\" is not valid.");
}

// DB2 only, for a column too large to be logged.
EmulatedServerError LobTooLargeToLog(const std::string& column) {
    return Db2("SQL0355N", -355, "42993", "The column \"" + column + "\", as defined, is too large to be logged.");
}

// DB2 only; both type names are quoted as given.
EmulatedServerError CastNotSupported(const std::string& fromType, const std::string& toType) {
    return Db2("SQL0461N", -461, "42846",
               "A value with data type \"" + fromType + "\" cannot be CAST to type \"" + toType + "\".");
}

// SQL Server only, and raised by the driver rather than the server, so it carries native code 0,
// state HY000 and the shorter prefix.
EmulatedServerError ConnectionBusy() {
    return EmulatedServerError::FromDriver(Dialect::SqlServer, "HY000", 0,
                                           "Connection is busy with results for another command");
}

// The dialect is accepted but ignored; the error is always DB2's SQL0542N.
EmulatedServerError PrimaryKeyNullable(Dialect dialect, const std::string& column) {
    (void)dialect;
    return Db2(
        "SQL0542N", -542, "42831",
        "\"" + column + "\" cannot be a column of a primary key or unique key because it can contain null values.");
}

// The DB2 text always gives reason code "1"; SQL Server uses 1752.
EmulatedServerError InvalidDefault(Dialect dialect, const std::string& column, const std::string& table) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0574N", -574, "42894",
                   "DEFAULT value or IDENTITY attribute value is not valid for column \"" + column + "\" in table \"" +
                       table + "\".  Reason code: \"1\".");
    }
    return Mssql(1752, "42000", "Column '" + column + "' in table '" + table + "' has an invalid default value.");
}

// DB2 only, for an untyped parameter marker, DEFAULT or NULL that is not valid.
EmulatedServerError UntypedParameterMarker() {
    return Db2("SQL0418N", -418, "42610",
               "A statement contains a use of an untyped parameter marker, the DEFAULT keyword, or a null value "
               "that is not valid.");
}

// DB2 only; the text is fixed.
EmulatedServerError UntypedNull() {
    return Db2("SQL0584N", -584, "42608", "Invalid use of NULL or DEFAULT.");
}

// Takes no counts, so the SQL Server text always speaks of more columns than values, whichever
// side is larger.
EmulatedServerError ValueCountMismatch(Dialect dialect) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0117N", -117, "42802",
                   "The number of values assigned is not the same as the number of specified or implied columns or "
                   "variables.");
    }
    return Mssql(109, "21S01",
                 "There are more columns in the INSERT statement than values specified in the VALUES clause. The "
                 "number of values in the VALUES clause must match the number of columns specified in the INSERT "
                 "statement.");
}

// DB2 names only the column and ignores table; SQL Server names only the table.
EmulatedServerError IdentityValueGiven(Dialect dialect, const std::string& table, const std::string& column) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0798N", -798, "428C9",
                   "A value cannot be specified for column \"" + column + "\" which is defined as GENERATED ALWAYS.");
    }
    return Mssql(544, "23000",
                 "Cannot insert explicit value for identity column in table '" + table +
                     "' when IDENTITY_INSERT is set to OFF.");
}

// DB2 reuses SQL0798N through IdentityValueGiven, passing an empty table that its DB2 branch never
// reads.
EmulatedServerError IdentityUpdated(Dialect dialect, const std::string& column) {
    if (dialect == Dialect::Db2) return IdentityValueGiven(dialect, "", column);
    return Mssql(8102, "42000", "Cannot update identity column '" + column + "'.");
}

// The dialect is ignored; the error is always DB2's SQL0104N, asking for IMMEDIATE after the given
// text.
EmulatedServerError TruncateNeedsImmediate(Dialect dialect, const std::string& following) {
    (void)dialect;
    return Db2("SQL0104N", -104, "42601",
               "An unexpected token \"END-OF-STATEMENT\" was found following \"" + following +
                   "\".  Expected tokens may include:  \"IMMEDIATE\".");
}

// The dialect is ignored; the error is always SQL Server's 1033.
EmulatedServerError OrderByInDerivedTable(Dialect dialect) {
    (void)dialect;
    return Mssql(1033, "42000",
                 "The ORDER BY clause is invalid in views, inline functions, derived tables, subqueries, and common "
                 "table expressions, unless TOP, OFFSET or FOR XML is also specified.");
}

// DB2 only; the format string is quoted in full.
EmulatedServerError InvalidTimestampFormat(const std::string& format) {
    return Db2("SQL20447N", -20447, "22007",
               "The format string \"" + format + "\" is not valid for the \"TIMESTAMP_FORMAT\" function.");
}

// The value is cut to 40 characters, while the format is quoted in full.
EmulatedServerError TimestampFormatMismatch(const std::string& value, const std::string& format) {
    return Db2("SQL20448N", -20448, "22007",
               "String representation of a datetime value \"" + Cut(value) +
                   "\" could not be interpreted using format string \"" + format +
                   "\" for the TIMESTAMP_FORMAT function.");
}

// Both dialects set rollsBack and use state 40001. The SQL Server text always names process ID 57.
EmulatedServerError LostTransaction(Dialect dialect) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL0911N", -911, "40001",
                   "The current transaction has been rolled back because of a deadlock or timeout.  Reason code \"2\".",
                   true);
    }
    return Mssql(1205, "40001",
                 "Transaction (Process ID 57) was deadlocked on lock resources with another process and has been "
                 "chosen as the deadlock victim. Rerun the transaction.",
                 true);
}

// On DB2 this has the same message code, state and rollsBack flag as LostTransaction and differs
// only in the reason code in its text. SQL Server's 1222/HYT00 leaves rollsBack unset.
EmulatedServerError LockTimeout(Dialect dialect) {
    if (dialect == Dialect::Db2) {
        return Db2(
            "SQL0911N", -911, "40001",
            "The current transaction has been rolled back because of a deadlock or timeout.  Reason code \"68\".",
            true);
    }
    return Mssql(1222, "HYT00", "Lock request time out period exceeded.");
}

EmulatedServerError ConnectionLost(Dialect dialect) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL30081N", -30081, "08001",
                   "A communication error has been detected. Communication protocol being used: \"TCP/IP\".  "
                   "Communication API being used: \"SOCKETS\".  Location where the error was detected: "
                   "\"127.0.0.1\".  Communication function detecting the error: \"recv\".  Protocol specific "
                   "error code(s): \"104\", \"*\", \"0\".");
    }
    return Mssql(10054, "08S01", "TCP Provider: Error code 0x2746");
}

// Both use state 08003. The DB2 form carries a CLI message code and native -99999, and SQL Server
// native 0.
EmulatedServerError ConnectionClosed(Dialect dialect) {
    if (dialect == Dialect::Db2) return Db2("CLI0106E", -99999, "08003", "Connection is closed.");
    return Mssql(0, "08003", "Connection is not open.");
}

// On DB2 this uses the same code as ConnectionLost, but the error is detected at "connect" and the
// given server is the location. SQL Server appends the server name to its 10061 text.
EmulatedServerError ConnectionRefused(Dialect dialect, const std::string& server) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL30081N", -30081, "08001",
                   "A communication error has been detected. Communication protocol being used: \"TCP/IP\".  "
                   "Communication API being used: \"SOCKETS\".  Location where the error was detected: \"" +
                       server +
                       "\".  Communication function detecting the error: \"connect\".  Protocol specific "
                       "error code(s): \"111\", \"*\", \"*\".");
    }
    return Mssql(
        10061, "08001",
        "TCP Provider: No connection could be made because the target machine actively refused it. (server \"" +
            server + "\")");
}

// Only the SQL Server text names the user; the DB2 reason text is fixed.
EmulatedServerError LoginFailed(Dialect dialect, const std::string& user) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL30082N", -30082, "08001",
                   "Security processing failed with reason \"24\" (\"USERNAME AND/OR PASSWORD INVALID\").");
    }
    return Mssql(18456, "28000", "Login failed for user '" + user + "'.");
}

// DB2 quotes the database name upper-cased, and SQL Server quotes it as given.
EmulatedServerError UnknownDatabase(Dialect dialect, const std::string& database) {
    if (dialect == Dialect::Db2) {
        return Db2("SQL1013N", -1013, "42705",
                   "The database alias name or database name \"" + UpperCase(database) + "\" could not be found.");
    }
    return Mssql(4060, "42000", "Cannot open database \"" + database + "\" requested by the login. The login failed.");
}

// DB2 reports SQL0952N/57014, and SQL Server a native 0 with state HY008.
EmulatedServerError Cancelled(Dialect dialect) {
    if (dialect == Dialect::Db2) return Db2("SQL0952N", -952, "57014", "Processing was cancelled due to an interrupt.");
    return Mssql(0, "HY008", "Operation canceled");
}

}  // namespace errors
}  // namespace tabvane::test::emu
