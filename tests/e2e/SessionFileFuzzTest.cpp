// Damaged session files run through the command line in process, as a
// scheduled run meets them: truncated, with lines deleted or doubled, lone
// CRs, bytes that are no UTF-8, values of 1 MB, random bytes, odd values
// and UTF-16. Each run must end with an outcome and, when it fails, say
// why in the log; none may crash or trip the sanitizers.
#include "app/DBConvertCmdLineProcessor.h"
#include "e2e/EmulatorLogons.h"
#include "log/StringHelpers.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "session/EmulatedSides.h"
#include "support/FixedClock.h"
#include "support/TextMutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

namespace tabvane {
namespace {

using test::TextMutator;

constexpr int kRoundsPerSeed = 3;  // every kind of damage, three times over, per seed file
constexpr std::uint64_t kGeneratorSeed = 18;

// Texts of C++ library errors: a message that holds one says nothing a
// user can act on.
constexpr std::array<const char*, 9> kLibraryTexts = {"basic_string", "vector::", "_M_",      "stoi", "stol",
                                                      "stod",         "map::at",  "bad_alloc", "std::"};
constexpr std::size_t kStampLength = 25;  // "[2024-07-20 12:00:00:000]"

// What a log says went wrong: the text of each error line (after
// "[error]\t", up to the next stamped line, since a message may hold line
// breaks), and the lines that follow each "Convert Failed" of an item, up
// to its closing counts.
std::vector<std::string> FailureReasons(const std::string& log) {
    std::vector<std::string> reasons;
    const std::string error = "] [error]\t";
    for (std::size_t at = log.find(error); at != std::string::npos; at = log.find(error, at + 1)) {
        const std::size_t start = at + error.size();
        std::size_t end = log.find("\r\n[", start);
        if (end == std::string::npos) end = log.size();
        reasons.push_back(log.substr(start, end - start));
    }
    const std::string failed = "] Convert Failed\r\n";
    for (std::size_t at = log.find(failed); at != std::string::npos; at = log.find(failed, at + 1)) {
        const std::size_t start = at + failed.size();
        std::size_t end = log.find(" records of this item were committed", start);
        end = std::min(end, log.find("] Total Convert Records", start));
        std::string reason;
        for (const std::string& line : SplitText(log.substr(start, end == std::string::npos ? end : end - start),
                                                 "\r\n")) {
            // Without the time stamps of the lines that have one.
            const std::size_t stamp = line.starts_with("[") ? line.find("] ") : std::string::npos;
            reason += stamp == std::string::npos || stamp > kStampLength ? line : line.substr(stamp + 2);
        }
        reasons.push_back(reason);
    }
    return reasons;
}

class SessionFileFuzzTest : public testing::Test {
protected:
    SessionFileFuzzTest() : sides_(test::SampleSource(), test::SampleTarget()) {}

    // The saved sessions of every convert type, each once as it is (logged
    // on from the command line) and once with logon sections (logged on
    // from the file), so that damage reaches the logon sections too.
    struct Seed {
        std::string name;
        std::string extension;  // with its dot
        std::string text;
        bool logonFromFile;
    };
    std::vector<Seed> Seeds() {
        std::vector<Seed> seeds;
        for (const char* name : {"saved.uld", "saved.ulq", "saved.uls", "saved.ula"}) {
            const std::string text = ReadFileBytes(std::string(TABVANE_SESSION_DATA_DIR) + "/" + name);
            const std::string extension = ExtractFileExt(name);
            seeds.push_back({name, extension, text, false});
            const std::string withLogon = sides_.home.File(std::string("logon") + extension);
            test::WriteAll(withLogon, text);
            test::WriteEmulatorLogonSections(withLogon, sides_.home.File("run.log"), sides_.home.File("run.sh"));
            seeds.push_back({std::string(name) + " with logon sections", extension, test::ReadAll(withLogon), true});
        }
        return seeds;
    }

