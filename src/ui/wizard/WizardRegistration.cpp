#include "ui/wizard/WizardRegistration.h"

#include "factory/TypeRegistry.h"
#include "session/ConvertSessionObjectFactory.h"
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
#include "ui/wizard/ItemMapController.h"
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

template <typename T>
void Register(const char* name) {
    RegisterClass<T>(TConvertSessionObjectFactory::QualifiedClassName(name));
}

}  // namespace

void RegisterWizardParts() {
    // Pages.
    Register<TOpenTableDlg>("OpenTableDlg");
    Register<TOpenQueryDlg>("OpenQueryDlg");
    Register<TSetTableDlg>("SetTableDlg");
    Register<TPreviewSummaryDlg>("PreviewSummaryDlg");
    Register<TOutputDlg>("OutputDlg");
    Register<TSelectSourceDBSchemaDlg>("SelectSourceDBSchemaDlg");
    Register<TOutputAllDlg>("OutputAllDlg");
    Register<TSelectDestDBSchemaDlg>("SelectDestDBSchemaDlg");
    Register<TSimpleSummaryDlg>("SimpleSummaryDlg");
    // Packages.
    Register<TConvertUIPackage>("ConvertUIPackage");
    Register<TPartUIPackage>("PartUIPackage");
    Register<TNullItemMapUIPackage>("NullItemMapUIPackage");
    Register<TSourceSchemaUIPackage>("SourceSchemaUIPackage");
    Register<TSourceTableUIPackage>("SourceTableUIPackage");
    Register<TTableSourceUIPackage>("TableSourceUIPackage");
    Register<TSourceQueryUIPackage>("SourceQueryUIPackage");
    Register<TQuerySourceUIPackage>("QuerySourceUIPackage");
    Register<TShowDataSourceUIPackage>("ShowDataSourceUIPackage");
    Register<TDestSchemaUIPackage>("DestSchemaUIPackage");
    Register<TDestTableUIPackage>("DestTableUIPackage");
    Register<TTableDestUIPackage>("TableDestUIPackage");
    Register<TFieldMapUIPackage>("FieldMapUIPackage");
    Register<TGridPreviewUIPackage>("GridPreviewUIPackage");
    Register<TConvertRowsSelectUIPackage>("ConvertRowsSelectUIPackage");
    Register<TConvertMiscUIPackage>("ConvertMiscUIPackage");
    Register<TOutputUIPackage>("OutputUIPackage");
    Register<TConvertExecuteUIPackage>("ConvertExecuteUIPackage");
    Register<TSourceItemsUIPackage>("SourceItemsUIPackage");
    Register<TSchemaChoiceUIPackage>("SchemaChoiceUIPackage");
    Register<TNItemSourceSetUIPackage>("NItemSourceSetUIPackage");
    Register<TNItemConvertExecuteUIPackage>("NItemConvertExecuteUIPackage");
    Register<TSchemaContainUIPackage>("SchemaContainUIPackage");
    Register<TNItemDestSetUIPackage>("NItemDestSetUIPackage");
    Register<TItemMapUIPackage>("ItemMapUIPackage");
    Register<TBatchConvertUIPackage>("BatchConvertUIPackage");
    // Controllers.
    Register<TConvertSessionViewConfiguration>("ConvertSessionViewConfiguration");
    Register<T1ItemSourceSetController>("1ItemSourceSetController");
    Register<TShowDataSourceController>("ShowDataSourceController");
    Register<TTableSourceController>("TableSourceController");
    Register<TQuerySourceController>("QuerySourceController");
    Register<T1ItemDestSetController>("1ItemDestSetController");
    Register<TTableDestController>("TableDestController");
    Register<TNullItemMapController>("NullItemMapController");
    Register<TTableFieldMapController>("TableFieldMapController");
    Register<TGridPreviewController>("GridPreviewController");
    Register<TNullPreviewController>("NullPreviewController");
    Register<TConvertRowsSelectController>("ConvertRowsSelectController");
    Register<TConvertMiscController>("ConvertMiscController");
    Register<TConvertSessionExecuteController>("ConvertSessionExecuteController");
    Register<TSchemaChoiceController>("SchemaChoiceController");
    Register<TNItemSourceSetController>("NItemSourceSetController");
    Register<TNItemConvertSessionExecuteController>("NItemConvertSessionExecuteController");
    Register<TSchemaContainController>("SchemaContainController");
    Register<TNItemDestSetController>("NItemDestSetController");
    Register<TNToNItemMapController>("NToNItemMapController");
    Register<TTableItemMapSourceColumnController>("TableItemMapSourceColumnController");
    Register<TTableItemMapDestColumnController>("TableItemMapDestColumnController");
    Register<TTableItemMapFiledsConfigColumnController>("TableItemMapFiledsConfigColumnController");
    Register<TNullFieldMapController>("NullFieldMapController");
}

}  // namespace tabvane
