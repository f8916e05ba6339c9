#pragma once

#include "session/ConvertSession.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemMapColumnOptions.h"
#include "session/ItemSourceSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"

#include <map>
#include <string>
#include <vector>

namespace tabvane::test {

// What a session of a set convert type reads: the tables of one schema.
inline void ChooseSourceTables(TConvertSession& session, const std::string& schema,
                               const std::vector<std::string>& tables) {
    auto& choice = dynamic_cast<TSchemaChoiceOptions&>(
        dynamic_cast<TNItemSourceSetOptions&>(session.SourceSet()).Choice());
    choice.SchemaOptions().Schema = schema;
    choice.Items() = tables;
}

// Where a Tables To Tables session loads: tables of one schema, with a
// load type ("Append", ...).
inline void LoadIntoSchema(TConvertSession& session, const std::string& schema, const std::string& loadType) {
    auto& container = dynamic_cast<TSchemaContainOptions&>(
        dynamic_cast<TNItemDestSetOptions&>(session.DestSet()).Container());
    container.DestSchemaOptions().Schema = schema;
    container.BatchOptions().LoadType = loadType;
}

// A Tables To Tables session's items: each table into the table destOf
// names (its own name when none), its ID and Name into ID and NAME; the
// table named unmapped has no field map, so it fails when it is selected.
inline void MapEachTable(TConvertSession& session, const std::vector<std::string>& tables,
                         const std::string& unmapped = {}, const std::map<std::string, std::string>& destOf = {}) {
    auto& map = dynamic_cast<TNToNItemMapOptions&>(session.ItemMap());
    map.Items.clear();
    auto& fieldsMaps = dynamic_cast<TTableItemMapDestColumnOptions&>(map.DestColumns()).FieldsMaps;
    for (const std::string& table : tables) {
        const auto dest = destOf.find(table);
        map.Items.push_back({true, table, dest == destOf.end() ? table : dest->second});
        if (table != unmapped) fieldsMaps.Add(table, "-1;ID;ID;;0|-1;Name;NAME;;0");
    }
}

}  // namespace tabvane::test
