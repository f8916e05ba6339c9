/*
 * Tests that the logger routes each message, prefixed by its level, only to appenders whose
 * threshold the level meets, and that named loggers are shared.
 */
#include "log/Logger.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// Records what it receives.
class RecordingAppender : public TLogAppender {
public:
    // Threshold is set here because the base class holds it.
    explicit RecordingAppender(LogLevel threshold) { Threshold = threshold; }
    void Append(const std::string& text) override { received.push_back(text); }
    std::vector<std::string> received;
};

// The threshold is inclusive: the Error appender receives error and fatal lines. After
// RemoveAppender, the warn line reaches neither appender.
TEST(Logger, LevelReachesOnlyAppendersWhoseThresholdItMeets) {
    TLogger logger;
    RecordingAppender all(LogLevel::Debug);
    RecordingAppender errors(LogLevel::Error);
    logger.AddAppender(all);
    logger.AddAppender(errors);
    logger.Debug("d");
    logger.Info("i");
    logger.Error("e");
    logger.Fatal("f");
    EXPECT_EQ(all.received, (std::vector<std::string>{"[debug]\td", "[info]\ti", "[error]\te", "[fatal]\tf"}));
    EXPECT_EQ(errors.received, (std::vector<std::string>{"[error]\te", "[fatal]\tf"}));
    logger.RemoveAppender(all);
    logger.Warn("w");
    EXPECT_EQ(all.received.size(), 4u);
}

TEST(Logger, InfoBelowAnErrorThresholdReachesNoAppender) {
    TLogger logger;
    RecordingAppender errors(LogLevel::Error);
    logger.AddAppender(errors);
    logger.Info("quiet");
    EXPECT_TRUE(errors.received.empty());
}

TEST(Logger, LevelPrefixes) {
    EXPECT_STREQ(LevelPrefix(LogLevel::Debug), "[debug]\t");
    EXPECT_STREQ(LevelPrefix(LogLevel::Warn), "[warn]\t");
    // A value outside the known levels gets the debug prefix.
    EXPECT_STREQ(LevelPrefix(static_cast<LogLevel>(9)), "[debug]\t");
}

// GetLogger returns one shared instance per name, ignoring case, and "global" names the global
// logger.
TEST(Logger, NamesIgnoreLetterCase) {
    EXPECT_EQ(&GetLogger("CMDLINE"), &GetLogger("cmdline"));
    EXPECT_EQ(&GetGlobalLogger(), &GetLogger("global"));
    EXPECT_NE(&GetLogger("cmdline"), &GetGlobalLogger());
}

}  // namespace
}  // namespace tabvane
