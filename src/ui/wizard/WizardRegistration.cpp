#include "ui/wizard/WizardRegistration.h"

#include "factory/TypeRegistry.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/WizardPartNames.h"
#include "ui/wizard/ConvertExecuteController.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/DestControllers.h"
#include "ui/wizard/DestPackages.h"
#include "ui/wizard/DestSetControllers.h"
#include "ui/wizard/DestSetPackages.h"
#include "ui/wizard/DestSetPages.h"
#include "ui/wizard/ExecutePackages.h"
#include "ui/wizard/FieldMapController.h"
#include "ui/wizard/FieldMapPackage.h"
#include "uilogic/wizard/ItemMapController.h"
#include "ui/wizard/ItemMapPackage.h"
#include "ui/wizard/NToNItemMapController.h"
#include "ui/wizard/NItemExecuteController.h"
#include "ui/wizard/OutputAllDlg.h"
#include "ui/wizard/OutputDlg.h"
#include "ui/wizard/PreviewController.h"
#include "ui/wizard/SetTableDlg.h"
#include "ui/wizard/SourceControllers.h"
#include "ui/wizard/SourcePackages.h"
#include "ui/wizard/SourcePages.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/SourceSetPackages.h"
#include "ui/wizard/SourceSetPages.h"
#include "ui/wizard/SummaryOptionGroups.h"
#include "ui/wizard/SummaryPackages.h"
#include "ui/wizard/SummaryPages.h"

namespace tabvane {
namespace {

// A part is registered under its class name without the leading "T".
template <typename T>
constexpr WizardPart Part() {
    return {RegisteredName(T::kClassName), [](const std::string& qualifiedName) { RegisterClass<T>(qualifiedName); }};
}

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

std::span<const WizardPart> WizardParts() { return kParts; }

void RegisterWizardParts() {
    for (const WizardPart& part : kParts) {
        part.registerClass(TConvertSessionObjectFactory::QualifiedClassName(part.name));
    }
}

}  // namespace tabvane
