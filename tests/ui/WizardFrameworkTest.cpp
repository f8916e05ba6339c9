// The conversion wizard's framework on the emulators: its pages and steps,
// Back and Next with their checks, closing every page once, the packages'
// binding, the controllers' load and save order with their failure texts,
// the cast errors, the views' suspended events, and the main window's
// wizard commands.
#include "log/Logger.h"
#include "platform/Error.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "support/TestHelpers.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "ui/wizard/QtControlForm.h"
#include "ui/wizard/SetTableDlg.h"
#include "ui/wizard/SourcePages.h"
#include "ui/wizard/SourceSetPages.h"
#include "ui/wizard/WizardLauncher.h"
#include "ui/wizard/WizardRegistration.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/ConvertUIPackage.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/DataConvertView.h"
#include "uilogic/wizard/DestPackages.h"
#include "uilogic/wizard/NToNItemMapController.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/SourceControllers.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SourcePackages.h"
#include "uilogic/wizard/WizardNames.h"

#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <map>
#include <set>

namespace tabvane {
namespace {

using test::Child;
using test::ChooseAsUser;
using test::Click;
using test::MessageOf;
using test::PageButton;

// The class a registered part really is: a page by its object name, the
// others by their class name.
std::string ClassOfPart(TObject& part) {
    // Order matters: a part is tried as a page first, so a page reports its objectName rather than
    // a class name; anything matching no cast gets a placeholder starting with "(", which can
    // never equal "T" plus a registered name.
    if (auto* page = dynamic_cast<TWizardPage*>(&part)) return page->objectName().toStdString();
    if (auto* package = dynamic_cast<TUIPackage*>(&part)) return package->ClassName();
    if (auto* packages = dynamic_cast<TConvertUIPackage*>(&part)) return packages->ClassName();
    if (auto* controller = dynamic_cast<TDataConvertController*>(&part)) return controller->ClassName();
    // The view configuration is matched by type alone and reports its static class name, since no
    // instance value is read for it.
    if (dynamic_cast<TConvertSessionViewConfiguration*>(&part)) return TConvertSessionViewConfiguration::kClassName;
    return "(not a wizard part)";
}

// Every name the wizards register makes the class it names, once; and the
// session object factory finds a registered part for each part of every
// convert type's wizard.
TEST(WizardParts, EveryRegisteredNameMakesTheClassItNamesAndEveryWizardFindsItsParts) {
    std::set<std::string> names;
    for (const WizardPart& part : WizardParts()) {
        // set::insert returns false in .second when the name is already present, so a duplicate
        // registration fails here without stopping the loop.
        EXPECT_TRUE(names.insert(part.name).second) << part.name << " registered twice";
        const std::string qualifiedName = TConvertSessionObjectFactory::QualifiedClassName(part.name);
        // ASSERT rather than EXPECT, so the test stops before CreateObject is called with a name
        // that is not registered.
        ASSERT_TRUE(IsClassRegistered(qualifiedName)) << qualifiedName;
        const std::unique_ptr<TObject> object = CreateObject(qualifiedName);
        // Registered names carry no leading T: a part registered as "SetTableDlg" must build an
        // object that reports "TSetTableDlg".
        EXPECT_EQ(ClassOfPart(*object), "T" + std::string(part.name));
    }
    std::set<std::string> named;
    // kAll holds class names with their leading T; substr(1) drops that one character so they
    // compare with the registered names.
    for (const char* className : wizard_parts::kAll) named.insert(std::string(className).substr(1));
    // Set equality checks both ways: no registered name is missing from kAll, and no kAll entry is
    // left unregistered.
    EXPECT_EQ(names, named) << "every part the session object factory can name is registered, and only those";
    test::WindowTestBed bed;
    for (const char* convertType : {"TableToTable", "QueryToTable", "TableSetToTable", "TableSetToTableSet"}) {
        // Casting to void discards the returned wizard, so each one is destroyed at once; only
        // whether building it throws is checked.
        EXPECT_EQ(MessageOf([&] { (void)test::NewWizard(bed, convertType); }), "no error") << convertType;
    }
}

// Each test gets a fresh test bed and a TableToTable wizard built from it; the helpers press a
// page's own Back or Next button and read the host's title and shown page.
class WizardFramework : public testing::Test {
protected:
    void Next(TWizardPage& page) { Click(PageButton(page, wizard_names::kBtnNext)); }
    void Back(TWizardPage& page) { Click(PageButton(page, wizard_names::kBtnBack)); }
    std::string Caption() const { return wizard->Host().windowTitle().toStdString(); }
    QWidget* Shown() const { return wizard->Host().CurrentPage(); }

