#pragma once

#include "schema/CreateTableDialog.h"
#include "uilogic/wizard/WizardEnvironment.h"

#include <functional>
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

// The wizard's other windows without a window: the SQL windows it would
// show are recorded, posted calls run at once.
class RecordingWizardWindows : public TWizardWindows {
public:
    void ShowQueryModal(TDBObjectFactory&, bool source, const std::string& sql) override {
        queries.push_back((source ? "source: " : "target: ") + sql);
    }
    TCreateTableDialog& CreateTableDialog() override { return createTable; }
    void SetApplicationTitle(const std::string& title) override { applicationTitle = title; }
    void Post(std::function<void()> call) override { call(); }

    std::vector<std::string> queries;
    std::string applicationTitle;
    CancelledCreateTableDialog createTable;
};

}  // namespace tabvane::test
