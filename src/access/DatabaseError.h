#pragma once

#include "platform/Error.h"

#include <string>
#include <vector>

namespace tabvane {

// An error the database (or its driver) reported. The message is the
// driver's text of every diagnostic record, each with its SQLSTATE and
// native error code; callers that must tell failures apart (a deadlock
// that rolled the whole transaction back, SQLSTATE class "40") read the
// states instead of parsing the text.
class DatabaseError : public Error {
public:
    DatabaseError(const std::string& message, std::vector<std::string> sqlStates)
        : Error(message), sqlStates_(std::move(sqlStates)) {}

    // The SQLSTATE of every diagnostic record, in order; may be empty.
    const std::vector<std::string>& SqlStates() const { return sqlStates_; }
    // The first SQLSTATE, "" when none.
    std::string SqlState() const { return sqlStates_.empty() ? std::string() : sqlStates_.front(); }
    // True when any record's SQLSTATE begins with the class ("40", "23").
    bool HasSqlStateClass(const std::string& stateClass) const;

private:
    std::vector<std::string> sqlStates_;
};

}  // namespace tabvane