    test::WindowTestBed bed;
    // Declared after bed, so it is built from an already constructed bed and destroyed before it.
    std::unique_ptr<TConvertWizard> wizard = test::NewWizard(bed, "TableToTable");
};

TEST_F(WizardFramework, EachOneToOneKindMakesItsPagesAndFourSteps) {
    struct Case {
        const char* convertType;
        std::vector<std::string> pages;
    };
    // Both kinds share the destination, summary and output pages; only the first page differs.
    const Case cases[] = {
        {"TableToTable",
         {TOpenTableDlg::kClassName, TSetTableDlg::kClassName, TPreviewSummaryDlg::kClassName, TOutputDlg::kClassName}},
        {"QueryToTable",
         {TOpenQueryDlg::kClassName, TSetTableDlg::kClassName, TPreviewSummaryDlg::kClassName, TOutputDlg::kClassName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convertType);
        const std::unique_ptr<TConvertWizard> made = test::NewWizard(bed, c.convertType);
        std::vector<std::string> pages;
        for (TWizardPage* page : made->Pages()) {
            pages.push_back(page->objectName().toStdString());
            EXPECT_EQ(page->windowTitle(), "Wizard Dlg");
        }
        EXPECT_EQ(pages, c.pages);
        const QListWidget& steps = made->Host().StepList();
        // ASSERT on the count, so the item(0) to item(3) calls below never index past the list.
        ASSERT_EQ(steps.count(), 4);
        EXPECT_EQ(steps.item(0)->text(), "1. Source\n    Open Source");
        EXPECT_EQ(steps.item(1)->text(), "2. Target\n    Set Target");
        EXPECT_EQ(steps.item(2)->text(), "3. Summary\n    Summary");
        EXPECT_EQ(steps.item(3)->text(), "4. Convert\n    Convert Data");
        // The host's title follows the current step's name, so a new wizard starts titled with
        // step one.
        EXPECT_EQ(made->Host().windowTitle(), "Source");
        EXPECT_EQ(made->Host().CurrentPage(), &made->FirstPage());
        // A new wizard starts on its first page with Back disabled, as there is no earlier page.
        EXPECT_FALSE(PageButton(made->FirstPage(), wizard_names::kBtnBack).isEnabled());
    }
    // A convert type with no wizard throws from New, with the type named in the message.
    EXPECT_EQ(MessageOf([&] { TConvertWizard::New("TableToTableSet", test::SessionFactory(bed.App()), bed.services); }),
              "There is no wizard for the convert type TableToTableSet.");
}

TEST_F(WizardFramework, NextChecksAndCommitsEachPageAndBackReturns) {
    wizard->Host().show();
    // Next with no source table chosen fails the first page's check: the message goes through the
    // services and the page stays shown.
    Next(wizard->FirstPage());
    EXPECT_EQ(bed.services.messages, std::vector<std::string>{"choice or input table name"});
    EXPECT_EQ(Shown(), &wizard->FirstPage());

    ChooseAsUser(Child<QComboBox>(wizard->FirstPage(), source_names::kCbbSourceTable), "Orders");
    // With "Orders" chosen the check passes, so this Next moves on to the destination page, step
    // index 1.
    Next(wizard->FirstPage());
    EXPECT_EQ(Shown(), &wizard->DestinationPage());
    EXPECT_EQ(Caption(), "Target");
    EXPECT_EQ(wizard->Host().CurrentStep(), 1);

    Next(wizard->DestinationPage());
    EXPECT_EQ(Shown(), static_cast<QWidget*>(&wizard->SummaryPage()));
    EXPECT_EQ(Caption(), "Summary");
    // Leaving the destination page commits it into the session: the item name chosen as "Orders"
    // is stored as "ORDERS".
    EXPECT_EQ(wizard->Session().DestSet().Dest().GetItemName(), "ORDERS");

    // Back moves one page at a time and adds no message; the count of 1 below is still the one
    // from the first failed Next.
    Back(wizard->SummaryPage());
    EXPECT_EQ(Caption(), "Target");
    Back(wizard->DestinationPage());
    EXPECT_EQ(Caption(), "Source");
    EXPECT_EQ(bed.services.messages.size(), 1u);
}

TEST_F(WizardFramework, EnterPressesNextAndTheWindowKeepsItsSize) {
    wizard->Host().show();
    ChooseAsUser(Child<QComboBox>(wizard->FirstPage(), source_names::kCbbSourceTable), "Orders");
    // Return on the host acts as Next on the current page.
    QTest::keyClick(&wizard->Host(), Qt::Key_Return);
    EXPECT_EQ(Shown(), &wizard->DestinationPage());

    // The size set here is expected on the wizard made after this one is cancelled, so it must
    // outlive the closed window.
    wizard->Host().resize(1010, 700);
    Click(PageButton(wizard->DestinationPage(), wizard_names::kBtnCancel));
    const std::unique_ptr<TConvertWizard> next = test::NewWizard(bed, "QueryToTable");
    EXPECT_EQ(next->Host().size(), QSize(1010, 700));
}

TEST_F(WizardFramework, ClosingAnyPageClosesEveryPageOnceAndTheWindow) {
    struct Case {
        int page;
        const char* button;
    };
    const Case cases[] = {{0, wizard_names::kBtnCancel},
                          {1, wizard_names::kBtnCancel},
                          {2, wizard_names::kBtnCancel},
                          {3, run_names::kBtnClose},
                          {-1, "Escape"}};
    // Only the run page's Close asks this; answering No lets that case close without saving.
    bed.services.confirmAnswer = false;  // the run page's Close offers to save the new session: No
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(" on page ") + std::to_string(c.page));
        // A fresh wizard for each case, so close counts and visibility do not carry over between
        // cases.
        const std::unique_ptr<TConvertWizard> made = test::NewWizard(bed, "TableToTable");
        made->Host().show();
        std::map<const TWizardPage*, int> closings;
        for (TWizardPage* page : made->Pages()) {
            // The captured page pointer keys the map, so a page closed twice would show 2 and a
            // page never closed would show 0.
            QObject::connect(page, &TWizardPage::closed, [&closings, page] { ++closings[page]; });
        }
        // Page -1 marks the Escape case, which is pressed on the host rather than on a page
        // button.
        if (c.page < 0) {
            QTest::keyClick(&made->Host(), Qt::Key_Escape);
        } else {
            TWizardPage& page = *made->Pages()[static_cast<std::size_t>(c.page)];
            // ShowPage first, so the clicked button belongs to the visible page.
            made->ShowPage(page);
            Click(PageButton(page, c.button));
        }
        // Every page, not just the one whose button was clicked, must report exactly one close.
        for (TWizardPage* page : made->Pages()) EXPECT_EQ(closings[page], 1) << page->objectName().toStdString();
        EXPECT_FALSE(made->Host().isVisible());
    }
}

TEST_F(WizardFramework, AMissingControlIsNamedWithItsPage) {
    struct Case {
        std::function<void(QWidget&)> bind;
        QWidget* page;
        const char* message;
    };
    // Pages and packages stand alone here, outside any wizard, so a bind sees only the controls of
    // the one page it is given.
    TOpenTableDlg tablePage;
    TSetTableDlg destinationPage;
    TTableDestUIPackage destination;
    TTableSourceUIPackage source;
    TSourceQueryUIPackage query;
    // Each package is bound to a page lacking one of its controls and must throw naming that
    // control and the page's class.
    const Case cases[] = {
        {[&](QWidget& page) { BindToPage(destination, page); }, &tablePage,
         "Can not find 'lblDestSchema' in 'TOpenTableDlg'"},
        {[&](QWidget& page) { BindToPage(source, page); }, &destinationPage,
         "Can not find 'lblSourceSchema' in 'TSetTableDlg'"},
        {[&](QWidget& page) { BindToPage(query, page); }, &tablePage, "Can not find 'edtSql' in 'TOpenTableDlg'"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageOf([&] { c.bind(*c.page); }), c.message);
    // Optional controls may be absent; the required ones bind.
    EXPECT_EQ(MessageOf([&] { BindToPage(destination, destinationPage); }), "no error");
}

TEST_F(WizardFramework, AModelOrPackageOfTheWrongClassFailsWithTheCastError) {
    // The destination set and its item are real models of classes the source controllers do not
    // accept.
    TConvertSession& session = wizard->Session();
    T1ItemSourceSetController sourceSet;
    TTableSourceController tableSource;
    TSetTableDlg destinationPage;
    TTableDestUIPackage destination;
    BindToPage(destination, destinationPage);
    // The expected "Real type" is read from the object's ClassName, so the test does not fix the
    // session's model classes.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { sourceSet.SetModel(session.DestSet()); },
         "Cast Error: TDataConvertModel to TSourceSetOptions, Real type: " + session.DestSet().ClassName()},
        {[&] { tableSource.SetModel(session.DestSet().Dest()); },
         "Cast Error: TDataConvertModel to TTableSourceOptions, Real type: " + session.DestSet().Dest().ClassName()},
        {[&] { tableSource.BindUI(destination); },
         "Cast Error: TPartUIPackage to TTableSourceUIPackage, Real type: TTableDestUIPackage"},
    };
    for (const auto& [action, message] : cases) EXPECT_EQ(MessageOf(action), message);
}

