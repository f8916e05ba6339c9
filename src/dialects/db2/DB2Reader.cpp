#include "dialects/db2/DB2Reader.h"

#include "platform/Error.h"

#include <limits>

namespace tabvane {
namespace {
int ToTotal(std::int64_t count) {
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}
}  // namespace

void TDB2Reader::SetConnection(Connection& connection) {
    TUniDBReader::SetConnection(connection);
    counter_.SetConnection(&connection);
    if (counter_.IsVersion6()) CurrentQuery().SetRecordCountEnabled(false);
}

void TDB2Reader::CountTotal() {
    if (counter_.IsVersion6()) {
        total_ = ToTotal(counter_.Count(SQL));
        return;
    }
    try {
        total_ = ToTotal(CurrentQuery().RecordCount());
    } catch (const Error&) {
        total_ = ToTotal(counter_.Count(SQL));
    }
}

}  // namespace tabvane
