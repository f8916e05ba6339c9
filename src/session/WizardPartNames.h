/*
 * Gives each wizard page, package and controller a single spelling, used both by the window's
 * classes and by the factory's tables. RegisteredName turns that spelling into the key a part is
 * registered and looked up under by dropping the leading "T". The constants are inline, so all
 * files that include this header share one array per name. kAll lists all 59 names (9 pages, 26
 * packages, 24 controllers) in the order they are declared, for the check that each is registered
 * once.
 */
#pragma once

namespace tabvane::wizard_parts {

// The class names of the wizard's parts: the pages, packages and
// controllers the session object factory makes by name. The window's
// classes take their kClassName from here and the factory's tables name
// the same constants, so the two sides cannot spell a part differently.
// A part is registered, and asked for, under its class name without the
// leading "T" (RegisteredName).

// Pages.
inline constexpr char kOpenTableDlg[] = "TOpenTableDlg";
// RegisteredName(kOpenQueryDlg) gives "OpenQueryDlg": a pointer one character into this array
// rather than a copy, so it lasts as long as the array does.
inline constexpr char kOpenQueryDlg[] = "TOpenQueryDlg";
inline constexpr char kSetTableDlg[] = "TSetTableDlg";
inline constexpr char kPreviewSummaryDlg[] = "TPreviewSummaryDlg";
inline constexpr char kOutputDlg[] = "TOutputDlg";
inline constexpr char kSelectSourceDBSchemaDlg[] = "TSelectSourceDBSchemaDlg";
inline constexpr char kOutputAllDlg[] = "TOutputAllDlg";
// The source and destination schema pages have separate names, so each registers under its own
// key.
inline constexpr char kSelectDestDBSchemaDlg[] = "TSelectDestDBSchemaDlg";
inline constexpr char kSimpleSummaryDlg[] = "TSimpleSummaryDlg";

// Packages.
inline constexpr char kConvertUIPackage[] = "TConvertUIPackage";
// Registered as "PartUIPackage"; every package name ends in "UIPackage".
inline constexpr char kPartUIPackage[] = "TPartUIPackage";
inline constexpr char kNullItemMapUIPackage[] = "TNullItemMapUIPackage";
inline constexpr char kSourceSchemaUIPackage[] = "TSourceSchemaUIPackage";
inline constexpr char kSourceTableUIPackage[] = "TSourceTableUIPackage";
inline constexpr char kTableSourceUIPackage[] = "TTableSourceUIPackage";
inline constexpr char kSourceQueryUIPackage[] = "TSourceQueryUIPackage";
inline constexpr char kQuerySourceUIPackage[] = "TQuerySourceUIPackage";
inline constexpr char kShowDataSourceUIPackage[] = "TShowDataSourceUIPackage";
inline constexpr char kDestSchemaUIPackage[] = "TDestSchemaUIPackage";
inline constexpr char kDestTableUIPackage[] = "TDestTableUIPackage";
inline constexpr char kTableDestUIPackage[] = "TTableDestUIPackage";
inline constexpr char kFieldMapUIPackage[] = "TFieldMapUIPackage";
inline constexpr char kGridPreviewUIPackage[] = "TGridPreviewUIPackage";
inline constexpr char kConvertRowsSelectUIPackage[] = "TConvertRowsSelectUIPackage";
inline constexpr char kConvertMiscUIPackage[] = "TConvertMiscUIPackage";
inline constexpr char kOutputUIPackage[] = "TOutputUIPackage";
inline constexpr char kConvertExecuteUIPackage[] = "TConvertExecuteUIPackage";
inline constexpr char kSourceItemsUIPackage[] = "TSourceItemsUIPackage";
inline constexpr char kSchemaChoiceUIPackage[] = "TSchemaChoiceUIPackage";
// The N-item packages register as "NItemSourceSetUIPackage", "NItemConvertExecuteUIPackage" and
// "NItemDestSetUIPackage".
inline constexpr char kNItemSourceSetUIPackage[] = "TNItemSourceSetUIPackage";
inline constexpr char kNItemConvertExecuteUIPackage[] = "TNItemConvertExecuteUIPackage";
inline constexpr char kSchemaContainUIPackage[] = "TSchemaContainUIPackage";
inline constexpr char kNItemDestSetUIPackage[] = "TNItemDestSetUIPackage";
inline constexpr char kItemMapUIPackage[] = "TItemMapUIPackage";
inline constexpr char kBatchConvertUIPackage[] = "TBatchConvertUIPackage";

// Controllers.
inline constexpr char kConvertSessionViewConfiguration[] = "TConvertSessionViewConfiguration";
// The class name begins "T1", so the registered name is "1ItemSourceSetController" and begins with
// a digit; only the constant's own name spells it "One".
inline constexpr char kOneItemSourceSetController[] = "T1ItemSourceSetController";
inline constexpr char kShowDataSourceController[] = "TShowDataSourceController";
inline constexpr char kTableSourceController[] = "TTableSourceController";
inline constexpr char kQuerySourceController[] = "TQuerySourceController";
// Likewise registered as "1ItemDestSetController".
inline constexpr char kOneItemDestSetController[] = "T1ItemDestSetController";
inline constexpr char kTableDestController[] = "TTableDestController";
inline constexpr char kNullItemMapController[] = "TNullItemMapController";
inline constexpr char kTableFieldMapController[] = "TTableFieldMapController";
inline constexpr char kGridPreviewController[] = "TGridPreviewController";
inline constexpr char kNullPreviewController[] = "TNullPreviewController";
inline constexpr char kConvertRowsSelectController[] = "TConvertRowsSelectController";
inline constexpr char kConvertMiscController[] = "TConvertMiscController";
inline constexpr char kConvertSessionExecuteController[] = "TConvertSessionExecuteController";
inline constexpr char kSchemaChoiceController[] = "TSchemaChoiceController";
inline constexpr char kNItemSourceSetController[] = "TNItemSourceSetController";
inline constexpr char kNItemConvertSessionExecuteController[] = "TNItemConvertSessionExecuteController";
inline constexpr char kSchemaContainController[] = "TSchemaContainController";
inline constexpr char kNItemDestSetController[] = "TNItemDestSetController";
// Registered as "NToNItemMapController".
inline constexpr char kNToNItemMapController[] = "TNToNItemMapController";
inline constexpr char kTableItemMapSourceColumnController[] = "TTableItemMapSourceColumnController";
inline constexpr char kTableItemMapDestColumnController[] = "TTableItemMapDestColumnController";
// Lookups have to use this exact spelling; the registered name is
// "TableItemMapFiledsConfigColumnController".
inline constexpr char kTableItemMapFiledsConfigColumnController[] = "TTableItemMapFiledsConfigColumnController";
inline constexpr char kNullFieldMapController[] = "TNullFieldMapController";

// Every name above, for the check that each is registered once.
inline constexpr const char* kAll[] = {
    kOpenTableDlg,
    kOpenQueryDlg,
    kSetTableDlg,
    kPreviewSummaryDlg,
    kOutputDlg,
    kSelectSourceDBSchemaDlg,
    kOutputAllDlg,
    kSelectDestDBSchemaDlg,
    kSimpleSummaryDlg,
    kConvertUIPackage,
    kPartUIPackage,
    kNullItemMapUIPackage,
    kSourceSchemaUIPackage,
    kSourceTableUIPackage,
    kTableSourceUIPackage,
    kSourceQueryUIPackage,
    kQuerySourceUIPackage,
    kShowDataSourceUIPackage,
    kDestSchemaUIPackage,
    kDestTableUIPackage,
    kTableDestUIPackage,
    kFieldMapUIPackage,
    kGridPreviewUIPackage,
    kConvertRowsSelectUIPackage,
    kConvertMiscUIPackage,
    kOutputUIPackage,
    kConvertExecuteUIPackage,
    kSourceItemsUIPackage,
    kSchemaChoiceUIPackage,
    kNItemSourceSetUIPackage,
    kNItemConvertExecuteUIPackage,
    kSchemaContainUIPackage,
    kNItemDestSetUIPackage,
    kItemMapUIPackage,
    kBatchConvertUIPackage,
    kConvertSessionViewConfiguration,
    kOneItemSourceSetController,
    kShowDataSourceController,
    kTableSourceController,
    kQuerySourceController,
    kOneItemDestSetController,
    kTableDestController,
    kNullItemMapController,
    kTableFieldMapController,
    kGridPreviewController,
    kNullPreviewController,
    kConvertRowsSelectController,
    kConvertMiscController,
    kConvertSessionExecuteController,
    kSchemaChoiceController,
    kNItemSourceSetController,
    kNItemConvertSessionExecuteController,
    kSchemaContainController,
    kNItemDestSetController,
    kNToNItemMapController,
    kTableItemMapSourceColumnController,
    kTableItemMapDestColumnController,
    kTableItemMapFiledsConfigColumnController,
    kNullFieldMapController,
};

}  // namespace tabvane::wizard_parts

namespace tabvane {

// The name a part is registered and asked for under: its class name
// without the leading "T". A name without it does not compile.
consteval const char* RegisteredName(const char* className) {
    // In a consteval function a throw that is reached stops compilation, so passing a name such as
    // "OutputDlg" fails the build instead of failing at run time.
    if (className[0] != 'T') throw "a wizard part's class name begins with T";
    // Only the first character is skipped: "TTableDestController" gives "TableDestController",
    // losing a single T.
    return className + 1;
}

}  // namespace tabvane