// A controller or package used before the wizard gave it its environment
// (so before it made its parts) fails with its class named, not a crash.
TEST_F(WizardFramework, PartsUsedBeforeTheEnvironmentNameTheirOwner) {
    // Built directly rather than by a wizard, so none of these has been given an environment.
    T1ItemSourceSetController sourceSet;
    TNToNItemMapController itemMap;
    TTableDestUIPackage destination;
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { sourceSet.Source(); }, "T1ItemSourceSetController was not given the wizard's environment."},
        {[&] { itemMap.SourceColumn(); }, "TNToNItemMapController was not given the wizard's environment."},
        {[&] { destination.Environment(); }, "TTableDestUIPackage was not given the wizard's environment."},
    };
    for (const auto& [action, message] : cases) EXPECT_EQ(MessageOf(action), message);
}

// A controller that notes its steps and fails where told.
class NotingController : public TDataConvertController {
public:
    // steps is held by reference, so every controller built with the same vector appends to it in
    // call order.
    NotingController(std::string name, std::vector<std::string>& steps) : name_(std::move(name)), steps_(steps) {}
    std::string ClassName() const override { return name_; }
    void ModelToView() override { Step("ModelToView"); }
    void ViewToModel() override { Step("ViewToModel"); }
    // Public wrapper over AddSubController, so the test can nest one controller in another.
    void Add(TDataConvertController& sub) { AddSubController(sub); }
    // Empty by default; Step is only called with "ModelToView" or "ViewToModel", so nothing throws
    // until a test sets this.
    std::string failAt;

private:
    void Step(const std::string& step) {
        steps_.push_back(name_ + "." + step);
        // The step is noted before the throw, so a failing step still appears in steps.
        if (step == failAt) throw Error("the " + step + " broke");
    }
    std::string name_;
    std::vector<std::string>& steps_;
};

