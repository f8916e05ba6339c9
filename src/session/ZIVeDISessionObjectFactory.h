#pragma once

#include "session/ConvertSessionObjectFactory.h"

namespace tabvane {

// The session object factory of this product: the four convert types
// (Table To Table ".uld", Query To Table ".ulq", Similar Tables To 1 Table
// ".uls", Tables To Tables ".ula"), their file settings (all in section
// "Load"), and the classes of the "Table", "Query" and "TableSet" sources
// and the "Table" and "TableSet" destinations. The model classes are
// registered with the type registry as their names are added; the window
// parts are named only, and creating one fails with the registry's error
// until the window layer registers it.
class TZIVeDISessionObjectFactory : public TConvertSessionObjectFactory {
public:
    // Fills the tables in order: convert types, file settings, form
    // classes (none), class names.
    TZIVeDISessionObjectFactory();

    std::unique_ptr<TObject> NewFieldMapController(const TConvertTypeOptions& convertType) override;
    // The product's dialogs first, then the generic ones.
    std::unique_ptr<TObject> NewDialog(const std::string& itemType, const std::string& dialogType) override;
    // Each takes only "TableSet"; Error "TZIVeDISessionObjectFactory.<operation>
    // Error SourceType: " (or "DestType: ") + type otherwise.
    std::unique_ptr<TItemMapSourceColumnOptions> NewItemMapSourceColumnOptions(const std::string& type) override;
    std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const std::string& type) override;
    std::unique_ptr<TObject> NewItemMapSourceColumnController(const std::string& type) override;
    std::unique_ptr<TObject> NewItemMapDestColumnController(const std::string& type) override;
    std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const std::string& type) override;
    // False: the field mapping page has no "NULLIF" column.
    bool SupportsNullIf() const override { return false; }

protected:
    void InitConvertTypes() override;
    void InitSessionFileSettings() override;
    void InitFormClasses() override {}
    void InitClassNames() override;
};

}  // namespace tabvane
