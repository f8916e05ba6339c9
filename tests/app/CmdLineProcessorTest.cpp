#include "app/CmdLineProcessor.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

class FailingProcessor : public TCmdLineProcessor {
public:
    using TCmdLineProcessor::TCmdLineProcessor;

protected:
    ExitStatus DoProcess() override {
        Log().Info("working");
        throw Error("workspace exploded");
    }
};

TEST(CmdLineProcessor, NamesIgnoreCaseFirstOccurrenceWinsValuesAreTrimmed) {
    TCmdLineProcessor processor({"SESSION= /a.uld ", "session=/b.uld", "novalue", "=x", "Logfile=/l.log", "a=b=c"});
    EXPECT_EQ(processor.ParamValue("session"), "/a.uld");
    EXPECT_EQ(processor.ParamValue("LOGFILE"), "/l.log");
    EXPECT_EQ(processor.ParamValue("a"), "b=c");
    EXPECT_EQ(processor.ParamValue("novalue"), "");
    EXPECT_EQ(processor.ParamValue(""), "");
}

TEST(CmdLineProcessor, EscapingErrorsGoToTheLogFileAndFailTheRun) {
    test::TempFolder folder;
    const std::string log = folder.File("run.log");
    FailingProcessor processor({"logfile=" + log});
    EXPECT_EQ(processor.Execute(), ExitStatus::Failed);
    const std::string text = test::ReadAll(log);
    EXPECT_NE(text.find("] [info]\tworking\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] [error]\tworkspace exploded\r\n"), std::string::npos) << text;
}

TEST(CmdLineProcessor, NoArgumentsDoNothing) {
    FailingProcessor processor(std::vector<std::string>{});
    EXPECT_EQ(processor.Execute(), ExitStatus::Success);
}

}  // namespace
}  // namespace tabvane
