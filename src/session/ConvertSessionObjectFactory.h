#pragma once

#include "log/NameValueList.h"
#include "session/ConvertType.h"
#include "session/SessionObjectFactory.h"
#include "session/SessionPart.h"
#include "session/TaskSession.h"
#include "session/WizardPartNames.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tabvane {

class TConvertSession;
class TSourceOptions;
class TSourceSetOptions;
class TSourceSetChoiceOptions;
class TDestOptions;
class TDestSetOptions;
class TDestSetContainOptions;
class TItemMapOptions;
class TItemMapSourceColumnOptions;
class TItemMapDestColumnOptions;

// The generic session object factory: builds every model, controller, UI
// package and wizard dialog of a session from its convert type. A product
// completes it by filling its tables (the Init operations, called by the
// product's constructor):
//   1. the extensions of session files and their convert types;
//   2. the file settings of each convert type;
//   3. the form classes (a hook only: this product has none and nothing
//      reads them);
//   4./5. the source and destination role tables: role → (type key →
//      class name), the class name without its "T" ("TableSourceOptions").
// Classes are created by name through the type registry
// (QualifiedClassName); a name nobody registered fails with the
// registry's "Can not find class type: ..." error. Window parts are
// returned as TObject; those deriving from TSessionPart receive their
// type key, set type and convert type. Everything created belongs to the
// caller.
class TConvertSessionObjectFactory : public TSessionObjectFactory {
public:
    ~TConvertSessionObjectFactory() override;

    // True when the file name ends in a known extension (exact letter case).
    bool IsSessionFile(const std::string& fileName) const override;
    // The convert type written in the file, else the one of its extension;
    // a session of that type then loads the file.
    std::unique_ptr<TTaskSession> LoadSession(const std::string& fileName) override;
    std::unique_ptr<TSessionExecutor> NewSessionExecutor(const std::string& fileName) override;
    // A log outputer writing to the log file.
    std::unique_ptr<TOutputer> NewOutputer(const std::string& fileName, const std::string& logFileName) override;
    std::unique_ptr<TTaskSession> NewSession(const TConvertTypeOptions& convertType) override;
    std::string ConvertTypeOfExtension(const std::string& extension) const override;
    // The list under the file setting's recent key (RecentListKey).
    std::vector<std::string> RecentSessionFiles(const std::string& convertType) const override;
    // A conversion session of a copy of the convert type, with the file
    // setting of its ConvertType (four empty texts for an unknown one).
    std::unique_ptr<TConvertSession> NewConvertSession(const TConvertTypeOptions& convertType);
    // The file setting of a convert type; four empty texts when unknown.
    TSessionFileSetting FileSettingOf(const std::string& convertType) const;

    // Name tables.
    std::string GetSourceTypeClass(const std::string& type, const std::string& role) const;
    std::string GetDestTypeClass(const std::string& type, const std::string& role) const;
    void AddSourceTypeClass(const std::string& type, const std::string& role, const std::string& className);
    void AddDestTypeClass(const std::string& type, const std::string& role, const std::string& className);
    // "U" + name + ".T" + name.
    static std::string QualifiedClassName(const std::string& name);
    // A model class made with the factory's context, found by its class
    // name without the "T" like the classes of the type registry.
    template <typename T>
    void AddModelClass() {
        modelClasses_[QualifiedClassName(RegisteredName(T::kClassName))] = [](const TSessionContext& context) {
            return std::unique_ptr<TDataConvertModel>(new T(context));
        };
    }
    // type + "_Origin".
    static std::string OriginKey(const std::string& type);

