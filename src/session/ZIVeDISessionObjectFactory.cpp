/*
 * Registers this product's convert types, session file settings and source and destination class
 * names with the inherited session object factory, and creates the product's wizard parts on
 * request. The constructor fills the inherited tables through the Init steps. It turns each row of
 * kConvertTypes into an extension mapping and a file setting. It then keys each class name by item
 * type and role. NewFieldMapController and NewDialog handle the product's own cases and hand every
 * other request to TConvertSessionObjectFactory. The item map column methods accept only
 * "TableSet" and throw on any other type.
 */
#include "session/ZIVeDISessionObjectFactory.h"

#include "platform/Error.h"
#include "session/ItemMapColumnOptions.h"
#include "session/QuerySourceOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "session/WizardPartNames.h"

namespace tabvane {
namespace {

// The only item type accepted by the item map column methods.
constexpr char kTableSet[] = "TableSet";

// One row per convert type, so the extension, recent-files key and file filter of a convert type
// stay together in both tables built from it.
struct ConvertTypeRow {
    const char* convertType;
    const char* extension;
    const char* recentKey;
    const char* filter;
};

// Both InitConvertTypes and InitSessionFileSettings read this table, so a new convert type must be
// added here as one row.
constexpr ConvertTypeRow kConvertTypes[] = {
    {"TableToTable", ".uld", "TableSessions", "Import From Table Session(*.uld)|*.uld"},
    {"QueryToTable", ".ulq", "QuerySessions", "Import From Query Session(*.ulq)|*.ulq"},
    {"TableSetToTable", ".uls", "SimilarTablesSessions", "Similar Tables To 1 Table Import Session(*.uls)|*.uls"},
    {"TableSetToTableSet", ".ula", "AllSessions", "Batch Table Import Session(*.ula)|*.ula"},
};

// Error when an item map column is asked for another type than "TableSet".
void RequireTableSet(const std::string& type, const std::string& operation, const std::string& side) {
    if (type != kTableSet) {
        // For example, type "Table" with operation "NewItemMapSourceColumnOptions" and side
        // "Source" gives "TZIVeDISessionObjectFactory.NewItemMapSourceColumnOptions Error
        // SourceType: Table".
        throw Error("TZIVeDISessionObjectFactory." + operation + " Error " + side + "Type: " + type);
    }
}

}  // namespace

TZIVeDISessionObjectFactory::TZIVeDISessionObjectFactory() {
    // These virtual calls run inside this class's constructor, so C++ dispatches them to this
    // class's overrides and not to any further-derived class.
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
        // The extension + 1 skips the leading dot, so ".uld" is stored as "uld"; the other fields
        // are taken from the row unchanged.
        AddSessionFileSetting(row.convertType, {row.recentKey, row.filter, std::string(row.extension + 1), "Load"});
    }
}

