// The DB2 writer against the DB2 emulator: emptying for Replace, binding by
// field type, commits every 1000 records, failing records, a lost
// transaction, a failed commit, binary bytes, update and upsert.
#include "access/Connection.h"
#include "access/Query.h"
#include "db/DBObjectFactory.h"
#include "engine/DBWriter.h"
#include "engine/DestTables.h"
#include "engine/GridDataConverter.h"
#include "engine/MemoryItem.h"
#include "engine/WriterRig.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/SystemLocale.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"
#include "support/emulator/ServerEmulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace tabvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The target as the writer names it and as it appears in the emulator's log lines.
const char kOrders[] = "\"DB2INST1\".\"ORDERS\"";

// Three seed rows, IDs 1 to 3 named "old 1" to "old 3", with every other column NULL. ID is the
// primary key, so writing 1, 2 or 3 again fails as a duplicate; tests count on these three rows as
// the base, as in 3 + kept.
test::Fixture Orders() {
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS")
        .Columns("ID INTEGER NOT NULL, NAME VARCHAR(40), QTY INTEGER, BIG BIGINT, AMOUNT DECIMAL(31,4), "
                 "PRICE DOUBLE, FLAG BOOLEAN, ORDERED TIMESTAMP, DATA VARCHAR(16) FOR BIT DATA, PIC BLOB")
        .PrimaryKey("ID")
        .Rows(3, [](int i) -> std::vector<test::FixtureValue> {
            return {i, "old " + std::to_string(i), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr};
        });
    return fixture;
}

using test::Outcomes;
using test::Record;

class DB2WriterTest : public testing::Test, protected test::WriterRig {
protected:
    // The DB2 classes and the emulator are registered before the factory is made for "DB2", and
    // Configure points its connection at the emulator before Open. ClearLog comes last so log
    // checks see only the test's own statements, not those made while opening and binding.
    void SetUp() override {
        test::RegisterDB2Destination();
        server_.Register();
        server_.Load(Orders());
        factory_.emplace("DB2");
        server_.Configure(Db());
        Db().Open();
        Bind(*factory_, "DB2INST1", "ORDERS");
        server_.ClearLog();
    }

    Connection& Db() { return factory_->GetConnection(); }

    // The successful inserts and the commits of the log, as "commit after n".
    std::vector<std::string> TransactionEvents() const {
        std::vector<std::string> events;
        int inserts = 0;
        for (const test::LogEntry& entry : server_.Log()) {
            if (entry.statement == test::StatementKind::Insert && entry.error.empty()) ++inserts;
            if (entry.kind == test::LogEntry::Kind::Commit) events.push_back("commit after " + std::to_string(inserts));
            if (entry.kind == test::LogEntry::Kind::Rollback) events.push_back(entry.Line());
        }
        return events;
    }

    // Every insert in the log, failed ones included, in the order they ran, so the i-th entry
    // belongs to the i-th record written.
    std::vector<const test::LogEntry*> Inserts() const {
        std::vector<const test::LogEntry*> inserts;
        for (const test::LogEntry& entry : server_.Log()) {
            if (entry.statement == test::StatementKind::Insert) inserts.push_back(&entry);
        }
        return inserts;
    }

    // IDs as text in ascending order, read through the emulator's own query and not the writer's
    // connection.
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        const MetadataTable rows = server_.Query("select ID from ORDERS order by ID");
        for (std::size_t r = 0; r < rows.rows.size(); ++r) ids.push_back(rows.Value(r, "ID"));
        return ids;
    }

    test::Db2Emulator server_;
    std::optional<TDBObjectFactory> factory_;
};

// NeedReadSourceSample is false until a column's date format is "Auto Detect". In the sample, 25
// and 26 in the first place cannot be months, and the detected format is DD/MM/YYYY HH24:MI:SS.
// With no columns loaded, BeforeWork throws.
TEST_F(DB2WriterTest, TheFactoryMakesTheDB2WriterBoundToTheConnection) {
    Load({"ID", "NAME"});
    EXPECT_EQ(writer->ClassName(), "TDB2Writer");
    EXPECT_EQ(writer->GetDescription(), std::string("DataWriter class TDB2Writer\r\n Desc: To Table: ") + kOrders);
    EXPECT_EQ(writer->ColumnCount(), 2);
    EXPECT_FALSE(writer->NeedReadSourceSample());
    Load({"ID", "ORDERED"});
    structure.DateFormats.Set("ORDERED", "Auto Detect");
    ASSERT_TRUE(writer->NeedReadSourceSample());
    writer->ReadSourceSample({{"1", "25/03/2024 10:11:12"}, {"2", "26/03/2024 00:00:00"}});
    EXPECT_EQ(structure.DateFormats.Value("ORDERED"), "DD/MM/YYYY HH24:MI:SS");
    Load({});
    EXPECT_EQ(test::MessageOf([&] { writer->BeforeWork(); }), "FieldNames is not init.");
}

