#pragma once

#include "dialects/db2/DB2RecordCounter.h"
#include "engine/UniDBReader.h"

namespace tabvane {

// The reader of DB2 sources: on servers of version 6, where the access
// layer cannot count records itself, rows are counted with a count
// statement of the record counter.
class TDB2Reader : public TUniDBReader {
public:
    std::string ClassName() const override { return "TDB2Reader"; }
    void SetConnection(Connection& connection) override;

protected:
    void CountTotal(const std::string& statement) override;

private:
    TDB2RecordCounter counter_;
};

}  // namespace tabvane
