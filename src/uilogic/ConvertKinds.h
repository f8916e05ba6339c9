#pragma once

#include <string>
#include <vector>

namespace tabvane {

// One of the four conversion kinds as the main window and the start
// dialog offer it: its wizard command, its session-file command and the
// file dialog that chooses a saved session of it.
struct ConvertKind {
    std::string convertType;     // "TableToTable"
    std::string wizardCaption;   // "Table To Table"
    std::string sessionCaption;  // "Table To Table Session"
    std::string startLink;       // the start dialog's link: "Import From Table"
    std::string sessionFilter;   // "Import Table Session File (*.uld)|*.uld"
    std::string sessionExt;      // "uld"
};

// Table To Table, Query To Table, Tables To Tables, Similar Tables To 1
// Table, in the order of the menus.
const std::vector<ConvertKind>& ConvertKinds();
// The kind of a convert type; Error for an unknown one.
const ConvertKind& ConvertKindOf(const std::string& convertType);

}  // namespace tabvane