// The emulator refuses truncate with SQL0104N; the log line holds the statement, " -> " and the
// error. The writer then empties the table with delete before it begins the transaction, so only
// the new row remains.
TEST_F(DB2WriterTest, ReplaceEmptiesTheTableWithDeleteWhenTruncateIsRefused) {
    Load({"ID", "NAME"}, "Replace");
    EXPECT_THAT(Write({Record{"10", "new"}}), ElementsAre(""));
    const std::vector<std::string> lines = server_.LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(lines[0], StartsWith(std::string("truncate table ") + kOrders + " -> "));
    EXPECT_THAT(lines[0], HasSubstr("SQL0104N"));
    EXPECT_EQ(lines[1], std::string("delete from ") + kOrders);
    EXPECT_EQ(lines[2], "begin");
    EXPECT_THAT(Ids(), ElementsAre("10"));
}

// ID 2 collides with a seed row. The outcome begins with the whole statement, laid out with CRLFs
// and named parameters :p_<column>_0, then DB2's SQL0803N. WrittenCount counts only the 2 records
// that succeeded.
TEST_F(DB2WriterTest, ADuplicateKeyFailsItsRecordWithTheStatementAndTheNextGoesOn) {
    Load({"ID", "NAME"});
    const Outcomes outcomes = Write({Record{"10", "a"}, Record{"2", "dup"}, Record{"11", "b"}});
    const std::string insert = std::string("insert into ") + kOrders +
                               " (\"ID\",\"NAME\") \r\n  values (:p_ID_0,:p_NAME_0) \r\n\r\n";
    EXPECT_EQ(outcomes[0], "");
    EXPECT_THAT(outcomes[1], StartsWith(insert));
    EXPECT_THAT(outcomes[1], HasSubstr("SQL0803N"));
    EXPECT_EQ(outcomes[2], "");
    EXPECT_THAT(Ids(), ElementsAre("1", "2", "3", "10", "11"));
    // One transaction throughout: nothing rolled back, one commit at the end.
    EXPECT_THAT(TransactionEvents(), ElementsAre("commit after 2"));
    EXPECT_EQ(static_cast<TUniDBWriter&>(*writer).WrittenCount(), 2);
}

// IDs 100 to 2599 are 2500 records: commits after the 1000th and 2000th, then AfterWork commits
// the last 500. 3 seed rows plus 2500 give 2503.
TEST_F(DB2WriterTest, CommitsAfterEvery1000RecordsAndAtTheEnd) {
    Load({"ID", "NAME"});
    writer->BeforeWork();
    for (int id = 100; id < 2600; ++id) ASSERT_EQ(WriteOne({std::to_string(id), "r"}), "");
    writer->AfterWork();
    EXPECT_THAT(TransactionEvents(), ElementsAre("commit after 1000", "commit after 2000", "commit after 2500"));
    EXPECT_EQ(server_.RowCount("DB2INST1", "ORDERS"), 2503);
}

