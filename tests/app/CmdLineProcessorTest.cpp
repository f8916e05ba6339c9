#include "app/CmdLineProcessor.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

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

TEST(CmdLineProcessor, WithoutALogFileTheLogLinesGoToTheConsole) {
    std::ostringstream stream;
    TConsole console(stream, false);
    FailingProcessor processor({"session=a.uld"}, console);
    EXPECT_EQ(processor.Execute(), ExitStatus::Failed);
    const std::string text = stream.str();
    EXPECT_EQ(text.rfind("[", 0), 0u) << text;
    EXPECT_NE(text.find("] [info]\tworking\n["), std::string::npos) << text;
    EXPECT_NE(text.find("] [error]\tworkspace exploded\n"), std::string::npos) << text;
}

TEST(CmdLineProcessor, ALogFileThatCannotBeWrittenIsReportedOnTheConsole) {
    test::TempFolder folder;
    std::ostringstream stream;
    TConsole console(stream, false);
    const std::string log = folder.File("no such folder/run.log");
    FailingProcessor processor({"logfile=" + log}, console);
    EXPECT_EQ(processor.Execute(), ExitStatus::Failed);
    EXPECT_NE(stream.str().find("tabvane: I/O error: cannot open log file \"" + log + "\""), std::string::npos)
        << stream.str();
}

TEST(CmdLineProcessor, NoArgumentsDoNothing) {
    FailingProcessor processor(std::vector<std::string>{});
    EXPECT_EQ(processor.Execute(), ExitStatus::Success);
}

}  // namespace
}  // namespace tabvane
