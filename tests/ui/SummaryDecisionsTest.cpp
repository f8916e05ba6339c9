// The summary page's decisions (which row controls show, what a rows
// choice stores, which log file is refused, which count of tables at once
// is stored) taken by its views and controllers on fake controls: no
// widget is made.
#include "factory/AppSettings.h"
#include "session/RowsAndMiscOptions.h"
#include "support/ScopedSetting.h"
#include "support/TempFolder.h"
#include "ui/support/FakeControls.h"
#include "ui/support/RecordingUIServices.h"
#include "uilogic/wizard/SummaryOptionGroups.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tabvane {
namespace {

using test::FakeButton;
using test::FakeChoice;
using test::FakeLabel;
using test::FakeNumber;
using test::FakeText;

// A controller whose view is made on fake controls instead of its page's
// package.
template <typename Controller>
class OnFakes : public Controller {
public:
    // The controller reads and writes this same model object, as the tests show by changing the
    // model between calls. Members are built in declaration order, so each fixture declares its
    // model and fakes before the controller that uses them.
    OnFakes(std::unique_ptr<TDataConvertView> view, TDataConvertModel& model) {
        this->SetView(std::move(view));
        this->SetModel(model);
    }
};

class RowsSelection : public testing::Test {
protected:
    // The two count fields and the label show and hide together; the helper fails the test if
    // either field differs from the label, and returns the label's visibility.
    bool RowControlsShown() const {
        EXPECT_EQ(loadRows.Visible(), skipRowsLabel.Visible());
        EXPECT_EQ(skipRows.Visible(), skipRowsLabel.Visible());
        return skipRowsLabel.Visible();
    }

    // The rows-type list offers exactly "All" and "Part"; stored types outside these are shown as
    // one of them.
    FakeChoice rowsType{{"All", "Part"}};
    FakeNumber loadRows;
    FakeNumber skipRows;
    FakeLabel skipRowsLabel;
    TConvertRowsSelectOptions model;
    OnFakes<TConvertRowsSelectController> controller{
        std::make_unique<TConvertRowsSelectView>(rowsType, loadRows, skipRows, skipRowsLabel), model};
};

TEST_F(RowsSelection, ASessionsRowsChoiceIsShownAndStoredBack) {
    struct Case {
        const char* storedType;
        int storedRows;
        const char* shownType;
        bool rowControlsShown;
        const char* typeStoredBack;
        int rowsStoredBack;
    };
    // The stored type is matched with letter case ignored. "" and any unknown type fall back to
    // "All", and the count is then stored back as 0 even when the model held 5.
    const Case cases[] = {
        {"All", 0, "All", false, "All", 0},
        {"Part", 100, "Part", true, "Part", 100},
        {"part", 7, "Part", true, "Part", 7},  // letter case ignored
        {"", 0, "All", false, "All", 0},       // an older session: every row
        {"Some", 5, "All", false, "All", 0},   // an unknown type converts every row
    };
    // One fixture serves every case. SkipRows is set to 3 each time and must come back unchanged,
    // even under "All" while its control is hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedType);
        model.LoadRowsType = c.storedType;
        model.LoadRows = c.storedRows;
        model.SkipRows = 3;
        controller.ModelToView();
        EXPECT_EQ(rowsType.Text(), c.shownType);
        EXPECT_EQ(RowControlsShown(), c.rowControlsShown);
        controller.ViewToModel();
        EXPECT_EQ(model.LoadRowsType, c.typeStoredBack);
        EXPECT_EQ(model.LoadRows, c.rowsStoredBack);
        EXPECT_EQ(model.SkipRows, 3);
    }
}

TEST_F(RowsSelection, TheUsersChoiceShowsOrHidesTheRowControlsAndAllStoresNoRowCount) {
    // A fresh model shows "All", so the row controls start hidden.
    controller.ModelToView();
    EXPECT_FALSE(RowControlsShown());
    // A user choice alone shows or hides the controls, with no ModelToView call.
    rowsType.UserChoose("Part");
    EXPECT_TRUE(RowControlsShown());
    loadRows.SetValue(25);
    controller.ViewToModel();
    EXPECT_EQ(model.LoadRows, 25);

    // The 25 typed under "Part" stays in the hidden field, yet ViewToModel stores 0 once "All" is
    // chosen.
    rowsType.UserChoose("All");
    EXPECT_FALSE(RowControlsShown());
    controller.ViewToModel();
    EXPECT_EQ(model.LoadRowsType, "All");
    EXPECT_EQ(model.LoadRows, 0) << "the hidden count is not stored";
}