// Each case puts one input into one column and checks the value as bound. Quoted values in the log
// are bound as text, as the 12-digit integer is. Booleans: "True" and "2" give TRUE, "0" and
// "maybe" give FALSE, "n/a" gives NULL. A date of 1900-01-01 becomes NULL, and only lower-case
// "null" means NULL for NAME.
TEST_F(DB2WriterTest, ValuesAreBoundByTheColumnsFieldType) {
    const std::vector<std::string> columns = {"ID", "NAME", "QTY", "BIG", "AMOUNT", "PRICE", "FLAG", "ORDERED"};
    Load(columns);
    struct Case {
        std::string column;
        std::string input;
        std::string bound;  // as the server's log describes the value
    };
    const Case cases[] = {
        {"QTY", "(15)", "15"},
        {"QTY", "-", "NULL"},
        {"QTY", "123456789", "123456789"},
        {"QTY", "1,234", "1234"},
        {"QTY", " 42 ", "42"},
        {"QTY", "123456789012", "'123456789012'"},
        {"BIG", "9007199254740993", "9007199254740993"},
        {"AMOUNT", "12345678901234567890123456.7891", "12345678901234567890123456.7891"},
        {"AMOUNT", "N/A", "NULL"},
        {"PRICE", "1.5", "1.5"},
        {"FLAG", "True", "TRUE"},
        {"FLAG", "0", "FALSE"},
        {"FLAG", "2", "TRUE"},
        {"FLAG", "maybe", "FALSE"},
        {"FLAG", "n/a", "NULL"},
        {"ORDERED", "2024-03-05 10:11:12", "'2024-03-05 10:11:12'"},
        {"ORDERED", "N/A", "NULL"},
        {"ORDERED", "1900-01-01", "NULL"},
        {"NAME", "<NONE>", "NULL"},
        {"NAME", "null", "NULL"},
        {"NAME", "NULL", "'NULL'"},
        {"NAME", "O'Brien", "'O''Brien'"},
    };
    std::vector<std::vector<std::string>> records;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Every other column starts as "null", which binds as NULL (see the NAME case), and ID is
        // 100 plus the case index so the rows never clash.
        std::vector<std::string> record(columns.size(), "null");
        record[0] = std::to_string(100 + i);
        // IndexOfName gives the column's position in columns, which is also its position in the
        // record and in the logged values.
        record[static_cast<std::size_t>(IndexOfName(columns, cases[i].column))] = cases[i].input;
        records.push_back(record);
    }
    const Outcomes outcomes = Write(records);
    const auto inserts = Inserts();
    // One insert per record, including case 5 whose insert fails, so inserts[i] matches cases[i].
    ASSERT_EQ(inserts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto column = static_cast<std::size_t>(IndexOfName(columns, cases[i].column));
        EXPECT_EQ(inserts[i]->values.at(column), cases[i].bound) << cases[i].column << " " << cases[i].input;
    }
    // A 12-digit text does not fit an INTEGER column: the server says so.
    EXPECT_THAT(outcomes[5], HasSubstr("SQL0413N"));
    // IDs 106, 107 and 115 are the records of cases 6 (BIG), 7 (AMOUNT) and 15 (ORDERED).
    const MetadataTable stored = server_.Query("select BIG, AMOUNT, ORDERED from ORDERS where ID in (106, 107, 115)");
    ASSERT_EQ(stored.rows.size(), 3u);
    EXPECT_EQ(stored.Value(0, "BIG"), "9007199254740993");
    EXPECT_EQ(stored.Value(1, "AMOUNT"), "12345678901234567890123456.7891");
    EXPECT_THAT(stored.Value(2, "ORDERED"), StartsWith("2024-03-05 10:11:12"));
}

// SetValue throws at once, naming the executor, the column and the reason, and the wording differs
// by type: integer for QTY, floating point for PRICE, number for the DECIMAL AMOUNT. AfterWork
// closes the work that BeforeWork began.
TEST_F(DB2WriterTest, AValueThatIsNoNumberFailsItsColumnWithTheColumnName) {
    Load({"ID", "QTY", "PRICE", "AMOUNT"});
    writer->BeforeWork();
    writer->BeginRecord();
    writer->SetValue(0, "1");
    EXPECT_EQ(test::MessageOf([&] { writer->SetValue(1, "12.5"); }),
              "TOneByOneExecutor.SetValue QTY\r\n'12.5' is not a valid integer value");
    EXPECT_EQ(test::MessageOf([&] { writer->SetValue(2, "abc"); }),
              "TOneByOneExecutor.SetValue PRICE\r\n'abc' is not a valid floating point value");
    EXPECT_EQ(test::MessageOf([&] { writer->SetValue(3, "1.2.3"); }),
              "TOneByOneExecutor.SetValue AMOUNT\r\n'1.2.3' is not a valid number");
    writer->AfterWork();
}

// With "," as the regional decimal separator, "2.75" still binds 2.75, and "1.234,5" binds 1234.5.
TEST_F(DB2WriterTest, FloatsAreReadWithAPointWhateverTheRegionalSeparator) {
    SystemLocale german = EnglishSystemLocale();
    german.decimalSeparator = ",";
    ScopedSystemLocale locale(german);
    Load({"ID", "PRICE"});
    EXPECT_THAT(Write({Record{"10", "2.75"}, Record{"11", "1.234,5"}}), ElementsAre("", ""));
    const auto inserts = Inserts();
    EXPECT_EQ(inserts.at(0)->values.at(1), "2.75");
    EXPECT_EQ(inserts.at(1)->values.at(1), "1234.5");
}