TEST_F(WizardFramework, LoadGoesDownAndSaveComesUpAndFailuresAreLoggedWithTheirClass) {
    std::vector<std::string> steps;
    NotingController outer("TOuter", steps);
    NotingController inner("TInner", steps);
    outer.Add(inner);
    outer.LoadSessionOptions();
    outer.SaveSessionOptions();
    // Load calls the outer ModelToView before the inner one; save calls the inner ViewToModel
    // before the outer one.
    EXPECT_EQ(steps, (std::vector<std::string>{"TOuter.ModelToView", "TInner.ModelToView", "TInner.ViewToModel",
                                               "TOuter.ViewToModel"}));

    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    inner.failAt = "ModelToView";
    // The inner error is logged with its own class and text, then the outer level logs its own
    // line, and the caller sees only the outer generic text.
    EXPECT_EQ(MessageOf([&] { outer.LoadSessionOptions(); }), "Can not load session");
    inner.failAt = "ViewToModel";
    EXPECT_EQ(MessageOf([&] { outer.SaveSessionOptions(); }), "Can not save session");
    GetGlobalLogger().RemoveAppender(log);
    // An empty prefix matches every line, so this counts all four: two for each failed call.
    EXPECT_EQ(log.CountStartingWith(""), 4) << testing::PrintToString(log.lines);
    auto has = [&](const std::string& text) {
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("Class: TInner.LoadSessionOptions, the ModelToView broke"));
    EXPECT_TRUE(has("Class: TOuter.LoadSessionOptions, Can not load session"));
    EXPECT_TRUE(has("Class: TInner.SaveSessionOptions, the ViewToModel broke"));
    EXPECT_TRUE(has("Class: TOuter.SaveSessionOptions, Can not save session"));
    NotingController lone("TLone", steps);
    // TLone has no override of InitUIForSubControllers, so calling it with a sub-controller throws
    // naming the class.
    lone.Add(inner);
    EXPECT_EQ(MessageOf([&] { lone.InitUIForSubControllers(); }), "Should inherited InitUIForSubControllers for TLone");
}

