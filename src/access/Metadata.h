#pragma once

#include "access/Backend.h"

#include <string>

namespace tabvane {

class Connection;

// Catalog reads of the access layer on a borrowed, open connection: the
// kinds "Tables", "Columns", "Indexes" and "IndexColumns", restricted by
// named filters. Filters on names match the exact spelling (wildcards are
// escaped). See Session::ReadMetadata for the result columns.
class Metadata {
public:
    explicit Metadata(Connection& connection) : connection_(connection) {}

    MetadataTable Read(const std::string& kind, const OptionMap& filters);

private:
    Connection& connection_;
};

}  // namespace tabvane