// The source's field names differ from the destination's; only their types are given to the
// writer. A ftVarBytes source means hex text, so "00FF10" becomes three bytes and "XYZ" fails; a
// ftBlob source passes its text through as raw bytes. The log shows both as X'..' literals.
TEST_F(DB2WriterTest, BinaryColumnsReceiveBytesDecodedFromABinarySource) {
    Load({"ID", "DATA", "PIC"});
    TTableStruct source;
    source.SetFieldNames({"OrderID", "Data", "Pic"});
    source.FieldTypes = {{"OrderID", TFieldType::ftInteger},
                         {"Data", TFieldType::ftVarBytes},
                         {"Pic", TFieldType::ftBlob}};
    ASSERT_TRUE(writer->NeedInitBySourceTableStruct());
    writer->InitBySourceTableStruct(source);
    // The length 3 keeps the zero byte inside the text; without it the string would end after the
    // first byte.
    const Outcomes outcomes = Write({Record{"10", "00FF10", std::string("\x01\x00\x02", 3)}, Record{"11", "XYZ", ""}});
    EXPECT_EQ(outcomes[0], "");
    EXPECT_THAT(outcomes[1], StartsWith("TOneByOneExecutor.SetValue DATA\r\n'XYZ' is not hexadecimal binary data"));
    EXPECT_THAT(Inserts().at(0)->values, ElementsAre("10", "X'00FF10'", "X'010002'"));
    const MetadataTable stored = server_.Query("select DATA, PIC from ORDERS where ID = 10");
    EXPECT_EQ(stored.Value(0, "DATA"), std::string("\x00\xFF\x10", 3));
    EXPECT_EQ(stored.Value(0, "PIC"), std::string("\x01\x00\x02", 3));
}

// With no binary source described, the text's own bytes are stored: "AB" becomes the two bytes
// 0x41 and 0x42.
TEST_F(DB2WriterTest, TextGoesIntoBinaryColumnsAsItsOwnBytes) {
    Load({"ID", "DATA"});
    EXPECT_THAT(Write({Record{"10", "AB"}}), ElementsAre(""));
    EXPECT_THAT(Inserts().at(0)->values, ElementsAre("10", "X'4142'"));
}

// The key "id" in lower case still matches column ID. The update of ID 99 matches no row, succeeds
// and inserts nothing. The upsert updates existing ID 3 and inserts new ID 4, so 99 never appears.
TEST_F(DB2WriterTest, UpdateAndUpsertWriteByTheKey) {
    Load({"NAME", "ID"}, "Update", "id");
    EXPECT_THAT(Write({Record{"changed", "2"}, Record{"nobody", "99"}}), ElementsAre("", ""));
    Load({"ID", "NAME"}, "Upsert", "ID");
    EXPECT_THAT(Write({Record{"3", "merged"}, Record{"4", "inserted"}}), ElementsAre("", ""));
    const MetadataTable rows = server_.Query("select ID, NAME from ORDERS order by ID");
    std::vector<std::string> texts;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        texts.push_back(rows.Value(r, "ID") + "=" + rows.Value(r, "NAME"));
    }
    EXPECT_THAT(texts, ElementsAre("1=old 1", "2=changed", "3=merged", "4=inserted"));
}

// QTY is a table column but not a loaded one; BeforeWork refuses before any update statement runs,
// and its message lists the loaded columns. The seed rows stay as they were.
TEST_F(DB2WriterTest, AnUpdateWithoutItsKeyAmongTheColumnsIsRefusedBeforeAnyStatement) {
    Load({"ID", "NAME"}, "Update", "QTY");
    EXPECT_THAT(test::MessageOf([&] { writer->BeforeWork(); }),
                HasSubstr("Load type Update into \"DB2INST1\".\"ORDERS\": the update key \"QTY\" is not one of the "
                          "loaded columns (ID, NAME)."));
    for (const std::string& line : server_.LogLines()) EXPECT_THAT(line, testing::Not(StartsWith("update")));
    EXPECT_THAT(Ids(), ElementsAre("1", "2", "3"));
}

