#pragma once

#include "support/emulator/SqlType.h"
#include "support/emulator/SqlValue.h"

#include <string>

namespace tabvane::test::emu {

// How a value meets a type:
//   Assign   storing into a column: lengths, ranges and formats are
//            enforced (trailing blanks beyond a length are dropped, as both
//            servers do); DB2 cuts surplus decimal digits, SQL Server rounds.
//   Cast     convert()/CAST: like Assign, but texts are cut to the length.
//   Compare  the other side of a comparison with a column: converted to
//            the column's kind of value, without length or precision checks.
enum class CoercionMode { Assign, Cast, Compare };

// Where an assigned value goes, for the servers' messages.
struct AssignTarget {
    SqlType type;
    std::string fullTable;  // SQL Server "db.dbo.T", DB2 "S.T"
    std::string column;
    int tableNumber = 0;  // DB2's TABLEID and COLNO
    int columnNumber = 0;
    bool notNull = false;
    bool update = false;  // for SQL Server's "UPDATE fails."
};

// The value converted to the type's stored form (see SqlType). NULL stays
// NULL (NOT NULL is the caller's check). Raises EmulatedServerError with
// the server's wording for a value the type cannot take.
SqlValue Coerce(const SqlType& type, const SqlValue& value, CoercionMode mode, const AssignTarget* target = nullptr);

}  // namespace tabvane::test::emu
