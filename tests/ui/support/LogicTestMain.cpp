// The main of the window's widget-free tests: GoogleTest, the product's
// classes registered as at start-up, and an application object that sees
// no command-line arguments. No Qt application: nothing here shows.
#include "app/App.h"
#include "app/ClassRegistration.h"
#include "log/DebugHelper.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tabvane::SetProcessArguments(1, argv);
    tabvane::TDebugHelper::Start();
    tabvane::RegisterProductClasses();
    return RUN_ALL_TESTS();
}
