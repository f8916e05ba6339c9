#include "schema/GenericFieldTypeMap.h"

#include "factory/AppSettings.h"
#include "platform/Text.h"
#include "schema/DatabaseKey.h"
#include "schema/DatabaseTypeRows.h"

namespace tabvane {

const NameValueList* TGenericFieldTypeMap::Table(const std::string& key) {
    const DatabaseTypeRows* rows = DatabaseTypeRowsOf(key);
    return rows ? &rows->fromFieldType : nullptr;
}

void TGenericFieldTypeMap::SetDBType(const std::string& dbTypeName) {
    dbType_ = dbTypeName;
    if (const NameValueList* table = Table(DatabaseKeyOf(dbTypeName))) table_ = table;
}

std::string TGenericFieldTypeMap::ConvertFieldType(const std::string& fieldTypeName) const {
    if (!table_) return {};
    const std::string name = ReplaceAll(LowerCase(fieldTypeName), "ft", "");
    const std::string& configured = CurrentAppSettings().defaultFieldType;
    if (name == "string" && !configured.empty()) return configured;
    return table_->Has(name) ? table_->Value(name) : table_->Value("unknown");
}

}  // namespace tabvane
