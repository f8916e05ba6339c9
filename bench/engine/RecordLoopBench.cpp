// The engine's own cost per record: the record loop reading 1,000,000
// records of 10 columns of mixed types from memory and writing them through
// the DB2 writer (statement builder, value conversion, typed binding) into
// a provider that discards every statement, next to a baseline loop that
// only copies the same texts. The ratio of the two is the engine's
// overhead per record without any database.
#include "access/Backend.h"
#include "access/Connection.h"
#include "app/ClassRegistration.h"
#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/DBWriter.h"
#include "engine/GridDataConverter.h"
#include "engine/MemoryItem.h"
#include "schema/TableStruct.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace tabvane {
namespace {

// Records per run; both benchmarks multiply iterations by it for items processed, so the reported
// items per second are records per second.
constexpr int kRecords = 1000000;

// A statement that accepts everything and returns nothing.
class NullStatement : public Statement {
public:
    void Prepare(const std::string&) override {}
    // Returning false tells the caller no result set is open, and DoNotOptimize keeps the compiler
    // from discarding the parameter values the writer built.
    bool Execute(std::span<const ParamValue> params) override {
        benchmark::DoNotOptimize(params.data());
        return false;
    }
    // Parameter arrays are accepted and dropped the same way, so the whole cost measured is
    // building and binding the values.
    void ExecuteArray(std::span<const ParamValue> values, std::size_t) override {
        benchmark::DoNotOptimize(values.data());
    }
    std::int64_t RowsAffected() const override { return 1; }
    void SetRowsPerFetch(int) override {}
    // columns_ is never filled, so every statement describes an empty result.
    const std::vector<ColumnInfo>& Columns() const override { return columns_; }
    bool Fetch() override { return false; }
    bool IsNull(int) override { return true; }
    std::string Text(int) override { return {}; }
    std::string Bytes(int) override { return {}; }
    SqlDateTime DateTime(int) override { return {}; }
    void CloseCursor() override {}

private:
    std::vector<ColumnInfo> columns_;
};

// Each NewStatement hands out a fresh NullStatement; transaction and savepoint calls do nothing
// and catalog reads return an empty table.
class NullSession : public Session {
public:
    std::string ServerVersion() override { return "DB2/LINUXX8664 11.5"; }
    std::unique_ptr<Statement> NewStatement() override { return std::make_unique<NullStatement>(); }
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}
    void SetSavepoint(const std::string&) override {}
    void RollbackToSavepoint(const std::string&) override {}
    MetadataTable ReadMetadata(const std::string&, const OptionMap&) override { return {}; }
};

class NullProvider : public Provider {
public:
    // Registering under "DB2" replaces any provider of that name, compared case-insensitively, so
    // the benchmark's connection gets a NullSession from this provider.
    std::string Name() const override { return "DB2"; }
    std::unique_ptr<Session> Connect(const ConnectionSettings&) override { return std::make_unique<NullSession>(); }
};

// Column names in record order: index c of a record from Record belongs to kNames[c], and the
// types array in BM_RecordLoopIntoDB2Writer follows the same order.
const std::vector<std::string> kNames = {"ID", "QTY", "BIG", "PRICE", "RATE", "ORDERED", "SHIPPED", "DAY", "NAME", "NOTE"};

// Record i as the source delivers it: integers, decimals, dates in three
// formats and texts.
std::vector<std::string> Record(int i) {
    char ordered[32], shipped[32], day[16];
    // Days stay at 28 or below, so every date is valid in every month; for i = 5, ordered is
    // "2024-06-06 05:05:35", shipped "06/06/2024 05:05" and day "20050606".
    std::snprintf(ordered, sizeof ordered, "2024-%02d-%02d %02d:%02d:%02d", i % 12 + 1, i % 28 + 1, i % 24, i % 60,
                  (i * 7) % 60);
    std::snprintf(shipped, sizeof shipped, "%02d/%02d/2024 %02d:%02d", i % 28 + 1, i % 12 + 1, i % 24, i % 60);
    std::snprintf(day, sizeof day, "%04d%02d%02d", 2000 + i % 24, i % 12 + 1, i % 28 + 1);
    // For i = 5 the first five values are "5", "5", "4000000005", "5.5" and "0.5"; BIG always
    // exceeds the 32-bit range, matching its ftLargeint type.
    return {std::to_string(i),
            std::to_string(i % 1000),
            std::to_string(4000000000LL + i),
            std::to_string(i % 100000) + "." + std::to_string(i % 100),
            "0." + std::to_string(i % 997),
            ordered,
            shipped,
            day,
            "Customer " + std::to_string(i % 5000),
            "A note of some length about order " + std::to_string(i)};
}

