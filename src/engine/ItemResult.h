#pragma once

#include "engine/ConvertStatus.h"
#include "engine/DataWriter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tabvane {

// How one item of a run ended, for the summary of the run and its report.
struct ItemResult {
    std::string kind;         // the session's convert type ("TableToTable")
    std::string source;       // "DB: Sales, Table: dbo.Orders", or the query's text
    std::string destination;  // "DB: SALESDB, Table: DB2INST1.ORDERS"
    std::string writeMode;    // the write mode that ran; empty when none did
    std::string status;       // "Success", "Partly" or "Failed"
    RecordCounts counts;
    std::string badFile;  // the bad file the item wrote; empty when none
    std::int64_t elapsedMs = 0;
    // The count of the destination after the item's work, when it was made.
    std::optional<DestinationCount> countCheck;
};

}  // namespace tabvane
