#include "session/ZIVeDISessionObjectFactory.h"

#include "platform/Error.h"
#include "session/ItemMapColumnOptions.h"
#include "session/QuerySourceOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"

namespace tabvane {
namespace {

constexpr char kTableSet[] = "TableSet";

struct ConvertTypeRow {
    const char* convertType;
    const char* extension;
    const char* recentKey;
    const char* filter;
};

constexpr ConvertTypeRow kConvertTypes[] = {
    {"TableToTable", ".uld", "TableSessions", "Import From Table Session(*.uld)|*.uld"},
    {"QueryToTable", ".ulq", "QuerySessions", "Import From Query Session(*.ulq)|*.ulq"},
    {"TableSetToTable", ".uls", "SimilarTablesSessions", "Similar Tables To 1 Table Import Session(*.uls)|*.uls"},
    {"TableSetToTableSet", ".ula", "AllSessions", "Batch Table Import Session(*.ula)|*.ula"},
};

// Error when an item map column is asked for another type than "TableSet".
void RequireTableSet(const std::string& type, const std::string& operation, const std::string& side) {
    if (type != kTableSet) {
        throw Error("TZIVeDISessionObjectFactory." + operation + " Error " + side + "Type: " + type);
    }
}

}  // namespace

TZIVeDISessionObjectFactory::TZIVeDISessionObjectFactory() {
    InitConvertTypes();
    InitSessionFileSettings();
    InitFormClasses();
    InitClassNames();
}

void TZIVeDISessionObjectFactory::InitConvertTypes() {
    for (const ConvertTypeRow& row : kConvertTypes) AddConvertType(row.extension, row.convertType);
}

void TZIVeDISessionObjectFactory::InitSessionFileSettings() {
    for (const ConvertTypeRow& row : kConvertTypes) {
        AddSessionFileSetting(row.convertType, {row.recentKey, row.filter, std::string(row.extension + 1), "Load"});
    }
}

void TZIVeDISessionObjectFactory::InitClassNames() {
    AddModelClass<TTableSourceOptions>("TableSourceOptions");
    AddModelClass<TQuerySourceOptions>("QuerySourceOptions");
    AddModelClass<TSchemaChoiceOptions>("SchemaChoiceOptions");
    AddModelClass<TTableDestOptions>("TableDestOptions");
    AddModelClass<TSchemaContainOptions>("SchemaContainOptions");
    struct Row {
        const char* role;
        const char* type;
        const char* className;
    };
    static constexpr Row kSourceClasses[] = {
        {"SourceUIPackage", "Table_Origin", "TableSourceUIPackage"},
        {"SourceOptions", "Table_Origin", "TableSourceOptions"},
        {"SourceController", "Table_Origin", "TableSourceController"},
        {"SourceUIPackage", "Query_Origin", "QuerySourceUIPackage"},
        {"SourceOptions", "Query_Origin", "QuerySourceOptions"},
        {"SourceController", "Query_Origin", "QuerySourceController"},
        {"SourceUIPackage", "Table", "ShowDataSourceUIPackage"},
        {"SourceOptions", "Table", "TableSourceOptions"},
        {"SourceController", "Table", "ShowDataSourceController"},
        {"SourceUIPackage", "Query", "ShowDataSourceUIPackage"},
        {"SourceOptions", "Query", "QuerySourceOptions"},
        {"SourceController", "Query", "ShowDataSourceController"},
        {"SourceSetChoiceUIPackage", "Table", "SchemaChoiceUIPackage"},
        {"SourceSetChoiceOptions", "Table", "SchemaChoiceOptions"},
        {"SourceSetChoiceController", "Table", "SchemaChoiceController"},
    };
    static constexpr Row kDestClasses[] = {
        {"DestUIPackage", "Table", "TableDestUIPackage"},
        {"DestOptions", "Table", "TableDestOptions"},
        {"DestController", "Table", "TableDestController"},
        {"DestSetContainUIPackage", "Table", "SchemaContainUIPackage"},
        {"DestSetContainOptions", "Table", "SchemaContainOptions"},
        {"DestSetContainController", "Table", "SchemaContainController"},
    };
    for (const Row& row : kSourceClasses) AddSourceTypeClass(row.type, row.role, row.className);
    for (const Row& row : kDestClasses) AddDestTypeClass(row.type, row.role, row.className);
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewFieldMapController(const TConvertTypeOptions& convertType) {
    if (convertType.DestType == "Table") return NewPart("TableFieldMapController", {});
    return TConvertSessionObjectFactory::NewFieldMapController(convertType);
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewDialog(const std::string& itemType,
                                                                const std::string& dialogType) {
    struct Row {
        const char* dialogType;
        const char* itemType;
        const char* dialog;
    };
    static constexpr Row kDialogs[] = {
        {"Source", "Table", "OpenTableDlg"},
        {"Source", "Query", "OpenQueryDlg"},
        {"SourceSet", "TableSet", "SelectSourceDBSchemaDlg"},
        {"Dest", "Table", "SetTableDlg"},
        {"DestSet", "TableSet", "SelectDestDBSchemaDlg"},
    };
    for (const Row& row : kDialogs) {
        if (dialogType == row.dialogType && itemType == row.itemType) return NewPart(row.dialog, {itemType, "", ""});
    }
    return TConvertSessionObjectFactory::NewDialog(itemType, dialogType);
}

std::unique_ptr<TItemMapSourceColumnOptions> TZIVeDISessionObjectFactory::NewItemMapSourceColumnOptions(
    const std::string& type) {
    RequireTableSet(type, "NewItemMapSourceColumnOptions", "Source");
    return std::make_unique<TTableItemMapSourceColumnOptions>();
}

std::unique_ptr<TItemMapDestColumnOptions> TZIVeDISessionObjectFactory::NewItemMapDestColumnOptions(
    const std::string& type) {
    RequireTableSet(type, "NewItemMapDestColumnOptions", "Dest");
    return std::make_unique<TTableItemMapDestColumnOptions>(Context());
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewItemMapSourceColumnController(const std::string& type) {
    RequireTableSet(type, "NewItemMapSourceColumnController", "Source");
    return NewPart("TableItemMapSourceColumnController", {type, "", ""});
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewItemMapDestColumnController(const std::string& type) {
    RequireTableSet(type, "NewItemMapDestColumnController", "Dest");
    return NewPart("TableItemMapDestColumnController", {type, "", ""});
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewItemMapFiledsConfigColumnController(
    const std::string& type) {
    RequireTableSet(type, "NewItemMapFiledsConfigColumnController", "Dest");
    return NewPart("TableItemMapFiledsConfigColumnController", {type, "", ""});
}

}  // namespace tabvane