    // Role creators: the class of the role for the type key.
    std::unique_ptr<TObject> NewSourceUIPackage(const std::string& type);
    std::unique_ptr<TSourceOptions> NewSourceOptions(const std::string& type);
    std::unique_ptr<TObject> NewSourceController(const std::string& type);
    std::unique_ptr<TObject> NewSourceSetChoiceUIPackage(const std::string& type);
    std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const std::string& type);
    std::unique_ptr<TObject> NewSourceSetChoiceController(const std::string& type);
    std::unique_ptr<TObject> NewDestUIPackage(const std::string& type);
    std::unique_ptr<TDestOptions> NewDestOptions(const std::string& type);
    std::unique_ptr<TObject> NewDestController(const std::string& type);
    std::unique_ptr<TObject> NewDestSetContainUIPackage(const std::string& type);
    std::unique_ptr<TDestSetContainOptions> NewDestSetContainOptions(const std::string& type);
    std::unique_ptr<TObject> NewDestSetContainController(const std::string& type);

    // Creators chosen by the shape of the convert type (one to one, N to
    // one, N to N); Error "TConvertSessionObjectFactory.<operation> Error
    // ConvertTypeOptions: <text form>" for a convert type without a shape.
    std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions& convertType);
    std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions& convertType);
    std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewSourceSetController(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewDestSetController(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewSourceAreaUIPackage(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewDestAreaUIPackage(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewExecuteUIPackage(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewExcuteController(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewItemMapUIPackage(const TConvertTypeOptions& convertType);
    // None for a convert type without a shape.
    std::unique_ptr<TObject> NewItemMapController(const TConvertTypeOptions& convertType);

    // Creators chosen by the destination type.
    std::unique_ptr<TObject> NewPreviewUIPackage(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewPreviewController(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewFieldMapUIPackage(const TConvertTypeOptions& convertType);
    virtual std::unique_ptr<TObject> NewFieldMapController(const TConvertTypeOptions& convertType);
    std::unique_ptr<TObject> NewConvertUIPackage(const TConvertTypeOptions& convertType);
    // The view configuration of a wizard: a TConvertSessionViewConfiguration
    // (its window part is given the session's convert type).
    std::unique_ptr<TObject> NewViewConfiguration(TConvertSession& session, TObject& convertUIPackage);

    // The wizard dialog of an item type; the generic answers here, Error
    // "Error ItemType/DlgType: <item>/<dialog>" when there is none.
    virtual std::unique_ptr<TObject> NewDialog(const std::string& itemType, const std::string& dialogType);
    virtual std::unique_ptr<TItemMapSourceColumnOptions> NewItemMapSourceColumnOptions(const std::string& type) = 0;
    virtual std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const std::string& type) = 0;
    virtual std::unique_ptr<TObject> NewItemMapSourceColumnController(const std::string& type) = 0;
    virtual std::unique_ptr<TObject> NewItemMapDestColumnController(const std::string& type) = 0;
    virtual std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const std::string& type) = 0;
    // Whether the field mapping page shows its "NULLIF" column.
    virtual bool SupportsNullIf() const { return true; }

protected:
    virtual void InitConvertTypes() = 0;
    virtual void InitSessionFileSettings() = 0;
    virtual void InitFormClasses() = 0;
    virtual void InitClassNames() = 0;

    void AddConvertType(const std::string& extension, const std::string& convertType);
    void AddSessionFileSetting(const std::string& convertType, const TSessionFileSetting& setting);
    // The window part of a class name made by name, given its arguments.
    static std::unique_ptr<TObject> NewPart(const std::string& className, const TSessionPartArgs& args);

private:
    using RoleTable = std::map<std::string, NameValueList>;
    static std::string TypeClass(const RoleTable& table, const std::string& type, const std::string& role,
                                 const std::string& side);
    std::unique_ptr<TObject> NewShownSourcePart(const std::string& type, const std::string& role,
                                                const std::string& wrapper);
    [[noreturn]] static void ShapeError(const std::string& operation, const TConvertTypeOptions& convertType);
    template <typename Model>
    std::unique_ptr<Model> NewModel(const std::string& className);

    using ModelConstructor = std::function<std::unique_ptr<TDataConvertModel>(const TSessionContext&)>;
    std::map<std::string, ModelConstructor> modelClasses_;  // qualified name → constructor
    NameValueList extensions_;                          // ".uld" → "TableToTable"
    std::map<std::string, TSessionFileSetting> settings_;  // convert type → file setting
    RoleTable sourceRoles_;
    RoleTable destRoles_;
};

}  // namespace tabvane
