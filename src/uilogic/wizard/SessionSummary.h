#pragma once

#include <string>

namespace tabvane {

class TConvertSession;

// What the summary page shows of a session: its description ("From :
// ...", "To : ..."); for a set of tables also the load type ("Import Type
// : " of a set into a schema, "Load Type : " of a set into one table) and
// one line per table ("  <source> -> <destination>" into a schema, "
// <source>" into one table), under "Tables (<n>):". Lines end in CR LF.
std::string SessionSummaryText(TConvertSession& session);

}  // namespace tabvane
