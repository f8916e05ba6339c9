// The main of the window tests: GoogleTest, then one Qt application for
// the whole run (offscreen unless the environment chooses a platform),
// the product's classes registered as at start-up, and an application
// object that sees no command-line arguments.
#include "app/ClassRegistration.h"
#include "app/App.h"
#include "log/DebugHelper.h"
#include "ui/GuardedApplication.h"
#include "ui/LogonForms.h"
#include "ui/wizard/WizardRegistration.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

QtMessageHandler standardHandler = nullptr;

// Qt's messages, but for the one the offscreen platform gives for every
// fixed-size dialog.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("does not support propagateSizeHints()")) return;
    if (standardHandler) {
        standardHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(QuietMessages);
    tabvane::SetProcessArguments(1, argv);
    tabvane::TDebugHelper::Start();
    tabvane::RegisterProductClasses();
    tabvane::RegisterLogonForms();
    tabvane::RegisterWizardParts();
    tabvane::GuardedApplication application(argc, argv, [](const std::exception& error) {
        ADD_FAILURE() << "an exception escaped an event handler: " << error.what();
    });
    return RUN_ALL_TESTS();
}
