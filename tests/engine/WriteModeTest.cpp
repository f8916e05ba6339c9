// Which write mode a work runs in, for the configured name and what the
// table and connection allow.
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

}  // namespace
}  // namespace tabvane
