// Which write mode a work runs in, for the configured name and what the
// table and connection allow.
#include "engine/ValuesArrayExecutor.h"
#include "engine/WriteMode.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(WriteMode, TheConfiguredModeWhereTheWorkAllowsIt) {
    const WriteTarget insert;
    WriteTarget update;
    update.inserts = false;
    WriteTarget lobs;
    lobs.hasLobColumns = true;
    WriteTarget autocommit;
    autocommit.usesTransactions = false;
    const struct {
        const char* configured;
        WriteTarget target;
        const char* mode;
        const char* why;
    } cases[] = {
        {"auto", insert, "values_array", "auto"},
        {"", insert, "values_array", "auto"},
        {" AUTO ", insert, "values_array", "auto"},
        {"auto", update, "one_by_one", "auto: the load type does not insert"},
        {"auto", lobs, "one_by_one", "auto: the table has large-object columns"},
        {"auto", autocommit, "one_by_one", "auto: the database writes without transactions"},
        {"values_array", insert, "values_array", ""},
        {"values_array", update, "one_by_one", "values_array cannot be used: the load type does not insert"},
        {"batch_operate", update, "batch_operate", ""},
        {"Batch_Operate", insert, "batch_operate", ""},
        {"batch_operate", lobs, "one_by_one", "batch_operate cannot be used: the table has large-object columns"},
        {"one_by_one", insert, "one_by_one", ""},
        {"loader", insert, "one_by_one", "\"loader\" is not a write mode that is built"},
        {"simple_upsert", update, "one_by_one", "\"simple_upsert\" is not a write mode that is built"},
    };
    for (const auto& c : cases) {
        const WriteModeChoice choice = ChooseWriteMode(c.configured, c.target);
        EXPECT_EQ(choice.mode, c.mode) << c.configured;
        EXPECT_EQ(choice.why, c.why) << c.configured;
    }
}

// Rows per multi-row insert: what the markers allow, brought down to a
// divisor of the commit interval, so that batches never straddle a commit.
TEST(WriteMode, RowsOfAMultiRowInsertFitTheMarkersAndDivideTheCommitInterval) {
    const struct {
        int columns;
        int mostMarkers;
        int commitInterval;
        int rows;
    } cases[] = {
        {2, 32767, 1000, 1000},  // capped by the most rows of one VALUES list
        {5, 2000, 1000, 250},    // 400 fit: the largest divisor of 1000 below is 250
        {3, 2000, 1000, 500},    // 666 fit
        {32, 32767, 1000, 1000},
        {40, 32767, 1000, 500},  // 819 fit
        {7, 2000, 1000, 250},    // 285 fit
        {300, 2000, 1000, 5},    // 6 fit
        {2500, 2000, 1000, 1},   // not even one row fits: one row a statement all the same
        {0, 2000, 1000, 1000},
        {5, 2000, 0, 400},       // nothing committed along the way
        {5, 2000, 7, 7},         // a commit interval below what fits
        {5, 2000, 997, 1},       // a prime interval above what fits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TValuesArrayExecutor::RowsFor(c.columns, c.mostMarkers, c.commitInterval), c.rows)
            << c.columns << " columns, " << c.mostMarkers << " markers, commit every " << c.commitInterval;
    }
}

}  // namespace
}  // namespace tabvane
