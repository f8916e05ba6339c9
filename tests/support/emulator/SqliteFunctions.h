#pragma once

#include "support/emulator/EmulatorCore.h"

#include <sqlite3.h>

namespace tabvane::test::emu {

// What the SQLite functions of the emulators reach: the server's state,
// and a place for the server error a function raised, so that the
// statement fails with it rather than with SQLite's text.
class FunctionHost {
public:
    virtual ~FunctionHost() = default;
    virtual EmulatorCore& Core() = 0;
    virtual void SetPendingError(const EmulatedServerError& error) = 0;
};

// Registers on a connection what compiled statements call:
//   tv_assign(value, target)  a value stored into a column (Coerce, Assign; NOT NULL)
//   tv_cast(value, type)      convert()/CAST (Coerce, Cast)
//   tv_cmp(value, type)       the other side of a comparison (Coerce, Compare)
//   tv_identity(key)          the next identity value
//   tv_now(kind)              'date', 'time', 'datetime', 'datetime2', 'timestamp'
//   tv_version()              SQL Server's @@version
//   TIMESTAMP_FORMAT(text, format)  DB2's function (TimestampFormat.h)
//   tv_dec_sum(value)         an exact SUM of decimals
// and the collations TV_DECIMAL (decimal texts as numbers), TV_MSSQL
// (ASCII letter case and trailing blanks ignored) and TV_DB2 (trailing
// blanks ignored).
void RegisterFunctions(sqlite3* db, FunctionHost& host);

}  // namespace tabvane::test::emu
