#pragma once

#include "ui/wizard/ConvertWizard.h"

namespace tabvane {

// The wizard of Similar Tables To 1 Table: the tables chosen on the first
// page all go into one destination table (the destination options are
// marked as written by every item of the set). Steps "Open Source",
// "Target", "Summary", "Convert".
class TNTo1Wizard : public TConvertWizard {
public:
    TNTo1Wizard(const std::string& convertType, TConvertSessionObjectFactory& factory, UIServices& services,
                QWidget* parent)
        : TConvertWizard(convertType, factory, services, parent) {}

protected:
    void CreateSourcePages() override;
    void FillStepList() override;
    void BindPages() override { BindCommonPages(); }
    void PrepareSession() override;
    void DestinationNext() override { ShowSummary(); }
    void FirstPageNext() override { SetFirstPageNext(); }
};

// The wizard of Tables To Tables: every chosen table goes into a table of
// its own in the destination schema, mapped on the item-mapping page. Steps
// "Open Source", "Target", "Map", "Summary", "Convert".
class TNToNWizard : public TConvertWizard {
public:
    TNToNWizard(const std::string& convertType, TConvertSessionObjectFactory& factory, UIServices& services,
                QWidget* parent)
        : TConvertWizard(convertType, factory, services, parent) {}

    TWizardPage& MapPage() const { return *mapPage_; }

protected:
    void CreateSourcePages() override;
    std::string DestinationDialogType() const override { return "DestSet"; }
    void CreateMapPage() override;
    void FillStepList() override;
    void BindPages() override;
    void DestinationNext() override { ShowPage(*mapPage_); }
    void FirstPageNext() override { SetFirstPageNext(); }

private:
    void MapPageNext();

    TWizardPage* mapPage_ = nullptr;
};

}  // namespace tabvane