std::vector<std::vector<std::string>> Records() {
    std::vector<std::vector<std::string>> rows;
    // Reserving a million slots keeps push_back from reallocating and moving the records while
    // they are built.
    rows.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) rows.push_back(Record(i));
    return rows;
}

const std::vector<std::vector<std::string>>& SharedRecords() {
    // A function-local static is built once, on the first call, which each benchmark makes before
    // its timed loop, so generating the records is never timed and both benchmarks read the same
    // data.
    static const auto records = Records();
    return records;
}

void BM_BaselineCopyTexts(benchmark::State& state) {
    const auto& records = SharedRecords();
    for (auto _ : state) {
        // The copy vector lives for the whole pass, so its strings keep their capacity from record
        // to record and the loop times copying, not allocation.
        std::vector<std::string> copy(kNames.size());
        for (const auto& record : records) {
            for (std::size_t c = 0; c < record.size(); ++c) copy[c] = record[c];
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_RecordLoopIntoDB2Writer(benchmark::State& state) {
    RegisterProductClasses();
    // Registered after RegisterProductClasses, so that this null provider is the one FindProvider
    // returns for "DB2".
    RegisterProvider(std::make_shared<NullProvider>());
    TDBObjectFactory factory("DB2");
    Connection& connection = factory.GetConnection();
    connection.SetDatabase("BENCH");
    connection.Open();
    TDBTableStruct table;
    table.SetDBObjectFactory(&factory);
    table.SchemaName = "DB2INST1";
    table.TableName = "ORDERS";
    table.LoadType = "Append";
    table.FieldNames = kNames;
    const TFieldType types[] = {TFieldType::ftInteger, TFieldType::ftSmallint, TFieldType::ftLargeint,
                                TFieldType::ftBCD,     TFieldType::ftFloat,    TFieldType::ftTimeStamp,
                                TFieldType::ftTimeStamp, TFieldType::ftDate,   TFieldType::ftString,
                                TFieldType::ftString};
    // Gives each column its type by name, in kNames order: ID integer, QTY smallint, BIG largeint,
    // PRICE BCD, RATE float, two timestamps, DAY a date, NAME and NOTE strings.
    for (std::size_t i = 0; i < kNames.size(); ++i) table.FieldTypes[kNames[i]] = types[i];
    // These formats match the layouts Record writes, e.g. "2024-06-06 05:05:35", "06/06/2024
    // 05:05" and "20050606".
    table.DateFormats.Set("ORDERED", "yyyy-mm-dd hh24:mi:ss");
    table.DateFormats.Set("SHIPPED", "dd/mm/yyyy hh24:mi");
    table.DateFormats.Set("DAY", "yyyymmdd");
    TDBConvertObjectFactory convertFactory;
    convertFactory.SetConnection(&connection);
    auto writer = convertFactory.NewDataWriter();
    writer->SetTableStruct(table);
    test::MemoryReader reader(kNames, SharedRecords());
    test::MemoryItem item(reader, *writer);
    for (auto _ : state) {
        // A new converter is made on each iteration over the same item.
        TGridDataConverter converter;
        converter.SetConvertItem(&item);
        converter.Execute();
        // SkipWithError reports the converter's last error and marks the run as failed instead of
        // reporting a time for it.
        if (converter.Status().ErrorCount != 0) state.SkipWithError(converter.Status().LastError.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_BaselineCopyTexts)->Unit(benchmark::kMillisecond);
// Iterations(1) makes one timed pass over the million records, so the records-per-second figure
// compares directly with the baseline's.
BENCHMARK(BM_RecordLoopIntoDB2Writer)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tabvane

BENCHMARK_MAIN();
