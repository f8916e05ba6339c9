/*
 * Picks the write mode a work runs in from the configured name and what its table and connection
 * allow, then builds the executor for that mode. ChooseWriteMode gives back the mode together with
 * the text that explains the choice. NewWriteExecutor turns that mode name into an executor.
 */
#include "engine/WriteMode.h"

#include "engine/BatchOperateExecutor.h"
#include "engine/ValuesArrayExecutor.h"
#include "engine/WriteExecutor.h"
#include "platform/Text.h"

namespace tabvane {

WriteModeChoice ChooseWriteMode(const std::string& configured, const WriteTarget& target) {
    const std::string asked = LowerCase(Trim(configured));
    const bool automatic = asked.empty() || asked == kWriteModeAuto;
    const bool valuesArray = automatic || asked == kWriteModeValuesArray;
    // Any name other than auto, values_array or batch_operate ends here. For example, "Loader"
    // lowercases to "loader" and gets one_by_one, with a message that quotes the name as
    // configured.
    if (!valuesArray && asked != kWriteModeBatchOperate) {
        if (asked == kWriteModeOneByOne) return {kWriteModeOneByOne, ""};
        return {kWriteModeOneByOne, "\"" + configured + "\" is not a write mode that is built"};
    }
    const std::string mode = valuesArray ? kWriteModeValuesArray : kWriteModeBatchOperate;
    std::string why;
    // The first check that fails gives the reason. The insert check applies only to values_array,
    // which auto includes.
    if (target.hasLobColumns) {
        why = "the table has large-object columns";
    } else if (valuesArray && !target.inserts) {
        why = "the load type does not insert";
    } else if (!target.usesTransactions) {
        why = "the database writes without transactions";
    }
    // For example, auto with an update load type gives "auto: the load type does not insert".
    if (!why.empty()) return {kWriteModeOneByOne, (automatic ? "auto: " : mode + " cannot be used: ") + why};
    return {mode, automatic ? "auto" : ""};
}

std::unique_ptr<TDBWriteExecutor> NewWriteExecutor(const std::string& writeMode) {
    if (writeMode == kWriteModeValuesArray) return std::make_unique<TValuesArrayExecutor>();
    if (writeMode == kWriteModeBatchOperate) return std::make_unique<TBatchOperateExecutor>();
    return std::make_unique<TOneByOneExecutor>();
}

}  // namespace tabvane
