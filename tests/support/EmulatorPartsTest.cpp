// The emulators' parts on their own: DB2's TIMESTAMP_FORMAT, exact
// decimals, how each server stores a value into a declared type, and the
// grammar refusing statements it does not know.

#include "support/FixedClock.h"
#include "support/emulator/Coercion.h"
#include "support/emulator/Decimal.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/SqlParser.h"
#include "support/emulator/Temporal.h"
#include "support/emulator/TimestampFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane::test::emu {
namespace {

using testing::HasSubstr;

// Parses text by a TIMESTAMP_FORMAT pattern and prints the result as a full timestamp with six
// fractional digits, so every case compares as one string whatever parts the pattern named.
std::string Formatted(const std::string& text, const std::string& format) {
    return FormatTemporal(TimestampFormat(text, format), TemporalKind::Timestamp, 6);
}

TEST(TimestampFormat, ReadsTheFormatsTheProductWrites) {
    // Missing year and month parts come from the clock.
    const ScopedClock clock = FixedClock();
    // The rows cover upper- and lower-case patterns, fractions of 3, 6, 9 and 12 digits shown cut
    // to six, 12-hour clocks with AM, PM and A.M. markers, month and day names, a two-digit year,
    // and blanks around the text.
    const struct {
        const char* text;
        const char* format;
        const char* expected;
    } cases[] = {
        {"2024-03-05 10:11:12", "YYYY-MM-DD HH24:MI:SS", "2024-03-05 10:11:12.000000"},
        {"2024-03-05", "YYYY-MM-DD", "2024-03-05 00:00:00.000000"},
        {"05/03/2024", "DD/MM/YYYY", "2024-03-05 00:00:00.000000"},
        {"3/5/2024", "MM/DD/YYYY", "2024-03-05 00:00:00.000000"},
        {"20240305", "YYYYMMDD", "2024-03-05 00:00:00.000000"},
        {"20240305101112", "YYYYMMDDHH24MISS", "2024-03-05 10:11:12.000000"},
        {"2024.03.05", "YYYY.MM.DD", "2024-03-05 00:00:00.000000"},
        {"2024-03-05 10:11:12.123456", "YYYY-MM-DD HH24:MI:SS.FF6", "2024-03-05 10:11:12.123456"},
        {"2024-03-05 10:11:12.5", "YYYY-MM-DD HH24:MI:SS.FF3", "2024-03-05 10:11:12.500000"},
        {"2024-03-05 10:11:12.123456789", "YYYY-MM-DD HH24:MI:SS.FF9", "2024-03-05 10:11:12.123456"},
        {"2024-03-05 10:11:12.123456", "YYYY-MM-DD HH24:MI:SS.NNNNNN", "2024-03-05 10:11:12.123456"},
        {"2024-03-05-10.11.12.000001", "YYYY-MM-DD-HH24.MI.SS.FF12", "2024-03-05 10:11:12.000001"},
        {"15-MAR-2020", "DD-MON-YYYY", "2020-03-15 00:00:00.000000"},
        {"15 mar 2020 23:59:59:999", "DD MON YYYY HH24:MI:SS:FF3", "2020-03-15 23:59:59.999000"},
        {"Mar 05 2024  1:30PM", "MON DD YYYY HH:MIAM", "2024-03-05 13:30:00.000000"},
        {"03/05/2024 12:02:03 AM", "MM/DD/YYYY HH12:MI:SS AM", "2024-03-05 00:02:03.000000"},
        {"03/05/2024 12:02:03 PM", "MM/DD/YYYY HH:MI:SS PM", "2024-03-05 12:02:03.000000"},
        {"2024/03/05 P.M. 01:02:03", "YYYY/MM/DD A.M. HH:MI:SS", "2024-03-05 13:02:03.000000"},
        {"Tue, 05 Mar 2024", "DY, DD MON YYYY", "2024-03-05 00:00:00.000000"},
        {"05.03.24", "DD.MM.YY", "2024-03-05 00:00:00.000000"},
        {"10:11:12", "HH24:MI:SS", "2024-07-01 10:11:12.000000"},
        {"  2024-03-05  ", "yyyy-mm-dd", "2024-03-05 00:00:00.000000"},
    };
    // The time-only row expects the year and month of the fixed clock with day one, so it depends
    // on the ScopedClock staying alive for the whole loop.
    for (const auto& c : cases) EXPECT_EQ(Formatted(c.text, c.format), c.expected) << c.text << " / " << c.format;
}

// Two codes separate the failures. SQL20448N is for text that does not fit the pattern or names an
// impossible date. SQL20447N is for a pattern that is itself refused, such as an unknown element,
// a repeated year or AM with a 24-hour clock. Both carry SQLSTATE 22007.
TEST(TimestampFormat, RefusesWhatDb2Refuses) {
    const struct {
        const char* text;
        const char* format;
        const char* code;
    } cases[] = {
        {"2024-02-30", "YYYY-MM-DD", "SQL20448N"},                                       // no such day
        {"2024-13-01", "YYYY-MM-DD", "SQL20448N"},                                       // no such month
        {"abc", "YYYY-MM-DD", "SQL20448N"},                                              // not a date at all
        {"2024-03-05 10:11:12x", "YYYY-MM-DD HH24:MI:SS", "SQL20448N"},                  // text left over
        {"2024-03-05T10:11:12", "YYYY-MM-DD HH24:MI:SS", "SQL20448N"},                   // "T" is no separator
        {"20240305", "YYYY-MM-DD", "SQL20448N"},                                         // separators missing
        {"2024-03-05 13:00 PM", "YYYY-MM-DD HH:MI AM", "SQL20448N"},                     // 13 o'clock PM
        {"Wed 13 Mar 2024 10:11:12 GMT", "DY MON DD YYYY HH24:MI:SS GM ", "SQL20447N"},  // an unknown element
        {"2024-24", "YYYY-YY", "SQL20447N"},                                             // the year twice
        {"10:11 AM", "HH24:MI AM", "SQL20447N"},                                         // AM with a 24-hour clock
        {"x", "", "SQL20447N"},                                                          // no element at all
    };
    for (const auto& c : cases) {
        // Reaching ADD_FAILURE means the text was accepted; the loop goes on to the next row
        // either way.
        try {
            TimestampFormat(c.text, c.format);
            ADD_FAILURE() << c.text << " / " << c.format << " was read";
        } catch (const EmulatedServerError& error) {
            EXPECT_EQ(error.SqlState(), "22007") << c.text;
            EXPECT_THAT(error.what(), HasSubstr(c.code)) << c.text << " / " << c.format;
        }
    }
}

// Values are kept as exact decimals, not doubles, so the case with 31 digits comes back whole;
// Rescale cuts extra digits unless asked to round.
TEST(Decimal, KeepsEveryDigit) {
    const struct {
        const char* text;
        int scale;
        bool round;
        const char* expected;
    } cases[] = {
        {"12.5", 2, false, "12.50"},
        {"-0.05", 2, false, "-0.05"},
        {"123.456", 2, false, "123.45"},
        {"123.456", 2, true, "123.46"},
        {"-123.455", 2, true, "-123.46"},
        {"1.5E3", 0, false, "1500"},
        {" +7 ", 3, false, "7.000"},
        {"12345678901234567890123456789.12", 2, false, "12345678901234567890123456789.12"},
        {".5", 1, false, "0.5"},
    };
    for (const auto& c : cases) {
        // The second argument allows exponent notation; with false, 1E5 is refused further down.
        const auto value = ParseDecimal(c.text, true);
        ASSERT_TRUE(value) << c.text;
        // With round set, the digit at 5 rounds away from zero, so -123.455 becomes -123.46;
        // without it 123.456 simply loses its last digit to become 123.45.
        const auto scaled = Rescale(*value, c.scale, c.round);
        ASSERT_TRUE(scaled) << c.text;
        EXPECT_EQ(FormatDecimal(*scaled), c.expected) << c.text;
    }
    // Among the refused inputs, the last one has 39 digits, where the 31-digit value above is
    // kept.
    for (const char* bad : {"", "-", "1.2.3", "12a", "1e5x", "123456789012345678901234567890123456789"}) {
        EXPECT_FALSE(ParseDecimal(bad, true)) << bad;
    }
    EXPECT_FALSE(ParseDecimal("1E5", false));
    // Comparison is by value, not text: 9.00 is below 10, and trailing zeros make no difference.
    EXPECT_EQ(CompareDecimals(*ParseDecimal("9.00", false), *ParseDecimal("10", false)), -1);
    EXPECT_EQ(CompareDecimals(*ParseDecimal("2.50", false), *ParseDecimal("2.5", false)), 0);
    // Addition is exact, so 0.1 plus 0.2 prints as 0.3.
    EXPECT_EQ(FormatDecimal(*AddDecimals(*ParseDecimal("0.1", false), *ParseDecimal("0.2", false))), "0.3");
}

// One storing row: the server, a column type in that server's syntax, and the value assigned into
// it.
struct StoreCase {
    Dialect dialect;
    const char* type;
    SqlValue value;
    const char* expected;  // the stored text, or "!" + SQLSTATE
};

// Parses a one-column CREATE TABLE in the dialect's grammar and resolves that column's type for
// column use, so type texts pass through the same parser as real statements.
SqlType TypeOf(Dialect dialect, const std::string& text) {
    const std::string statement =
        dialect == Dialect::SqlServer ? "create table t (c " + text + ")" : "create table t (c " + text + ")";
    const ParsedStatement parsed = ParseStatement(dialect, statement);
    return ResolveType(dialect, parsed.statement->createTable->columns[0].type, TypeUse::Column);
}

// Coerces the value into the column in assign mode and returns its stored text; a server error
// becomes "!" plus its SQLSTATE so failures compare like values.
std::string Stored(Dialect dialect, const std::string& type, const SqlValue& value) {
    AssignTarget target;
    target.type = TypeOf(dialect, type);
    target.fullTable = "db.s.t";
    target.column = "c";
    try {
        return Coerce(target.type, value, CoercionMode::Assign, &target).AsText();
    } catch (const EmulatedServerError& error) {
        return "!" + error.SqlState();
    }
}

// The rows show where the servers differ. DB2 cuts decimals where SQL Server rounds them. DB2
// takes " 1.9 " for an INTEGER as 1 where SQL Server refuses 1.9. SQL Server stores an empty text
// in datetime as its base value, and smalldatetime rounds to the minute, so 10:11:45 becomes
// 10:12:00.
TEST(Coerce, StoresValuesAsEachServerDoes) {
    const Dialect db2 = Dialect::Db2;
    const Dialect mssql = Dialect::SqlServer;
    const auto text = [](const char* t) { return SqlValue::Text(t); };
    // The expected SQLSTATEs use the standard classes: 22001 for data too long, 22003 for a number
    // out of range, 22018 for text that is not a number, and 22007 and 22008 for a malformed or
    // impossible date or time.
    const StoreCase cases[] = {
        {db2, "VARCHAR(3)", text("abc"), "abc"},
        {db2, "VARCHAR(3)", text("abcd"), "!22001"},
        {db2, "VARCHAR(3)", text("ab  "), "ab "},                 // surplus blanks are dropped
        {db2, "VARCHAR(3)", text("\xC3\xA4\xC3\xA4"), "!22001"},  // 4 bytes in a 3-byte column
        {db2, "VARGRAPHIC(3)", text("\xC3\xA4\xC3\xA4\xC3\xA4"), "\xC3\xA4\xC3\xA4\xC3\xA4"},
        {mssql, "varchar(3)", text("\xC3\xA4\xC3\xA4\xC3\xA4"), "\xC3\xA4\xC3\xA4\xC3\xA4"},
        {mssql, "nvarchar(2)", text("abc"), "!22001"},
        {db2, "CHAR(5)", text("ab"), "ab   "},
        {db2, "INTEGER", text("12"), "12"},
        {db2, "INTEGER", text(" 1.9 "), "1"},
        {db2, "INTEGER", text("abc"), "!22018"},
        {mssql, "int", text("1.9"), "!22018"},
        {db2, "SMALLINT", SqlValue::Integer(40000), "!22003"},
        {db2, "BIGINT", text("123456789012"), "123456789012"},
        {db2, "DECIMAL(5,2)", text("123.456"), "123.45"},    // DB2 cuts
        {mssql, "decimal(5,2)", text("123.456"), "123.46"},  // SQL Server rounds
        {db2, "DECIMAL(5,2)", text("1234.5"), "!22003"},
        {db2, "DECIMAL(5,2)", SqlValue::Real(1.5), "1.50"},
        {db2, "DECIMAL(5,2)", SqlValue::Integer(7), "7.00"},
        {db2, "DECIMAL(31,2)", text("12345678901234567890.12"), "12345678901234567890.12"},
        {mssql, "decimal(10,2)", text("1E3"), "!22018"},
        {mssql, "money", text("12.34567"), "12.3457"},
        {db2, "DOUBLE", text("1.5E2"), "150"},
        {db2, "TIMESTAMP", text("2024-03-05 10:11:12.1234567"), "2024-03-05 10:11:12.123456"},
        {db2, "TIMESTAMP", text("2024-03-05-10.11.12"), "2024-03-05 10:11:12.000000"},
        {db2, "TIMESTAMP", text("2024-03-05"), "2024-03-05 00:00:00.000000"},
        {db2, "TIMESTAMP", text("2024-02-30 00:00:00"), "!22008"},
        {db2, "TIMESTAMP", text("garbage"), "!22007"},
        {db2, "DATE", text("2024-03-05 10:11:12"), "2024-03-05"},
        {db2, "DATE", text("05.03.2024"), "2024-03-05"},
        {db2, "TIME", text("10.11.12"), "10:11:12"},
        {mssql, "datetime", text("2024-03-05T10:11:12.1234567"), "2024-03-05 10:11:12.123"},
        {mssql, "datetime", text("1700-01-01"), "!22008"},
        {mssql, "datetime", text(""), "1900-01-01 00:00:00.000"},
        {mssql, "smalldatetime", text("2024-03-05 10:11:45"), "2024-03-05 10:12:00"},
        {mssql, "datetime2", text("2024-03-05 10:11:12"), "2024-03-05 10:11:12.0000000"},
        {db2, "BLOB", SqlValue::Blob(std::string("\x0A\xFF", 2)), "0AFF"},
        {db2, "BLOB", text("0AFF"), "!42821"},
        {db2, "VARCHAR(5) FOR BIT DATA", SqlValue::Blob("ab"), "6162"},
        {mssql, "varbinary(1)", SqlValue::Blob("ab"), "!22001"},
        {mssql, "bit", text("true"), "1"},
        {mssql, "bit", SqlValue::Integer(5), "1"},
        {mssql, "uniqueidentifier", text("6f9619ff-8b86-d011-b42d-00c04fc964ff"),
         "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
    };
    for (const StoreCase& c : cases) {
        EXPECT_EQ(Stored(c.dialect, c.type, c.value), c.expected)
            << (c.dialect == Dialect::Db2 ? "DB2 " : "SQL Server ") << c.type << " <- " << c.value.AsText();
    }
}

// Each statement lies outside its dialect's emulated grammar. Examples are LIMIT, a CTE or a
// derived table without an alias for SQL Server, and TOP, brackets or @@ names for DB2. A second
// statement and an unfinished WHERE are refused too, rather than partly understood.
TEST(Grammar, RefusesStatementsItDoesNotKnow) {
    const struct {
        Dialect dialect;
        const char* sql;
    } cases[] = {
        {Dialect::SqlServer, "select * from t limit 5"},
        {Dialect::SqlServer, "exec sp_who"},
        {Dialect::SqlServer, "select * from t fetch first 5 rows only"},
        {Dialect::SqlServer, "MERGE INTO t USING (VALUES (1)) AS m (a) ON t.a = m.a WHEN MATCHED THEN DELETE"},
        {Dialect::SqlServer, "with x as (select 1 as a) select a from x"},
        {Dialect::SqlServer, "select top 10 percent * from t"},
        {Dialect::SqlServer, "select * from (select 1 as a)"},
        {Dialect::Db2, "select top 5 * from t"},
        {Dialect::Db2, "select * from [t]"},
        {Dialect::Db2, "if not exists (select 1 from t) delete from t"},
        {Dialect::Db2, "select @@version from sysibm.sysdummy1"},
        {Dialect::Db2, "insert into t values (1) returning id"},
        {Dialect::Db2, "select * from t; select * from u"},
        {Dialect::Db2, "update t set a = 1 where"},
    };
    for (const auto& c : cases) {
        try {
            ParseStatement(c.dialect, c.sql);
            ADD_FAILURE() << c.sql << " was understood";
        } catch (const EmulatedServerError& error) {
            // The SQLSTATE depends on the dialect, 42000 for SQL Server and 42601 for DB2, and the
            // message must quote the whole statement text.
            EXPECT_EQ(error.SqlState(), c.dialect == Dialect::SqlServer ? "42000" : "42601") << c.sql;
            EXPECT_THAT(error.what(), HasSubstr("does not know this statement")) << c.sql;
            EXPECT_THAT(error.what(), HasSubstr(c.sql)) << c.sql;
        }
    }
}

// The question marks are counted across the whole IF NOT EXISTS, INSERT and ELSE UPDATE text, six
// in all, so binding by position follows their order in the text.
TEST(Grammar, NumbersPlaceholdersInTextOrder) {
    const ParsedStatement parsed = ParseStatement(
        Dialect::SqlServer,
        "if not exists (select 1 from [dbo].[T] where [ID]=convert(int,?))\r\n\tinsert into [dbo].[T] ([ID],[N]) "
        "values (convert(int,?),?)\r\nelse\r\n\tupdate [dbo].[T] set [ID]=convert(int,?),[N]=? where "
        "[ID]=convert(int,?)");
    EXPECT_EQ(parsed.paramCount, 6);
    // The whole text parses as one IfExists statement rather than as three separate statements.
    EXPECT_EQ(parsed.statement->kind, Statement::Kind::IfExists);
}

}  // namespace
}  // namespace tabvane::test::emu