// Month 13 makes the second record fail inside TIMESTAMP_FORMAT; being among the first records,
// its date values are also logged at error level.
TEST_F(DB2WriterTest, AFailingRecordAmongTheFirst20LogsItsDates) {
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    Load({"ID", "ORDERED"});
    const Outcomes outcomes = Write({Record{"10", "2024-03-05 10:11:12"}, Record{"11", "2024-13-45 10:11:12"}});
    // Removed before checking, while the local appender still exists.
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_EQ(outcomes[0], "");
    EXPECT_THAT(outcomes[1], HasSubstr("TIMESTAMP_FORMAT(:p_ORDERED_0,'YYYY-MM-DD HH24:MI:SS')"));
    EXPECT_TRUE(log.Has("[error]\tIn TUniDBWriter.Write, All Date: ORDERED=>\"2024-13-45 10:11:12\"    "));
}

// The dates of a failing record are logged only while at most 20 records have been written;
// earlier failed records do not count. So 20 good ones still log, 21 do not, and 25 or 30 rejected
// with at most 19 good still log. The IDs keep rising across cases because the rows of earlier
// cases stay in the table.
TEST_F(DB2WriterTest, TheDatesOfAFailingRecordAreLoggedWhileAtMost20RecordsWereWritten) {
    struct Case {
        int written;   // good records before the failing one
        int rejected;  // failing records before it
        bool logged;
    };
    const std::vector<Case> cases = {{20, 0, true}, {21, 0, false}, {0, 25, true}, {19, 30, true}, {21, 5, false}};
    int id = 1000;
    for (const Case& c : cases) {
        Load({"ID", "ORDERED"});
        std::vector<Record> records;
        for (int i = 0; i < c.written; ++i) records.push_back({std::to_string(++id), "2024-03-05 10:11:12"});
        for (int i = 0; i < c.rejected; ++i) records.push_back({std::to_string(++id), "2024-13-45 10:11:12"});
        records.push_back({std::to_string(++id), "2024-14-46 10:11:12"});
        test::RecordingAppender log;
        GetGlobalLogger().AddAppender(log);
        const Outcomes outcomes = Write(records);
        GetGlobalLogger().RemoveAppender(log);
        EXPECT_THAT(outcomes.back(), HasSubstr("TIMESTAMP_FORMAT(:p_ORDERED_0,'YYYY-MM-DD HH24:MI:SS')"));
        EXPECT_EQ(log.Has("[error]\tIn TUniDBWriter.Write, All Date: ORDERED=>\"2024-14-46 10:11:12\"    "), c.logged)
            << c.written << " written, " << c.rejected << " rejected before it";
    }
}

// The emulator loses the transaction at the 1500th write. IDs 100 to 1598 are 1499 successful
// writes with a commit after the 1000th; the write of 1599 throws TransactionLostError, carrying
// SQLSTATE 40001 and the 500 records written since that commit. The table keeps 3 seed rows plus
// the 1000 committed, 1003.
TEST_F(DB2WriterTest, ALostTransactionEndsTheWorkAndSaysWhatWasLost) {
    Load({"ID", "NAME"});
    server_.LoseTransactionAtWrite(1500);
    writer->BeforeWork();
    for (int id = 100; id < 1599; ++id) ASSERT_EQ(WriteOne({std::to_string(id), "r"}), "");
    try {
        writer->BeginRecord();
        writer->SetValue(0, "1599");
        writer->SetValue(1, "r");
        writer->Write(SourceRecord{});
        ADD_FAILURE() << "no error";
    } catch (const TransactionLostError& error) {
        EXPECT_THAT(error.what(), HasSubstr("(SQLSTATE 40001"));
        EXPECT_THAT(error.what(), HasSubstr("the 500 records since the last commit are lost"));
    }
    // The server's rollback, then the writer's own; aborting the work
    // leaves no transaction open.
    writer->AbortWork();
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_THAT(TransactionEvents(),
                ElementsAre("commit after 1000", "rollback (lost transaction)", "rollback", "rollback"));
    EXPECT_EQ(server_.RowCount("DB2INST1", "ORDERS"), 1003);
}

