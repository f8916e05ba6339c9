#pragma once

#include "session/SessionPart.h"
#include "session/WizardPartNames.h"
#include "uilogic/wizard/WizardEnvironment.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TConvertSession;
class TConvertSessionExecuteController;
class TConvertSessionFormMapper;
class TConvertSessionSaveLoadAgent;
class TConvertUIPackage;
class TDataConvertController;
class TDestSetController;
class TFieldMapController;
class TItemMapController;
class TPreviewController;

// The controllers of one wizard and how they tell each other about
// changes. Build makes them in the order source set, destination set,
// item map, field map, preview, rows selection, execute, miscellaneous
// (most by the session object factory), gives each the environment,
// wires the notifications (a change of the source set: the destination
// set's SourceChanged, the item map's and the field map's SourceChanged,
// the preview's RefreshRows; of the destination set: the item map's and
// the field map's DestChanged; of the field map: the preview's
// RefreshHeaders), gives each its model from the session and binds each to
// its package. The form mapper holds the controllers in the same order; the
// save-load agent saves and loads the session through it (it needs the
// environment's session manager). Owns the controllers, the mapper and the
// agent; the session, package and environment are borrowed.
class TConvertSessionViewConfiguration : public TSessionPart {
public:
    static constexpr const char* kClassName = wizard_parts::kConvertSessionViewConfiguration;
    TConvertSessionViewConfiguration();
    ~TConvertSessionViewConfiguration() override;

    void Build(const TWizardEnvironment& environment, TConvertSession& session, TConvertUIPackage& package);

    TDataConvertController& SourceSet() const { return *sourceSet_; }
    TDestSetController& DestSet() const { return *destSet_; }
    TItemMapController& ItemMap() const { return *itemMap_; }
    TFieldMapController& FieldMap() const { return *fieldMap_; }
    TPreviewController& Preview() const { return *preview_; }
    TDataConvertController& RowsSelect() const { return *rowsSelect_; }
    TConvertSessionExecuteController& Execute() const { return *execute_; }
    TDataConvertController& Misc() const { return *misc_; }
    // Every controller, in the order made.
    std::vector<TDataConvertController*> Controllers() const;

    // Every controller's LoadSessionOptions / SaveSessionOptions, in order.
    void LoadSessionOptions();
    void SaveSessionOptions();

    const TConvertSessionFormMapper& FormMapper() const { return *formMapper_; }
    // Error when the environment gave no session manager.
    TConvertSessionSaveLoadAgent& Agent() const;

private:
    std::unique_ptr<TDataConvertController> sourceSet_;
    std::unique_ptr<TDestSetController> destSet_;
    std::unique_ptr<TItemMapController> itemMap_;
    std::unique_ptr<TFieldMapController> fieldMap_;
    std::unique_ptr<TPreviewController> preview_;
    std::unique_ptr<TDataConvertController> rowsSelect_;
    std::unique_ptr<TConvertSessionExecuteController> execute_;
    std::unique_ptr<TDataConvertController> misc_;
    std::unique_ptr<TConvertSessionFormMapper> formMapper_;
    std::unique_ptr<TConvertSessionSaveLoadAgent> agent_;
};

}  // namespace tabvane