void TZIVeDISessionObjectFactory::InitClassNames() {
    AddModelClass<TTableSourceOptions>();
    AddModelClass<TQuerySourceOptions>();
    AddModelClass<TSchemaChoiceOptions>();
    AddModelClass<TTableDestOptions>();
    AddModelClass<TSchemaContainOptions>();
    // Each row gives a role, the item type it serves and the class name for that pair.
    struct Row {
        const char* role;
        const char* type;
        const char* className;
    };
    // "Table" and "Query" share the show-data UI package and controller and differ only in their
    // options class, whereas the "_Origin" types each have their own package and controller.
    static constexpr Row kSourceClasses[] = {
        {"SourceUIPackage", "Table_Origin", RegisteredName(wizard_parts::kTableSourceUIPackage)},
        {"SourceOptions", "Table_Origin", RegisteredName(TTableSourceOptions::kClassName)},
        {"SourceController", "Table_Origin", RegisteredName(wizard_parts::kTableSourceController)},
        {"SourceUIPackage", "Query_Origin", RegisteredName(wizard_parts::kQuerySourceUIPackage)},
        {"SourceOptions", "Query_Origin", RegisteredName(TQuerySourceOptions::kClassName)},
        {"SourceController", "Query_Origin", RegisteredName(wizard_parts::kQuerySourceController)},
        {"SourceUIPackage", "Table", RegisteredName(wizard_parts::kShowDataSourceUIPackage)},
        {"SourceOptions", "Table", RegisteredName(TTableSourceOptions::kClassName)},
        {"SourceController", "Table", RegisteredName(wizard_parts::kShowDataSourceController)},
        {"SourceUIPackage", "Query", RegisteredName(wizard_parts::kShowDataSourceUIPackage)},
        {"SourceOptions", "Query", RegisteredName(TQuerySourceOptions::kClassName)},
        {"SourceController", "Query", RegisteredName(wizard_parts::kShowDataSourceController)},
        {"SourceSetChoiceUIPackage", "Table", RegisteredName(wizard_parts::kSchemaChoiceUIPackage)},
        {"SourceSetChoiceOptions", "Table", RegisteredName(TSchemaChoiceOptions::kClassName)},
        {"SourceSetChoiceController", "Table", RegisteredName(wizard_parts::kSchemaChoiceController)},
    };
    static constexpr Row kDestClasses[] = {
        {"DestUIPackage", "Table", RegisteredName(wizard_parts::kTableDestUIPackage)},
        {"DestOptions", "Table", RegisteredName(TTableDestOptions::kClassName)},
        {"DestController", "Table", RegisteredName(wizard_parts::kTableDestController)},
        {"DestSetContainUIPackage", "Table", RegisteredName(wizard_parts::kSchemaContainUIPackage)},
        {"DestSetContainOptions", "Table", RegisteredName(TSchemaContainOptions::kClassName)},
        {"DestSetContainController", "Table", RegisteredName(wizard_parts::kSchemaContainController)},
    };
    // The row lists role before type, but the Add methods take type first, so the arguments are
    // passed in swapped order.
    for (const Row& row : kSourceClasses) AddSourceTypeClass(row.type, row.role, row.className);
    for (const Row& row : kDestClasses) AddDestTypeClass(row.type, row.role, row.className);
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewFieldMapController(const TConvertTypeOptions& convertType) {
    // Only a "Table" destination gets the product's field map controller, which is created with no
    // arguments; every other destination type falls through to the base factory.
    if (convertType.DestType == "Table") return NewPart(RegisteredName(wizard_parts::kTableFieldMapController), {});
    return TConvertSessionObjectFactory::NewFieldMapController(convertType);
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewDialog(const std::string& itemType,
                                                                const std::string& dialogType) {
    struct Row {
        const char* dialogType;
        const char* itemType;
        const char* dialog;
    };
    // A row matches only when both the dialog type and the item type are equal, and the first
    // matching row wins; the dialog is created with the item type as its first argument.
    static constexpr Row kDialogs[] = {
        {"Source", "Table", RegisteredName(wizard_parts::kOpenTableDlg)},
        {"Source", "Query", RegisteredName(wizard_parts::kOpenQueryDlg)},
        {"SourceSet", "TableSet", RegisteredName(wizard_parts::kSelectSourceDBSchemaDlg)},
        {"Dest", "Table", RegisteredName(wizard_parts::kSetTableDlg)},
        {"DestSet", "TableSet", RegisteredName(wizard_parts::kSelectDestDBSchemaDlg)},
    };
    for (const Row& row : kDialogs) {
        if (dialogType == row.dialogType && itemType == row.itemType) return NewPart(row.dialog, {itemType, "", ""});
    }
    // Pairs that no row matches, such as item type "TableSet" with dialog type "Source", are left
    // to the generic factory.
    return TConvertSessionObjectFactory::NewDialog(itemType, dialogType);
}

std::unique_ptr<TItemMapSourceColumnOptions> TZIVeDISessionObjectFactory::NewItemMapSourceColumnOptions(
    const std::string& type) {
    RequireTableSet(type, "NewItemMapSourceColumnOptions", "Source");
    // Source column options are built without arguments, while dest column options also receive
    // Context().
    return std::make_unique<TTableItemMapSourceColumnOptions>();
}

std::unique_ptr<TItemMapDestColumnOptions> TZIVeDISessionObjectFactory::NewItemMapDestColumnOptions(
    const std::string& type) {
    RequireTableSet(type, "NewItemMapDestColumnOptions", "Dest");
    return std::make_unique<TTableItemMapDestColumnOptions>(Context());
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewItemMapSourceColumnController(const std::string& type) {
    RequireTableSet(type, "NewItemMapSourceColumnController", "Source");
    // Once the check has passed, type is always "TableSet", so that is what the controller
    // receives as its first argument.
    return NewPart(RegisteredName(wizard_parts::kTableItemMapSourceColumnController), {type, "", ""});
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewItemMapDestColumnController(const std::string& type) {
    RequireTableSet(type, "NewItemMapDestColumnController", "Dest");
    return NewPart(RegisteredName(wizard_parts::kTableItemMapDestColumnController), {type, "", ""});
}

std::unique_ptr<TObject> TZIVeDISessionObjectFactory::NewItemMapFiledsConfigColumnController(
    const std::string& type) {
    // The fields-config column is checked as a destination, so its error reads "DestType: ".
    RequireTableSet(type, "NewItemMapFiledsConfigColumnController", "Dest");
    return NewPart(RegisteredName(wizard_parts::kTableItemMapFiledsConfigColumnController), {type, "", ""});
}

}  // namespace tabvane
