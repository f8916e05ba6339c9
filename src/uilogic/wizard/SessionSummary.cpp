/*
 * Composes the summary page's text from a session. A schema item map gives the import type and the
 * selected source-to-destination pairs. A source set gives the load type and the chosen source
 * names. Any other session gives its description alone.
 */
#include "uilogic/wizard/SessionSummary.h"

#include "session/ConvertSession.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemSourceSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"

#include <vector>

namespace tabvane {
namespace {

// Lines end in CR LF, the line end of the summary's text control.
const char kLineEnd[] = "\r\n";

// Heads the list with its count, then puts each entry on its own line indented by two spaces; an
// empty list gives just "Tables (0):".
std::string TablesText(const std::vector<std::string>& lines) {
    std::string text = "Tables (" + std::to_string(lines.size()) + "):";
    for (const std::string& line : lines) text += kLineEnd + ("  " + line);
    return text;
}

}  // namespace

std::string SessionSummaryText(TConvertSession& session) {
    std::string text = session.GetDescription();
    // The schema map case is tried first; a session that has it never reaches the source-set case.
    if (auto* map = dynamic_cast<TNToNItemMapOptions*>(&session.ItemMap())) {
        if (auto* set = dynamic_cast<TNItemDestSetOptions*>(&session.DestSet())) {
            // The import type is shown only when the destination set holds a schema container.
            if (auto* schema = dynamic_cast<TSchemaContainOptions*>(&set->Container())) {
                text += kLineEnd + ("Import Type : " + schema->BatchOptions().LoadType);
            }
        }
        std::vector<std::string> lines;
        for (const TItemMapItem& item : map->Items) {
            // Only selected items are listed and counted; for example, 3 of 5 selected gives
            // "Tables (3):".
            if (item.Selected) lines.push_back(item.SourceName + " -> " + item.DestName);
        }
        return text + kLineEnd + TablesText(lines);
    }
    if (auto* set = dynamic_cast<TNItemSourceSetOptions*>(&session.SourceSet())) {
        if (auto* dest = dynamic_cast<TTableDestOptions*>(&session.DestSet().Dest())) {
            // The load type is shown only when the destination set's destination is a table.
            text += kLineEnd + ("Load Type : " + dest->LoadTypeName());
        }
        return text + kLineEnd + TablesText(set->Choice().ChosenItems());
    }
    return text;
}

}  // namespace tabvane
