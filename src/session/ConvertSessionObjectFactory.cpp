/*
 * Holds the tables that tie file extensions to convert types, convert types to session-file
 * settings, and (type, role) pairs to class names, and builds sessions, executors, outputers and
 * wizard parts from them. The Add methods fill the tables before the creators look them up; a
 * missing role or an empty class name throws. NewConvertSession builds the sets and the item map
 * from a copy of the convert type, chosen by its shape: 1-to-1, N-to-1 or N-to-N. LoadSession
 * takes that type from the file, or from its extension. Most shape-driven creators throw through
 * ShapeError for an unknown shape; NewItemMapController returns null instead.
 */
#include "session/ConvertSessionObjectFactory.h"

#include "engine/Outputer.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionExecutor.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemMaps.h"
#include "session/ItemSourceSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/WizardPartNames.h"

namespace tabvane {
namespace {

// The set kind passed to N-item source sets and their parts; it is the only thing that tells
// N-to-1 from N-to-N at that level.
constexpr char kSetTypeNTo1[] = "SetTypeNTo1";
constexpr char kSetTypeNToN[] = "SetTypeNToN";

}  // namespace

// A model class of this factory's table is made with the context; any
// other name goes to the type registry (which names a class nobody
// registered).
template <typename Model>
std::unique_ptr<Model> TConvertSessionObjectFactory::NewModel(const std::string& className) {
    // The name is qualified first: "Grid" becomes "UGrid.TGrid", the form used as the key in both
    // modelClasses_ and the type registry.
    const std::string qualifiedName = QualifiedClassName(className);
    const auto found = modelClasses_.find(qualifiedName);
    if (found == modelClasses_.end()) return CreateAs<Model>(qualifiedName);
    // Models in this factory's table are built with the factory's context.
    std::unique_ptr<TDataConvertModel> model = found->second(Context());
    auto* typed = dynamic_cast<Model*>(model.get());
    // On a failed cast the throw leaves the model in its unique_ptr, so it is freed.
    if (!typed) detail::ThrowCastError(qualifiedName, Model::kClassName);
    // Ownership moves to the typed pointer only after the cast has succeeded, so the object is
    // never freed twice.
    model.release();
    return std::unique_ptr<Model>(typed);
}

TConvertSessionObjectFactory::~TConvertSessionObjectFactory() = default;

// ---- Tables ----

void TConvertSessionObjectFactory::AddConvertType(const std::string& extension, const std::string& convertType) {
    extensions_.Add(extension, convertType);
}

void TConvertSessionObjectFactory::AddSessionFileSetting(const std::string& convertType,
                                                         const TSessionFileSetting& setting) {
    // A later setting for the same convert type replaces the earlier one.
    settings_[convertType] = setting;
}

TSessionFileSetting TConvertSessionObjectFactory::FileSettingOf(const std::string& convertType) const {
    const auto found = settings_.find(convertType);
    // An unknown convert type gets a default-constructed setting instead of a throw.
    return found == settings_.end() ? TSessionFileSetting{} : found->second;
}

std::vector<std::string> TConvertSessionObjectFactory::RecentSessionFiles(const std::string& convertType) const {
    TRecentList list;
    list.SetKey(RecentListKey(FileSettingOf(convertType)));
    // A setting with no recent-list key gives an empty list rather than any list's names.
    return list.Key().empty() ? std::vector<std::string>() : list.Names();
}

std::string TConvertSessionObjectFactory::ConvertTypeOfExtension(const std::string& extension) const {
    return extensions_.Value(extension);
}

bool TConvertSessionObjectFactory::IsSessionFile(const std::string& fileName) const {
    const std::string extension = ExtractFileExt(fileName);
    // A linear scan that compares the extension exactly with each registered name.
    for (std::size_t i = 0; i < extensions_.Count(); ++i) {
        if (extensions_.Name(i) == extension) return true;
    }
    return false;
}

void TConvertSessionObjectFactory::AddSourceTypeClass(const std::string& type, const std::string& role,
                                                      const std::string& className) {
    // Class names are kept per role, and within a role per type.
    sourceRoles_[role].Set(type, className);
}

void TConvertSessionObjectFactory::AddDestTypeClass(const std::string& type, const std::string& role,
                                                    const std::string& className) {
    destRoles_[role].Set(type, className);
}

// Two failures are told apart in the message: an unknown role ("TryGetValue False"), and a role
// with no class for the type ("Result Empty"). Both name the side, the type and the role.
std::string TConvertSessionObjectFactory::TypeClass(const RoleTable& table, const std::string& type,
                                                    const std::string& role, const std::string& side) {
    const std::string where = "TConvertSessionObjectFactory.Get" + side + "TypeClass ";
    const std::string what = " Error " + side + "Type/ClassType: " + type + "/" + role;
    const auto found = table.find(role);
    if (found == table.end()) throw Error(where + "TryGetValue False" + what);
    std::string className = found->second.Value(type);
    if (className.empty()) throw Error(where + "Result Empty" + what);
    return className;
}

std::string TConvertSessionObjectFactory::GetSourceTypeClass(const std::string& type, const std::string& role) const {
    return TypeClass(sourceRoles_, type, role, "Source");
}

std::string TConvertSessionObjectFactory::GetDestTypeClass(const std::string& type, const std::string& role) const {
    return TypeClass(destRoles_, type, role, "Dest");
}

// For example, "Grid" gives "UGrid.TGrid".
std::string TConvertSessionObjectFactory::QualifiedClassName(const std::string& name) {
    return "U" + name + ".T" + name;
}

// For example, "Csv" gives "Csv_Origin".
std::string TConvertSessionObjectFactory::OriginKey(const std::string& type) { return type + "_Origin"; }

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewPart(const std::string& className,
                                                               const TSessionPartArgs& args) {
    std::unique_ptr<TObject> part = CreateObject(QualifiedClassName(className));
    // Only session parts receive the part arguments; any other object is returned as it was
    // created.
    if (auto* sessionPart = dynamic_cast<TSessionPart*>(part.get())) sessionPart->SetupPart(args);
    return part;
}

// ---- Sessions, executors, outputers ----

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewConvertSession(
    const TConvertTypeOptions& convertType) {
    // The session owns its own copy of the type, and the sets and map are built from that copy.
    std::unique_ptr<TConvertTypeOptions> type = convertType.Copy();
    auto sourceSet = NewSourceSetOptions(*type);
    auto destSet = NewDestSetOptions(*type);
    auto itemMap = NewItemMapOptions(*type);
    auto session = std::make_unique<TConvertSession>(*this, std::move(type), std::move(sourceSet),
                                                     std::move(destSet), std::move(itemMap));
    // A convert type with no registered setting applies the default setting.
    session->ApplyFileSetting(FileSettingOf(session->ConvertTypeOptions().ConvertType));
    return session;
}

std::unique_ptr<TTaskSession> TConvertSessionObjectFactory::NewSession(const TConvertTypeOptions& convertType) {
    return NewConvertSession(convertType);
}

std::unique_ptr<TTaskSession> TConvertSessionObjectFactory::LoadSession(const std::string& fileName) {
    IniDocument document(fileName);
    std::unique_ptr<TConvertTypeOptions> type = LoadConvertType(document);
    // A file without a convert type gets one from its extension; an unknown extension gives
    // whatever ConvertTypeOfExtension returns for it.
    if (!type) type = NewConvertType(ConvertTypeOfExtension(ExtractFileExt(fileName)));
    std::unique_ptr<TTaskSession> session = NewSession(*type);
    // The models are loaded only after the session of the right type exists, because its sets
    // depend on that type.
    session->LoadFromDocument(document);
    return session;
}

std::unique_ptr<TSessionExecutor> TConvertSessionObjectFactory::NewSessionExecutor(const std::string& fileName) {
    (void)fileName;
    // The file name plays no part; every executor gets the factory's context.
    return std::make_unique<TConvertSessionExecutor>(Context());
}

std::unique_ptr<TOutputer> TConvertSessionObjectFactory::NewOutputer(const std::string& fileName,
                                                                     const std::string& logFileName) {
    (void)fileName;
    auto outputer = std::make_unique<TLogConvertOutputer>();
    outputer->SetLogFile(logFileName);
    return outputer;
}

// ---- Role creators ----

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewShownSourcePart(const std::string& type,
                                                                         const std::string& role,
                                                                         const std::string& wrapper) {
    // The wrapper's registered name is passed in, so a role whose class is the wrapper can be
    // recognised.
    const std::string className = GetSourceTypeClass(type, role);
    // The sample-data wrapper makes the part it wraps itself, from the
    // "_Origin" entry of the same role.
    if (className == wrapper) return NewPart(wrapper, {OriginKey(type), "", ""});
    // For "Csv" a plain part gets {"Csv", "", ""}, while the wrapper above gets {"Csv_Origin", "",
    // ""}.
    return NewPart(className, {type, "", ""});
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceUIPackage(const std::string& type) {
    return NewShownSourcePart(type, "SourceUIPackage", RegisteredName(wizard_parts::kShowDataSourceUIPackage));
}

std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const std::string& type) {
    // Source options are models, so they go through NewModel and its table of context-built
    // classes.
    return NewModel<TSourceOptions>(GetSourceTypeClass(type, "SourceOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceController(const std::string& type) {
    return NewShownSourcePart(type, "SourceController", RegisteredName(wizard_parts::kShowDataSourceController));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceUIPackage(const std::string& type) {
    return NewPart(GetSourceTypeClass(type, "SourceSetChoiceUIPackage"), {type, "", ""});
}

std::unique_ptr<TSourceSetChoiceOptions> TConvertSessionObjectFactory::NewSourceSetChoiceOptions(
    const std::string& type) {
    return NewModel<TSourceSetChoiceOptions>(GetSourceTypeClass(type, "SourceSetChoiceOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceController(const std::string& type) {
    return NewPart(GetSourceTypeClass(type, "SourceSetChoiceController"), {type, "", ""});
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestUIPackage(const std::string& type) {
    return NewPart(GetDestTypeClass(type, "DestUIPackage"), {type, "", ""});
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const std::string& type) {
    return NewModel<TDestOptions>(GetDestTypeClass(type, "DestOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestController(const std::string& type) {
    return NewPart(GetDestTypeClass(type, "DestController"), {type, "", ""});
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainUIPackage(const std::string& type) {
    return NewPart(GetDestTypeClass(type, "DestSetContainUIPackage"), {type, "", ""});
}

std::unique_ptr<TDestSetContainOptions> TConvertSessionObjectFactory::NewDestSetContainOptions(
    const std::string& type) {
    return NewModel<TDestSetContainOptions>(GetDestTypeClass(type, "DestSetContainOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainController(const std::string& type) {
    return NewPart(GetDestTypeClass(type, "DestSetContainController"), {type, "", ""});
}

// ---- Shape-driven creators ----

void TConvertSessionObjectFactory::ShapeError(const std::string& operation, const TConvertTypeOptions& convertType) {
    // The message includes the convert type's text, so the unmatched shape can be seen.
    throw Error("TConvertSessionObjectFactory." + operation + " Error ConvertTypeOptions: " + convertType.Text());
}

std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(
    const TConvertTypeOptions& convertType) {
    const std::string itemType = ItemTypeOf(convertType.SourceType);
    // A 1-to-1 set is built from the source type itself; the N shapes use its item type and the
    // set kind.
    if (convertType.IsOneToOne()) return std::make_unique<T1ItemSourceSetOptions>(*this, convertType.SourceType);
    if (convertType.IsNToOne()) return std::make_unique<TNItemSourceSetOptions>(*this, itemType, kSetTypeNTo1);
    if (convertType.IsNToN()) return std::make_unique<TNItemSourceSetOptions>(*this, itemType, kSetTypeNToN);
    ShapeError("NewSourceSetOptions", convertType);
}

std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(
    const TConvertTypeOptions& convertType) {
    // N-to-1 writes to a single destination, so it shares the one-item destination set with
    // 1-to-1.
    if (convertType.IsOneToOne() || convertType.IsNToOne()) {
        return std::make_unique<T1ItemDestSetOptions>(*this, convertType.DestType);
    }
    if (convertType.IsNToN()) return std::make_unique<TNItemDestSetOptions>(*this, ItemTypeOf(convertType.DestType));
    ShapeError("NewDestSetOptions", convertType);
}

std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(
    const TConvertTypeOptions& convertType) {
    if (convertType.IsOneToOne()) return std::make_unique<T1To1ItemMapOptions>();
    if (convertType.IsNToOne()) return std::make_unique<TNTo1ItemMapOptions>();
    // Only the N-to-N map takes the factory and the convert type; the other maps are built without
    // arguments.
    if (convertType.IsNToN()) return std::make_unique<TNToNItemMapOptions>(*this, convertType);
    ShapeError("NewItemMapOptions", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetController(const TConvertTypeOptions& convertType) {
    const std::string itemType = ItemTypeOf(convertType.SourceType);
    if (convertType.IsOneToOne()) {
        // The one-item controller gets the source type as it is, while the N-item controller gets
        // the item type and the set kind.
        return NewPart(RegisteredName(wizard_parts::kOneItemSourceSetController), {convertType.SourceType, "", ""});
    }
    if (convertType.IsNToOne()) {
        return NewPart(RegisteredName(wizard_parts::kNItemSourceSetController), {itemType, kSetTypeNTo1, ""});
    }
    if (convertType.IsNToN()) {
        return NewPart(RegisteredName(wizard_parts::kNItemSourceSetController), {itemType, kSetTypeNToN, ""});
    }
    ShapeError("NewSourceSetController", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetController(const TConvertTypeOptions& convertType) {
    if (convertType.IsOneToOne() || convertType.IsNToOne()) {
        return NewPart(RegisteredName(wizard_parts::kOneItemDestSetController), {convertType.DestType, "", ""});
    }
    if (convertType.IsNToN()) {
        return NewPart(RegisteredName(wizard_parts::kNItemDestSetController),
                       {ItemTypeOf(convertType.DestType), "", ""});
    }
    ShapeError("NewDestSetController", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceAreaUIPackage(const TConvertTypeOptions& convertType) {
    const std::string itemType = ItemTypeOf(convertType.SourceType);
    // A 1-to-1 source area is the single source's own UI package, which can be the sample-data
    // wrapper.
    if (convertType.IsOneToOne()) return NewSourceUIPackage(convertType.SourceType);
    if (convertType.IsNToOne()) {
        return NewPart(RegisteredName(wizard_parts::kNItemSourceSetUIPackage), {itemType, kSetTypeNTo1, ""});
    }
    if (convertType.IsNToN()) {
        return NewPart(RegisteredName(wizard_parts::kNItemSourceSetUIPackage), {itemType, kSetTypeNToN, ""});
    }
    ShapeError("NewSourceAreaUIPackage", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestAreaUIPackage(const TConvertTypeOptions& convertType) {
    // One destination (1-to-1 or N-to-1) uses the destination type's own UI package.
    if (convertType.IsOneToOne() || convertType.IsNToOne()) return NewDestUIPackage(convertType.DestType);
    if (convertType.IsNToN()) {
        return NewPart(RegisteredName(wizard_parts::kNItemDestSetUIPackage),
                       {ItemTypeOf(convertType.DestType), "", ""});
    }
    ShapeError("NewDestAreaUIPackage", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewExecuteUIPackage(const TConvertTypeOptions& convertType) {
    // Execute parts get empty arguments; only the shape chooses the class.
    if (convertType.IsOneToOne()) return NewPart(RegisteredName(wizard_parts::kConvertExecuteUIPackage), {});
    if (convertType.IsNToOne() || convertType.IsNToN()) {
        return NewPart(RegisteredName(wizard_parts::kNItemConvertExecuteUIPackage), {});
    }
    ShapeError("NewExecuteUIPackage", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewExcuteController(const TConvertTypeOptions& convertType) {
    if (convertType.IsOneToOne()) return NewPart(RegisteredName(wizard_parts::kConvertSessionExecuteController), {});
    if (convertType.IsNToOne() || convertType.IsNToN()) {
        return NewPart(RegisteredName(wizard_parts::kNItemConvertSessionExecuteController), {});
    }
    ShapeError("NewExcuteController", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewItemMapUIPackage(const TConvertTypeOptions& convertType) {
    // Shapes with one destination get the null item-map UI package.
    if (convertType.IsOneToOne() || convertType.IsNToOne()) {
        return NewPart(RegisteredName(wizard_parts::kNullItemMapUIPackage), {});
    }
    if (convertType.IsNToN()) return NewPart(RegisteredName(wizard_parts::kItemMapUIPackage), {});
    ShapeError("NewItemMapUIPackage", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewItemMapController(const TConvertTypeOptions& convertType) {
    if (convertType.IsOneToOne() || convertType.IsNToOne()) {
        return NewPart(RegisteredName(wizard_parts::kNullItemMapController), {});
    }
    if (convertType.IsNToN()) {
        // The N-to-N controller receives the convert type name in the third argument.
        return NewPart(RegisteredName(wizard_parts::kNToNItemMapController), {"", "", convertType.ConvertType});
    }
    // An unmatched shape returns no controller instead of throwing.
    return nullptr;
}

// ---- Creators chosen by the destination type ----

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewPreviewUIPackage(const TConvertTypeOptions& convertType) {
    // A "Table" destination gets the grid preview; any other destination gets a plain part.
    return NewPart(convertType.DestType == "Table" ? RegisteredName(wizard_parts::kGridPreviewUIPackage)
                       : RegisteredName(wizard_parts::kPartUIPackage), {});
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewPreviewController(const TConvertTypeOptions& convertType) {
    // Previews other than "Table" get the null controller.
    return NewPart(convertType.DestType == "Table" ? RegisteredName(wizard_parts::kGridPreviewController)
                       : RegisteredName(wizard_parts::kNullPreviewController), {});
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFieldMapUIPackage(const TConvertTypeOptions& convertType) {
    // A "TableSet" destination has no field map UI, so it gets a plain part.
    return NewPart(convertType.DestType == "TableSet" ? RegisteredName(wizard_parts::kPartUIPackage)
                       : RegisteredName(wizard_parts::kFieldMapUIPackage), {});
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFieldMapController(const TConvertTypeOptions& convertType) {
    // Only "TableSet" has a field map controller here; any other destination type throws.
    if (convertType.DestType == "TableSet") return NewPart(RegisteredName(wizard_parts::kNullFieldMapController), {});
    ShapeError("NewFieldMapController", convertType);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewConvertUIPackage(const TConvertTypeOptions& convertType) {
    // N-to-N sessions get the batch convert UI; 1-to-1 and N-to-1 share the single convert UI.
    return NewPart(convertType.IsNToN() ? RegisteredName(wizard_parts::kBatchConvertUIPackage)
                       : RegisteredName(wizard_parts::kConvertUIPackage), {});
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewViewConfiguration(TConvertSession& session,
                                                                            TObject& convertUIPackage) {
    (void)convertUIPackage;
    // The view configuration is chosen by the session's convert type name alone; the UI package
    // argument is not read.
    return NewPart(RegisteredName(wizard_parts::kConvertSessionViewConfiguration),
                   {"", "", session.ConvertTypeOptions().ConvertType});
}

// ---- Dialogs ----

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDialog(const std::string& itemType,
                                                                 const std::string& dialogType) {
    // The same arguments, with the item type first, go to every dialog this method creates.
    const TSessionPartArgs args{itemType, "", ""};
    if (dialogType == "Summary") {
        // A "Table" item gets the summary with a preview; any other item type gets the simple
        // summary.
        return NewPart(itemType == "Table" ? RegisteredName(wizard_parts::kPreviewSummaryDlg)
                                           : RegisteredName(wizard_parts::kSimpleSummaryDlg),
                       args);
    }
    if (dialogType == "Convert") {
        // Set item types get the dialog that outputs all items; single items get the plain output
        // dialog.
        return NewPart(IsSetType(itemType) ? RegisteredName(wizard_parts::kOutputAllDlg)
                                           : RegisteredName(wizard_parts::kOutputDlg),
                       args);
    }
    // Any dialog type other than "Summary" or "Convert" throws, naming both the item type and the
    // dialog type.
    throw Error("Error ItemType/DlgType: " + itemType + "/" + dialogType);
}

}  // namespace tabvane