// A commit the database refuses stores none of the records since the
// commit before it: in every write mode the writer counts them as lost,
// keeps only what earlier commits stored, and says so.
TEST_F(DB2WriterTest, AFailedCommitLosesTheRecordsSinceTheCommitBeforeIt) {
    // FailCommit(n) makes the emulator refuse its n-th commit. Commits 1 and 2 fail during the
    // writes, so WriteOne returns the message and the work is aborted; commit 3 is the final one
    // in AfterWork, which throws. Each case deletes rows from ID 100 on, clears faults and binds
    // again in the given mode, so the cases do not affect each other.
    const struct {
        int commit;  // the commit that fails: after record 1000, 2000, or the last one (2500)
        int kept;
        int lost;
        const char* says;
    } cases[] = {
        {1, 0, 1000, "The commit failed: the 1000 records since the last commit are lost, so the item ends here."},
        {2, 1000, 1000, "The commit failed: the 1000 records since the last commit are lost, so the item ends here."},
        {3, 2000, 500, "The last commit failed: the 500 records written since the commit before it are not stored."},
    };
    for (const char* mode : {"one_by_one", "values_array", "batch_operate"}) {
        for (const auto& c : cases) {
            const std::string where = std::string(mode) + ", commit " + std::to_string(c.commit);
            server_.Execute("delete from ORDERS where ID >= 100");
            server_.ClearFaults();
            Bind(*factory_, "DB2INST1", "ORDERS", mode);
            Load({"ID", "NAME"});
            server_.FailCommit(c.commit);
            writer->BeforeWork();
            std::string failure;
            // Stops at the first record whose outcome is a failure message.
            for (int id = 100; id < 2600 && failure.empty(); ++id) failure = WriteOne({std::to_string(id), "r"});
            if (failure.empty()) {
                failure = test::MessageOf([&] { writer->AfterWork(); });
            } else {
                writer->AbortWork();
            }
            EXPECT_THAT(failure, HasSubstr(c.says)) << where;
            EXPECT_THAT(failure, HasSubstr("SQL0964C")) << where;
            const auto& db2Writer = dynamic_cast<const TUniDBWriter&>(*writer);
            EXPECT_EQ(db2Writer.RecordsKept(), c.kept) << where;
            EXPECT_EQ(db2Writer.RecordsLost(), c.lost) << where;
            EXPECT_EQ(server_.RowCount("DB2INST1", "ORDERS"), 3 + c.kept) << where;
            EXPECT_FALSE(Db().InTransaction()) << where;
        }
    }
}

// Through the converter, a lost transaction at the 20th write propagates as an exception, not as a
// failed record: ErrorCount stays 0. No later insert is tried, and the 19 uncommitted records are
// gone, leaving the 3 seed rows.
TEST_F(DB2WriterTest, ALostTransactionEndsTheItemInsteadOfFailingOneRecord) {
    test::TempHome home;
    Load({"ID"});
    std::vector<std::vector<std::string>> rows;
    for (int id = 100; id < 150; ++id) rows.push_back({std::to_string(id)});
    test::MemoryReader reader({"ID"}, rows);
    reader.badFileName = home.File("orders_bad.csv");
    test::MemoryItem item(reader, *writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    server_.LoseTransactionAtWrite(20);
    EXPECT_THROW(converter.Execute(), TransactionLostError);
    EXPECT_EQ(converter.Status().ErrorCount, 0);
    EXPECT_EQ(server_.RowCount("DB2INST1", "ORDERS"), 3);
    EXPECT_EQ(Inserts().size(), 20u) << "no record after the lost one";
}

// Five uncommitted records are rolled back by AbortWork, and writing after it fails because the
// work has ended.
TEST_F(DB2WriterTest, AbortingTheWorkRollsBackWhatWasNotCommitted) {
    Load({"ID", "NAME"});
    writer->BeforeWork();
    for (int id = 100; id < 105; ++id) ASSERT_EQ(WriteOne({std::to_string(id), "r"}), "");
    writer->AbortWork();
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_THAT(Ids(), ElementsAre("1", "2", "3"));
    EXPECT_THAT(test::MessageOf([&] { writer->Write(SourceRecord{}); }), HasSubstr("the work has not begun"));
}

// The leftover insert of ID 50 is open in a transaction on the writer's own connection. After
// Replace only ID 10 remains, so neither the leftover row nor the seed rows survive.
TEST_F(DB2WriterTest, AnOpenTransactionLeftOnTheConnectionIsRolledBackBeforeReplace) {
    Db().StartTransaction();
    Query leftover(&Db());
    leftover.SetSql("insert into ORDERS (ID, NAME) values (50, 'left over')");
    leftover.Execute();
    Load({"ID", "NAME"}, "Replace");
    EXPECT_THAT(Write({Record{"10", "new"}}), ElementsAre(""));
    EXPECT_THAT(Ids(), ElementsAre("10"));
}

}  // namespace
}  // namespace tabvane
