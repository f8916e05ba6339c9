/*
 * Reads DB2 sources, counting rows through the access layer, or through the record counter on
 * version 6 servers or when the layer's count throws.
 */
#include "dialects/db2/DB2Reader.h"

#include "platform/Error.h"

#include <limits>

namespace tabvane {
namespace {
// 3 000 000 000 becomes 2147483647, and the counter's -1 stays -1.
int ToTotal(std::int64_t count) {
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}
}  // namespace

void TDB2Reader::SetConnection(Connection& connection) {
    TUniDBReader::SetConnection(connection);
    counter_.SetConnection(&connection);
    if (counter_.IsVersion6()) CurrentQuery().SetRecordCountEnabled(false);
}

void TDB2Reader::CountTotal(const std::string& statement) {
    if (!counter_.IsVersion6()) {
        try {
            total_ = ToTotal(LayerCount(statement));
            return;
        } catch (const Error&) {
            // The record counter decides.
        }
    }
    total_ = ToTotal(counter_.Count(statement));
}

}  // namespace tabvane
