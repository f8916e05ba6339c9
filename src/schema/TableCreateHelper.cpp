/*
 * Fills FieldTypes with each source column's destination type, using the generic type map set to
 * the destination database, and logs the source types and the result at debug level.
 */
#include "schema/TableCreateHelper.h"

#include "log/Logger.h"

namespace tabvane {
namespace {

std::string ListText(const NameValueList& list) {
    std::string text;
    // Each entry line ends in CR LF, so the logged text has one name = type pair per line.
    for (const std::string& line : list.ToLines()) text += line + "\r\n";
    return text;
}

}  // namespace

void TTableCreateHelper::MapFieldTypes(const std::vector<ColumnInfo>& columns, const std::string& destDBType) {
    typeMap_.SetDBType(destDBType);
    NameValueList fieldTypes;
    for (const ColumnInfo& column : columns) fieldTypes.Add(column.name, FieldTypeName(column.type));
    GetGlobalLogger().Debug("Source DB Type: Query");
    GetGlobalLogger().Debug(ListText(fieldTypes));
    // Cleared first, so each call leaves only this call's columns.
    FieldTypes.Clear();
    for (const ColumnInfo& column : columns) FieldTypes.Add(column.name, typeMap_.ConvertColumn(column));
    GetGlobalLogger().Debug("Dest DB Type: " + destDBType);
    GetGlobalLogger().Debug(ListText(FieldTypes));
}

}  // namespace tabvane
