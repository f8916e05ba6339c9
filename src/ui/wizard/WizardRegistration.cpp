/*
 * Builds a compile-time table that pairs each wizard window part's registration name with a
 * function registering that class, then exposes it both as a read-only span and as a registration
 * loop. Part<T>() takes the name from T::kClassName through RegisteredName and wraps
 * RegisterClass<T> in a lambda. RegisterWizardParts walks the table in its declared order. For
 * each entry it asks TConvertSessionObjectFactory to turn the short name into the qualified name,
 * then hands that name to the entry's own registration function.
 */
#include "ui/wizard/WizardRegistration.h"

#include "factory/TypeRegistry.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/WizardPartNames.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/ConvertUIPackage.h"
#include "uilogic/wizard/DestControllers.h"
#include "uilogic/wizard/DestPackages.h"
#include "uilogic/wizard/DestSetControllers.h"
#include "uilogic/wizard/DestSetPackages.h"
#include "ui/wizard/DestSetPages.h"
#include "uilogic/wizard/ExecutePackages.h"
#include "uilogic/wizard/FieldMapController.h"
#include "uilogic/wizard/FieldMapPackage.h"
#include "uilogic/wizard/ItemMapController.h"
#include "uilogic/wizard/ItemMapPackage.h"
#include "uilogic/wizard/NToNItemMapController.h"
#include "uilogic/wizard/NItemExecuteController.h"
#include "ui/wizard/OutputAllDlg.h"
#include "ui/wizard/OutputDlg.h"
#include "uilogic/wizard/PreviewController.h"
#include "ui/wizard/SetTableDlg.h"
#include "uilogic/wizard/SourceControllers.h"
#include "uilogic/wizard/SourcePackages.h"
#include "ui/wizard/SourcePages.h"
#include "uilogic/wizard/SourceSetControllers.h"
#include "uilogic/wizard/SourceSetPackages.h"
#include "ui/wizard/SourceSetPages.h"
#include "uilogic/wizard/SummaryOptionGroups.h"
#include "uilogic/wizard/SummaryPackages.h"
#include "ui/wizard/SummaryPages.h"

namespace tabvane {
namespace {

// A part is registered under its class name without the leading "T".
template <typename T>
constexpr WizardPart Part() {
    // The lambda captures nothing, so it converts to the plain function pointer that WizardPart
    // stores; a capturing lambda could not be put in that field.
    return {RegisteredName(T::kClassName), [](const std::string& qualifiedName) { RegisterClass<T>(qualifiedName); }};
}

// The order is pages, then packages, then controllers, as WizardParts promises, and registration
// follows it. A new part needs its line here and its header included above; a class left out is
// never registered.
constexpr WizardPart kParts[] = {
    // Pages.
    Part<TOpenTableDlg>(),
    Part<TOpenQueryDlg>(),
    Part<TSetTableDlg>(),
    Part<TPreviewSummaryDlg>(),
    Part<TOutputDlg>(),
    Part<TSelectSourceDBSchemaDlg>(),
    Part<TOutputAllDlg>(),
    Part<TSelectDestDBSchemaDlg>(),
    Part<TSimpleSummaryDlg>(),
    // Packages.
    Part<TConvertUIPackage>(),
    Part<TPartUIPackage>(),
    Part<TNullItemMapUIPackage>(),
    Part<TSourceSchemaUIPackage>(),
    Part<TSourceTableUIPackage>(),
    Part<TTableSourceUIPackage>(),
    Part<TSourceQueryUIPackage>(),
    Part<TQuerySourceUIPackage>(),
    Part<TShowDataSourceUIPackage>(),
    Part<TDestSchemaUIPackage>(),
    Part<TDestTableUIPackage>(),
    Part<TTableDestUIPackage>(),
    Part<TFieldMapUIPackage>(),
    Part<TGridPreviewUIPackage>(),
    Part<TConvertRowsSelectUIPackage>(),
    Part<TConvertMiscUIPackage>(),
    Part<TOutputUIPackage>(),
    Part<TConvertExecuteUIPackage>(),
    Part<TSourceItemsUIPackage>(),
    Part<TSchemaChoiceUIPackage>(),
    Part<TNItemSourceSetUIPackage>(),
    Part<TNItemConvertExecuteUIPackage>(),
    Part<TSchemaContainUIPackage>(),
    Part<TNItemDestSetUIPackage>(),
    Part<TItemMapUIPackage>(),
    Part<TBatchConvertUIPackage>(),
    // Controllers.
    Part<TConvertSessionViewConfiguration>(),
    Part<T1ItemSourceSetController>(),
    Part<TShowDataSourceController>(),
    Part<TTableSourceController>(),
    Part<TQuerySourceController>(),
    Part<T1ItemDestSetController>(),
    Part<TTableDestController>(),
    Part<TNullItemMapController>(),
    Part<TTableFieldMapController>(),
    Part<TGridPreviewController>(),
    Part<TNullPreviewController>(),
    Part<TConvertRowsSelectController>(),
    Part<TConvertMiscController>(),
    Part<TConvertSessionExecuteController>(),
    Part<TSchemaChoiceController>(),
    Part<TNItemSourceSetController>(),
    Part<TNItemConvertSessionExecuteController>(),
    Part<TSchemaContainController>(),
    Part<TNItemDestSetController>(),
    Part<TNToNItemMapController>(),
    Part<TTableItemMapSourceColumnController>(),
    Part<TTableItemMapDestColumnController>(),
    Part<TTableItemMapFiledsConfigColumnController>(),
    Part<TNullFieldMapController>(),
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and has exactly as
// many entries as kParts.
std::span<const WizardPart> WizardParts() { return kParts; }

void RegisterWizardParts() {
    for (const WizardPart& part : kParts) {
        // part.name is the short form, such as "OpenTableDlg". The class is registered under the
        // factory's qualified form of that name, so registration and the factory's later lookup
        // use the same string.
        part.registerClass(TConvertSessionObjectFactory::QualifiedClassName(part.name));
    }
}

}  // namespace tabvane
