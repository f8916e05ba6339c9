#pragma once

#include "ui/wizard/ConvertWizard.h"

namespace tabvane {

// The wizard of Similar Tables To 1 Table: the tables chosen on the first
// page all go into one destination table (the destination options are
// marked as written by every item of the set).
class TNTo1Wizard : public TConvertWizard {
public:
    TNTo1Wizard(const std::string& convertType, TConvertSessionObjectFactory& factory, WindowServices& services,
                QWidget* parent)
        : TConvertWizard(convertType, factory, services, parent) {}

protected:
    void BindPages() override { BindCommonPages(); }
    void PrepareSession() override;
    bool LeaveFirstPage() override { return LeaveFirstSetPage(); }
};

// The wizard of Tables To Tables: every chosen table goes into a table of
// its own in the destination schema, mapped on the item-mapping page (a
// page the wizard makes itself).
class TNToNWizard : public TConvertWizard {
public:
    TNToNWizard(const std::string& convertType, TConvertSessionObjectFactory& factory, WindowServices& services,
                QWidget* parent)
        : TConvertWizard(convertType, factory, services, parent) {}

    TWizardPage& MapPage() const { return *mapPage_; }

protected:
    // The item-mapping page.
    std::unique_ptr<TWizardPage> NewOwnPage(TWizardPageKind kind) override;
    void BindPages() override;
    bool LeaveFirstPage() override { return LeaveFirstSetPage(); }

private:
    TWizardPage* mapPage_ = nullptr;
};

}  // namespace tabvane
