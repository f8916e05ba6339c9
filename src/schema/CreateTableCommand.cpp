/*
 * Drives the create-table dialog. ShowForTableInfo passes a source-modelled definition straight
 * through. ShowForFieldTypes first fills fields_ from the helper, then hands the dialog the
 * creator-cleaned table name and that list.
 */
#include "schema/CreateTableCommand.h"

#include "schema/CreateTableDialog.h"
#include "schema/SchemaText.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreator.h"

namespace tabvane {

TCreateTableCommand::TCreateTableCommand(TTableCreateHelper& helper, TTableCreator& creator,
                                         TCreateTableDialog& dialog)
    : helper_(helper), creator_(creator), dialog_(dialog) {}

bool TCreateTableCommand::ShowForTableInfo(const TTableInfo& definition) {
    return dialog_.EditTableInfo(creator_, definition);
}

bool TCreateTableCommand::ShowForFieldTypes() {
    // With no gathered field types, the columns come from the helper's source field names.
    if (helper_.FieldTypes.Empty()) {
        FillFieldsFromSourceNames();
    } else {
        fields_ = helper_.FieldTypes;
    }
    return dialog_.EditFields(creator_, creator_.ConvertTableName(helper_.TableName), fields_);
}

std::string TCreateTableCommand::GetTableName() const { return dialog_.GetTableName(); }

void TCreateTableCommand::FillFieldsFromSourceNames() {
    fields_.Clear();
    for (std::size_t i = 0; i < helper_.SourceFieldNames.size(); ++i) {
        std::string name = helper_.SourceFieldNames[i];
        // The position counts from 0, so an empty third name becomes "Field_2".
        if (name.empty()) name = "Field_" + std::to_string(i);
        const auto taken = [this](const std::string& candidate) { return fields_.Has(candidate); };
        // Checked against entries already added, so a repeated source name gets a numbered
        // variant.
        if (taken(name)) name = NumberedName(name, taken);
        fields_.Add(name, creator_.DefaultFieldType());
    }
}

}  // namespace tabvane
