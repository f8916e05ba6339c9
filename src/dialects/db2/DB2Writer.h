#pragma once

#include "engine/DBWriter.h"

namespace tabvane {

// The writer of DB2 destinations: one prepared statement per record (the
// "one_by_one" mode of every database writer) for every load type.
class TDB2Writer : public TUniDBWriter {
public:
    std::string ClassName() const override { return "TDB2Writer"; }
};

}  // namespace tabvane
