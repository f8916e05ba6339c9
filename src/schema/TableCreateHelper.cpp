#include "schema/TableCreateHelper.h"

#include "log/Logger.h"

namespace tabvane {
namespace {

std::string ListText(const NameValueList& list) {
    std::string text;
    for (const std::string& line : list.ToLines()) text += line + "\r\n";
    return text;
}

}  // namespace

void TTableCreateHelper::MapFieldTypes(const NameValueList& fieldTypes, const std::string& destDBType) {
    typeMap_.SetDBType(destDBType);
    GetGlobalLogger().Debug("Source DB Type: Query");
    GetGlobalLogger().Debug(ListText(fieldTypes));
    FieldTypes.Clear();
    for (std::size_t i = 0; i < fieldTypes.Count(); ++i) {
        FieldTypes.Add(fieldTypes.Name(i), typeMap_.ConvertFieldType(fieldTypes.ValueAt(i)));
    }
    GetGlobalLogger().Debug("Dest DB Type: " + destDBType);
    GetGlobalLogger().Debug(ListText(FieldTypes));
}

}  // namespace tabvane
