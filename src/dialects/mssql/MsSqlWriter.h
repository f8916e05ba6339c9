#pragma once

#include "engine/DBWriter.h"

namespace tabvane {

// The writer of SQL Server destinations: the database writer with its
// one-by-one mode.
class TMsSqlWriter : public TUniDBWriter {
public:
    std::string ClassName() const override { return "TMsSqlWriter"; }
};

}  // namespace tabvane
