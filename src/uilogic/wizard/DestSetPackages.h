#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DestPackages.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>
#include <string>

namespace tabvane {

class TDestBatchDBView;

// The packages of a destination-set page (the tables of one schema).

// "rgConvertType": the load type of every table.
class TDestBatchDBUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = "TDestBatchDBUIPackage";
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TDestBatchDBView> NewView();

private:
    std::unique_ptr<TChoiceControl> importType_;
};

// The destination schema package and the load type package.
class TSchemaContainUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kSchemaContainUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TDestSchemaUIPackage& SchemaPackage() { return schema_; }
    TDestBatchDBUIPackage& BatchPackage() { return batch_; }

private:
    TDestSchemaUIPackage schema_;
    TDestBatchDBUIPackage batch_;
};

// The destination area of Tables To Tables: the container package of the
// item type (made by the factory).
class TNItemDestSetUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kNItemDestSetUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the container package.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TUIPackage& ContainPackage() const;

private:
    std::string type_;
    std::unique_ptr<TUIPackage> contain_;
};

}  // namespace tabvane