class MiscOptions : public testing::Test {
protected:
    test::TempHome home;
    test::RecordingUIServices services;
    FakeNumber errorsToAllow;
    FakeNumber parallelItems;  // the Tables To Tables page's "Tables at once"
    FakeText logFile;
    FakeButton browse;
    TConvertMiscOptions model;
    // The "Tables at once" field and the browse button are passed as pointers; a page without them
    // passes nullptr, as the test below does.
    OnFakes<TConvertMiscController> controller{
        std::make_unique<TConvertMiscView>(errorsToAllow, &parallelItems, logFile, &browse, services), model};
};

TEST_F(MiscOptions, TablesAtOnceShowsTheSessionsCountElseConfigsAndStoresOneOnlyWhenItDiffers) {
    // The configured count is 3 for this test only; ScopedSetting restores it afterwards.
    const test::ScopedSetting<int> config(&AppSettings::parallelItems, 3);
    struct Case {
        std::optional<int> stored;
        int shown;
        int typed;  // 0: left as shown
        std::optional<int> storedBack;
    };
    // With no stored count the config's 3 is shown. Typing 5 stores 5, while typing 3 equals the
    // config and stores nothing. A stored 2 is kept when left alone, and a stored 16 changed to 1
    // stores 1.
    const Case cases[] = {
        {std::nullopt, 3, 0, std::nullopt}, {std::nullopt, 3, 5, 5}, {std::nullopt, 3, 3, std::nullopt},
        {2, 2, 0, 2},                       {2, 2, 3, 3},            {16, 16, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.value_or(0) << " typed " << c.typed);
        model.ParallelItems = c.stored;
        controller.ModelToView();
        EXPECT_EQ(parallelItems.Value(), c.shown);
        if (c.typed) parallelItems.SetValue(c.typed);
        controller.ViewToModel();
        EXPECT_EQ(model.ParallelItems, c.storedBack);
    }

    // The pages without the field leave the count alone.
    FakeNumber errors;
    FakeText log;
    OnFakes<TConvertMiscController> withoutField{
        std::make_unique<TConvertMiscView>(errors, nullptr, log, nullptr, services), model};
    // With no field on the page, the stored 7 must pass through both calls untouched.
    model.ParallelItems = 7;
    withoutField.ModelToView();
    withoutField.ViewToModel();
    EXPECT_EQ(model.ParallelItems, 7);
}

TEST_F(MiscOptions, TheLogFileStartsAsTodaysAndALogFileThatCannotBeCreatedIsRefusedAndEmptied) {
    // Before any ModelToView, the field already holds the proposed name.
    EXPECT_EQ(logFile.Text(), ProposedLogFileName());
    EXPECT_TRUE(services.messages.empty());

    // The folders under the temporary home do not exist, so the file cannot be created there.
    const std::string missingFolder = home.File("no/such/folder/run.log");
    model.ErrorsToAllow = 7;
    model.LogFile = missingFolder;
    // ModelToView tries to create the log file. On failure it shows exactly one message, with the
    // system's error text, and empties the field; the errors count is still loaded.
    controller.ModelToView();
    EXPECT_EQ(errorsToAllow.Value(), 7);
    EXPECT_EQ(logFile.Text(), "");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0],
              "Can not create log file \"" + missingFolder + "\": No such file or directory, please select another file.");
    // The emptied field is what gets stored, so the refused name is lost rather than kept.
    controller.ViewToModel();
    EXPECT_EQ(model.LogFile, "") << "a refused name is not stored";
    EXPECT_EQ(model.ErrorsToAllow, 7);
}

TEST_F(MiscOptions, BrowsingSetsTheChosenFileWithItsExtensionAndACancelKeepsTheName) {
    const std::string kept = logFile.Text();
    // No file answer is queued, which the services treat as a cancelled dialog.
    browse.UserClick();  // no answer: the dialog is cancelled
    EXPECT_EQ(logFile.Text(), kept);

    // The answer has no extension; the view appends ".log".
    services.fileAnswers.push_back(home.File("chosen"));
    browse.UserClick();
    // Both clicks opened a dialog titled "Log File", the cancelled one included.
    EXPECT_EQ(services.fileDialogs, (std::vector<std::string>{"Log File", "Log File"}));
    EXPECT_EQ(logFile.Text(), home.File("chosen.log"));
    EXPECT_TRUE(services.messages.empty());
    controller.ViewToModel();
    EXPECT_EQ(model.LogFile, home.File("chosen.log"));
}

}  // namespace
}  // namespace tabvane
