#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/DestSchemaGroup.h"
#include "uilogic/wizard/DestTableGroup.h"

#include <memory>
#include <string>

namespace tabvane {

class TSourceOptions;
class TSourceSetOptions;
class TTableDestOptions;

// The base of the controllers of a destination: it knows the current
// source options (borrowed), follows a change of the source and shows the
// destination's data.
class TDestController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TDestController";

    virtual void SetSource(TSourceOptions& source) { source_ = &source; }
    // The source changed; nothing here.
    virtual void SourceChanged() {}
    // The destination's rows in a modal SQL window; nothing here.
    virtual void ShowData() {}

protected:
    TSourceOptions* Source() const { return source_; }

private:
    TSourceOptions* source_ = nullptr;
};

// A table of the destination: the schema group and the table group. A
// change of the schema lists that schema's tables; a change of the table
// group is passed on (after the destination reads its table's structure).
class TTableDestController : public TDestController {
public:
    static constexpr const char* kClassName = wizard_parts::kTableDestController;
    TTableDestController();
    std::string ClassName() const override { return kClassName; }

    // A TTableDestOptions; its schema and table models go to the groups.
    void SetModel(TDataConvertModel& model) override;
    // Binds the groups; the table group gets the source.
    void InitUIForSubControllers() override;
    void SetSource(TSourceOptions& source) override;
    // Proposes the table named like the source's destination name.
    void SourceChanged() override;
    // "select * from " + the qualified table, run in a modal SQL window on
    // the target.
    void ShowData() override;

    TDestSchemaController& SchemaController() { return schema_; }
    TDestTableController& TableController() { return table_; }

private:
    TTableDestOptions& Options() const;
    void SchemaChanged();

    TDestSchemaController schema_;
    TDestTableController table_;
};

// The base of the controllers of a destination set: it knows the session's
// source set.
class TDestSetController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TDestSetController";

    virtual void SetSourceSet(TSourceSetOptions& sourceSet) { sourceSet_ = &sourceSet; }
    virtual void SourceChanged() {}
    virtual void ShowData() {}

protected:
    TSourceSetOptions* SourceSet() const { return sourceSet_; }

private:
    TSourceSetOptions* sourceSet_ = nullptr;
};

// The destination set of a session with one destination: the destination
// controller of the destination type, on the set's destination options.
class T1ItemDestSetController : public TDestSetController {
public:
    static constexpr const char* kClassName = wizard_parts::kOneItemDestSetController;
    std::string ClassName() const override { return kClassName; }

    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the destination controller of the type.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    // A destination set; its destination options become the model of both.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;
    // The destination controller learns the set's current source options.
    void SetSourceSet(TSourceSetOptions& sourceSet) override;
    void SourceChanged() override { Dest().SourceChanged(); }
    void ShowData() override { Dest().ShowData(); }

    TDestController& Dest() const;

protected:
    // The destination controller has read the structure already.
    void RefreshModel() override {}

private:
    std::string type_;
    std::unique_ptr<TDestController> dest_;
};

}  // namespace tabvane
