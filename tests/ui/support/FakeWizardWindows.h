#pragma once

#include "schema/CreateTableDialog.h"
#include "ui/support/FakeControlForm.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/WizardEnvironment.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tabvane::test {

// A create-table dialog the user cancels; it records the tables it was
// asked to show.
class CancelledCreateTableDialog : public TCreateTableDialog {
public:
    bool EditTableInfo(TTableCreator&, const TTableInfo& definition) override {
        shown.push_back(definition.TableName);
        return false;
    }
    bool EditFields(TTableCreator&, const std::string& tableName, const NameValueList&) override {
        shown.push_back(tableName);
        return false;
    }
    std::string GetTableName() const override { return {}; }

    std::vector<std::string> shown;
};

// A modal dialog on fake controls; showing it runs the user's part, which
// answers OK (true) or Cancel.
class FakeModalForm : public TModalForm {
public:
    using User = std::function<bool(FakeControlForm& controls)>;
    FakeModalForm(std::string name, User user) : controls(std::move(name)), user_(std::move(user)) {}

    TControlForm& Controls() override { return controls; }
    bool ShowModal() override {
        ++shown;
        return user_ ? user_(controls) : false;
    }

    FakeControlForm controls;
    int shown = 0;

private:
    User user_;
};

// The wizard's other windows without a window: the SQL windows it would
// show are recorded, posted calls run at once, a "Map Fields" dialog is made
// on fake controls and answered by mapFieldsUser (Cancel when none).
class RecordingWizardWindows : public TWizardWindows {
public:
    void ShowQueryModal(TDBObjectFactory&, bool source, const std::string& sql) override {
        queries.push_back((source ? "source: " : "target: ") + sql);
    }
    TCreateTableDialog& CreateTableDialog() override { return createTable; }
    std::unique_ptr<TModalForm> NewMapFieldsDialog() override {
        auto dialog = std::make_unique<FakeModalForm>(
            field_map_names::kMapFieldsDialog,
            [this](FakeControlForm& controls) { return mapFieldsUser ? mapFieldsUser(controls) : false; });
        mapFieldsDialogs.push_back(dialog.get());
        return dialog;
    }
    void SetApplicationTitle(const std::string& title) override { applicationTitle = title; }
    void Post(std::function<void()> call) override { call(); }

    std::vector<std::string> queries;
    std::string applicationTitle;
    // Plays the user on a shown "Map Fields" dialog; true for OK.
    FakeModalForm::User mapFieldsUser;
    std::vector<FakeModalForm*> mapFieldsDialogs;  // owned by whoever asked for them
    CancelledCreateTableDialog createTable;
};

}  // namespace tabvane::test
