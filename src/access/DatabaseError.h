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
    // True when the server rolled back the whole unit of work (class 40:
    // a deadlock, a lock timeout).
    bool RolledBackTransaction() const { return HasSqlStateClass("40"); }
    // True when the connection is gone: class 08 (a connection exception,
    // the driver's dead connection), or the server shut down or ended the
    // session (57P01, 57P02, 57P03).
    bool LostConnection() const;
    // True when the statement was cancelled before it finished: the
    // driver's timeout (HYT00) or a cancelled statement (57014, which
    // servers report when a statement timeout or an interrupt ends it).
    bool TimedOut() const;

private:
    std::vector<std::string> sqlStates_;
};

}  // namespace tabvane
