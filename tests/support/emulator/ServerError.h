#pragma once

#include "access/DatabaseError.h"
#include "support/emulator/Dialect.h"

#include <string>

namespace tabvane::test::emu {

// An error as a database server reports it through its driver, in the
// form the ODBC provider gives its DatabaseError: the driver's text, then
// "(SQLSTATE <state>, native error <code>)"; SqlStates() holds the state.
// RollsBack() is true for errors after which the server has rolled the
// whole unit of work back (deadlock, lock timeout).
class EmulatedServerError : public DatabaseError {
public:
    EmulatedServerError(Dialect dialect, std::string sqlState, int nativeCode, const std::string& text,
                        bool rollsBack = false);
    // An error the driver raises itself, without asking the server: its
    // text carries the driver's prefix only.
    static EmulatedServerError FromDriver(Dialect dialect, std::string sqlState, int nativeCode,
                                          const std::string& text);

    int NativeCode() const { return nativeCode_; }
    bool RollsBack() const { return rollsBack_; }

private:
    EmulatedServerError(const std::string& prefix, std::string sqlState, int nativeCode, const std::string& text,
                        bool rollsBack);

    int nativeCode_;
    bool rollsBack_;
};

// The errors the emulators raise, worded as each server words them.
// Names are given as the server would print them ("dbo.Orders",
// "DB2ADMIN.ORDERS"); values are cut for the message.
namespace errors {

EmulatedServerError UnknownShape(Dialect dialect, const std::string& detail, const std::string& sql);
EmulatedServerError DuplicateKey(Dialect dialect, const std::string& qualifiedTable, const std::string& indexName,
                                 int indexNumber, bool primaryKey);
EmulatedServerError UniqueIndexOnDuplicates(Dialect dialect, const std::string& qualifiedTable,
                                            const std::string& indexName);
EmulatedServerError NullNotAllowed(Dialect dialect, const std::string& fullTable, const std::string& column,
                                   int tableNumber, int columnNumber, bool update);
EmulatedServerError TooLong(Dialect dialect, const std::string& fullTable, const std::string& column,
                            const std::string& value);
EmulatedServerError InvalidNumber(Dialect dialect, const std::string& value, const std::string& typeName);
EmulatedServerError NumericOverflow(Dialect dialect, const std::string& typeName);
EmulatedServerError InvalidDatetime(Dialect dialect, const std::string& value, const std::string& typeName);
EmulatedServerError DatetimeOutOfRange(Dialect dialect, const std::string& typeName);
EmulatedServerError IncompatibleValue(Dialect dialect, const std::string& fromType, const std::string& toType,
                                      const std::string& target);
EmulatedServerError UndefinedObject(Dialect dialect, const std::string& name);
EmulatedServerError UndefinedColumn(Dialect dialect, const std::string& name);
EmulatedServerError AmbiguousColumn(Dialect dialect, const std::string& name);
EmulatedServerError UnknownType(Dialect dialect, const std::string& name);
EmulatedServerError InvalidTypeArguments(Dialect dialect, const std::string& typeText);
EmulatedServerError DuplicateColumn(Dialect dialect, const std::string& column);
EmulatedServerError InvalidKeyColumn(Dialect dialect, const std::string& column, const std::string& table);
EmulatedServerError SecondIdentity(Dialect dialect, const std::string& table);
EmulatedServerError InvalidIdentity(Dialect dialect, const std::string& column, const std::string& table);
EmulatedServerError ObjectExists(Dialect dialect, const std::string& name, const std::string& kind);
EmulatedServerError UnknownSchema(Dialect dialect, const std::string& name);
EmulatedServerError NameTooLong(Dialect dialect, const std::string& name);
// DB2: a character an ordinary (bare) identifier cannot hold.
EmulatedServerError InvalidCharacter(const std::string& character, const std::string& following);
// DB2: a large object longer than the logging limit.
EmulatedServerError LobTooLargeToLog(const std::string& column);
// DB2: a cast the server does not perform.
EmulatedServerError CastNotSupported(const std::string& fromType, const std::string& toType);
// SQL Server without multiple active result sets: a statement on a
// connection whose result set has not been read to its end.
EmulatedServerError ConnectionBusy();
EmulatedServerError PrimaryKeyNullable(Dialect dialect, const std::string& column);
EmulatedServerError InvalidDefault(Dialect dialect, const std::string& column, const std::string& table);
EmulatedServerError ValueCountMismatch(Dialect dialect);
// DB2: a parameter marker whose type the statement does not give, and a
// bare NULL, where DB2 must infer a type (a VALUES row of a MERGE).
EmulatedServerError UntypedParameterMarker();
EmulatedServerError UntypedNull();
EmulatedServerError IdentityValueGiven(Dialect dialect, const std::string& table, const std::string& column);
EmulatedServerError IdentityUpdated(Dialect dialect, const std::string& column);
EmulatedServerError TruncateNeedsImmediate(Dialect dialect, const std::string& following);
EmulatedServerError OrderByInDerivedTable(Dialect dialect);
EmulatedServerError InvalidTimestampFormat(const std::string& format);
EmulatedServerError TimestampFormatMismatch(const std::string& value, const std::string& format);
EmulatedServerError LostTransaction(Dialect dialect);
EmulatedServerError LockTimeout(Dialect dialect);
EmulatedServerError ConnectionRefused(Dialect dialect, const std::string& server);
// The connection broke while in use, and every call on it afterwards.
EmulatedServerError ConnectionLost(Dialect dialect);
EmulatedServerError ConnectionClosed(Dialect dialect);
EmulatedServerError LoginFailed(Dialect dialect, const std::string& user);
EmulatedServerError UnknownDatabase(Dialect dialect, const std::string& database);
EmulatedServerError Cancelled(Dialect dialect);

}  // namespace errors
}  // namespace tabvane::test::emu