TEST_F(WizardFramework, SuspendedEventsRunNothingAndComeBackWhateverHappens) {
    TDataConvertView view;
    int raised = 0;
    view.RegisterEvent(source_names::kCbbSourceTableOnChange, [&] { ++raised; });
    // Suspends nest: after two suspends, one resume is not enough, so the raise below it still
    // runs nothing.
    view.SuspendEvents();
    view.SuspendEvents();
    view.RaiseEvent(source_names::kCbbSourceTableOnChange);
    view.ResumeEvents();
    view.RaiseEvent(source_names::kCbbSourceTableOnChange);
    EXPECT_EQ(raised, 0);
    view.ResumeEvents();
    view.RaiseEvent(source_names::kCbbSourceTableOnChange);
    // An event name that was never registered raises nothing and does not throw.
    view.RaiseEvent("never.Registered");
    EXPECT_EQ(raised, 1);
    try {
        // SuspendedEvents suspends for its lifetime and resumes when destroyed, so unwinding from
        // the throw restores events.
        const SuspendedEvents quiet(&view);
        throw Error("a model that cannot be shown");
    } catch (const Error&) {
    }
    EXPECT_FALSE(view.EventsSuspended());
    view.RaiseEvent(source_names::kCbbSourceTableOnChange);
    EXPECT_EQ(raised, 2);
}

TEST_F(WizardFramework, TheMainWindowsConvertCommandsOpenTheirWizards) {
    // The launcher and form use the bed's app and services, so wizard windows opened by the
    // commands reach the bed's modal hooks.
    TWizardLauncher launcher(bed.App().SessionObjectFactory(), bed.services);
    const std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(
        TMainFormSetup{bed.App(), bed.services, launcher, bed.scheduler, nullptr, nullptr});
    bed.LogOn(*form);
    const std::tuple<MainCommand, const char*, const char*> cases[] = {
        {MainCommand::TableToTable, "Source ", TOpenTableDlg::kClassName},
        {MainCommand::QueryToTable, "Source ", TOpenQueryDlg::kClassName},
        {MainCommand::SimilarTablesToOneTable, "Open Source ", TSelectSourceDBSchemaDlg::kClassName},
        {MainCommand::TablesToTables, "Open Source ", TSelectSourceDBSchemaDlg::kClassName}};
    for (const auto& [command, firstStep, firstPage] : cases) {
        std::string shown;
        // The hook records the window title and the name of the stack's current page, then rejects
        // the window so the modal run ends.
        bed.services.OnModal(wizard_names::kConvertWizardWindow, [&](QDialog& window) {
            shown =
                window.windowTitle().toStdString() + " " +
                window.findChild<QStackedWidget*>(wizard_names::kStkPages)->currentWidget()->objectName().toStdString();
            window.reject();
        });
        form->Action(command)->trigger();
        // The title is the first step's name, "Source" for the one-to-one kinds and "Open Source"
        // for the set kinds, followed by the first page's class name.
        EXPECT_EQ(shown, std::string(firstStep) + firstPage);
    }
    EXPECT_EQ(bed.services.modals.size(), 5u);  // the logon dialog, then each wizard
}

}  // namespace
}  // namespace tabvane