    // One command-line run of a session file, with a log of its own; the
    // log's text.
    std::string Run(const std::string& sessionFile, bool logonFromFile, ExitStatus& outcome) {
        const std::string log = sessionFile + ".log";
        std::vector<std::string> arguments = {"session=" + sessionFile, "logfile=" + log};
        if (!logonFromFile) {
            arguments.insert(arguments.end(),
                             {"mssql_server=s", "mssql_database=SourceDb", "mssql_username=u", "mssql_password=p",
                              "mssql_auth=server", "db2_server=TARGETDB", "db2_port=50000", "db2_username=u",
                              "db2_password=p"});
        }
        sides_.sourceFactory.GetConnection().Close();
        sides_.destFactory.GetConnection().Close();
        TDBConvertCmdLineProcessor processor(arguments, &sides_.sourceFactory, &sides_.destFactory, &sides_.sessions,
                                             console_);
        outcome = processor.Execute();
        const std::string text = test::ReadAll(log);
        std::remove(log.c_str());
        return text;
    }

    // What every run must show, whatever its outcome.
    static void CheckLog(const std::string& sessionFile, ExitStatus outcome, const std::string& log) {
        // The log names the file it ran, or the logon from its sections failed.
        EXPECT_TRUE(log.find("] [info]\t" + sessionFile + "\r\n") != std::string::npos ||
                    log.find("] [error]\tCan not ") != std::string::npos)
            << log.substr(0, 2000);
        for (const char* password : {"secret", "an0ther"}) {
            EXPECT_EQ(log.find(password), std::string::npos) << "no password in the log";
        }
        const std::vector<std::string> reasons = FailureReasons(log);
        if (outcome == ExitStatus::Failed) {
            EXPECT_FALSE(reasons.empty()) << "a failed run says why\n" << log.substr(0, 2000);
        }
        for (const std::string& reason : reasons) {
            EXPECT_FALSE(Trim(reason).empty()) << "a failure without a message\n" << log.substr(0, 2000);
            for (const char* library : kLibraryTexts) {
                EXPECT_EQ(reason.find(library), std::string::npos)
                    << "a library's error text instead of a message\n" << reason.substr(0, 2000);
            }
        }
    }

    ScopedClock clock_ = test::FixedClock();
    test::EmulatedSides sides_;
    std::ostringstream consoleText_;
    TConsole console_{consoleText_, false};
};

TEST_F(SessionFileFuzzTest, EveryDamagedSessionFileEndsItsRunWithAnOutcomeAndFailuresSayWhy) {
    TextMutator mutator(kGeneratorSeed);
    int variants = 0;
    int failed = 0;
    for (const Seed& seed : Seeds()) {
        for (int round = 0; round < kRoundsPerSeed; ++round) {
            for (int k = 0; k < TextMutator::kKindCount; ++k) {
                const auto kind = static_cast<TextMutator::Kind>(k);
                std::string text = mutator.Mutate(seed.text, kind);
                // Every third variant takes a second damage of any kind.
                if (variants % 3 == 2) {
                    text = mutator.Mutate(text, static_cast<TextMutator::Kind>(mutator.Below(TextMutator::kKindCount)));
                }
                const std::string file = sides_.home.File("variant-" + std::to_string(variants) + seed.extension);
                SCOPED_TRACE(seed.name + ", variant " + std::to_string(variants) + " (" +
                             TextMutator::KindName(kind) + "): " + file);
                ++variants;
                test::WriteAll(file, text);
                ExitStatus outcome = ExitStatus::Success;
                const std::string log = Run(file, seed.logonFromFile, outcome);
                CheckLog(file, outcome, log);
                if (outcome == ExitStatus::Failed) ++failed;
                std::remove(file.c_str());
            }
        }
    }
    EXPECT_EQ(variants, 8 * kRoundsPerSeed * TextMutator::kKindCount);
    EXPECT_GT(failed, 0) << "damage is refused, not waved through";
    EXPECT_LT(failed, variants) << "some damage (a line doubled, a value changed) still runs";
}

}  // namespace
}  // namespace tabvane
