/*
 * Calls MakeWayFor with no query, as a query does before it runs, then reads the catalog through
 * the connection's active session.
 */
#include "access/Metadata.h"

#include "access/Connection.h"

namespace tabvane {

MetadataTable Metadata::Read(const std::string& kind, const OptionMap& filters) {
    connection_.MakeWayFor(nullptr);
    return connection_.ActiveSession().ReadMetadata(kind, filters);
}

}  // namespace tabvane
