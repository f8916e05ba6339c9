#pragma once

namespace tabvane {

class TDataConvertController;
class TSourceSetOptions;

// What Next checks and commits on a wizard's pages before the wizard
// leaves them. Each is false when the page must stay shown (the refusing
// view or controller has told the user why).

// The first page of the one-item shapes: the source set is checked.
bool LeaveSourcePage(TDataConvertController& sourceSet);
// The first page of the set shapes: the table choice is committed first
// (the ticked tables reach the choice, also when the check then refuses),
// then the source set is checked,
// the session's set pointed at its first item and the source set committed
// (the pages after it follow the new items).
bool LeaveSourceSetPage(TDataConvertController& choice, TDataConvertController& sourceSet,
                        TSourceSetOptions& sessionSet);
// The destination page: the destination set and the column map are
// checked, in that order, then the map is committed.
bool LeaveDestinationPage(TDataConvertController& destSet, TDataConvertController& fieldMap);
// The item-mapping page: the map is checked, then the destination set and
// the map are copied into the session (the summary lists the pairs and the
// import type as the pages show them).
bool LeaveItemMapPage(TDataConvertController& itemMap, TDataConvertController& destSet);

}  // namespace tabvane
