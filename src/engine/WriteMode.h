#pragma once

#include <memory>
#include <string>

namespace tabvane {

class TDBWriteExecutor;

// The write modes of database writers, by the names config.ini's
// [DBWrite] WriteMode takes.
inline constexpr char kWriteModeAuto[] = "auto";
inline constexpr char kWriteModeOneByOne[] = "one_by_one";
inline constexpr char kWriteModeValuesArray[] = "values_array";
inline constexpr char kWriteModeBatchOperate[] = "batch_operate";

// The mode a work runs in, and how it came to be chosen: "auto" (with the
// reason when auto fell back), or why the mode asked for cannot be used;
// "" when it is the mode asked for.
struct WriteModeChoice {
    std::string mode;
    std::string why;
};

// What a work's table and connection allow.
struct WriteTarget {
    bool inserts = true;          // the load type writes with inserts (not Update, not Upsert)
    bool hasLobColumns = false;   // large-object values stream one record at a time
    bool usesTransactions = true;  // a refused batch can be written again record by record
};

// The mode for the configured name (letter case and blanks ignored):
// "auto" (and an empty name) gives "values_array" for inserts into a table
// without large objects, else "one_by_one"; "values_array" needs inserts
// too; "values_array" and "batch_operate" need transactions and no large
// objects; "one_by_one" and every other name ("loader" and
// "simple_upsert" are not built) give "one_by_one".
WriteModeChoice ChooseWriteMode(const std::string& configured, const WriteTarget& target);

// The executor of a chosen mode: "values_array", "batch_operate", and a
// one-record-at-a-time executor for every other name.
std::unique_ptr<TDBWriteExecutor> NewWriteExecutor(const std::string& writeMode);

}  // namespace tabvane
