#pragma once

#include "access/Query.h"

#include <cstdint>
#include <string>

namespace tabvane {

class Connection;

// Counts the rows of a statement on DB2 and tells old servers (version 6),
// on which the access layer cannot count records itself, from newer ones.
// Holds a query on the borrowed connection.
class TDB2RecordCounter {
public:
    void SetConnection(Connection* connection) { query_.SetConnection(connection); }

    // Runs "select VERSIONNUMBER from sysibm.sysversions" and keeps the
    // first column of the first row; empty when that fails.
    void ReadVersion();
    const std::string& Version() const { return version_; }
    // True when the version number begins with "6"; reads the version first
    // while it is still empty.
    bool IsVersion6();
    // The rows of the statement, by "select count(1) from (" + sql + ")";
    // -1 (an unknown total) when the count fails, so that a failed count
    // is never taken for an empty source.
    std::int64_t Count(const std::string& sql);

private:
    Query query_;
    std::string version_;
};

}  // namespace tabvane
