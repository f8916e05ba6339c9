/*
 * Builds the writer side's report texts: the one-line verdict on a destination's row count after a
 * load, and a writer's description made from its class name and destination.
 */
#include "engine/DataWriter.h"

namespace tabvane {

std::string DestinationCountText(const DestinationCount& count) {
    const std::string expectation = "(" + std::to_string(count.before) + " before the load + " +
                                    std::to_string(count.committed) + " committed)";
    // A failed count is reported before any comparison, so a found value that means nothing is
    // never shown.
    if (!count.problem.empty()) {
        return "The rows of " + count.table + " could not be counted to check the load " + expectation + ": " +
               count.problem;
    }
    if (count.Matches()) {
        return "Verified: " + count.table + " holds " + std::to_string(count.found) + " rows, as expected " +
               expectation + ".";
    }
    return "The count check failed: " + count.table + " holds " + std::to_string(count.found) + " rows, " +
           std::to_string(count.Expected()) + " were expected " + expectation + ".";
}

std::string TDataWriter::GetDescription() const {
    return "DataWriter class " + ClassName() + "\r\n" + " Desc: " + DestDescription();
}

}  // namespace tabvane
