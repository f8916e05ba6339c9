#pragma once

#include "engine/DBReader.h"
#include "engine/DBWriter.h"

#include <memory>
#include <string>

namespace tabvane {

class Connection;

// Makes the readers and writers of one side, bound to that side's
// connection (borrowed; set after creation, may be absent until then).
// The database-specific classes are created by name through the type
// registry: "UDB2Reader.TDB2Reader" for DB2, the role "Writer" of the
// connection's provider for writers.
class TDBConvertObjectFactory {
public:
    void SetConnection(Connection* connection) { connection_ = connection; }
    Connection* GetConnection() const { return connection_; }
    // NormalizeDBType of the connection's provider name ("" without one).
    std::string GetDBType() const;

    // A database reader on the connection, fetching the configured
    // ReadBuffer rows per round trip (50 when it is out of 1..65535):
    // TDB2Reader for DB2, the generic TUniDBReader for every other type.
    // Error when there is no connection.
    std::unique_ptr<TDBReader> NewDataReader() const;
    // The database writer registered for the connection's provider under
    // the role "Writer" ("UDB2Writer.TDB2Writer"), bound to the
    // connection. Error when there is no connection, when no writer is
    // registered ("Can not find class type: ...") or when the class is no
    // TUniDBWriter ("Cast Error: TObject to TUniDBWriter, Real type: ...").
    // The writer sends records in the configured write mode ([DBWrite]
    // WriteMode).
    std::unique_ptr<TDBWriter> NewDataWriter() const;

private:
    Connection& RequireConnection() const;

    Connection* connection_ = nullptr;
};

}  // namespace tabvane
