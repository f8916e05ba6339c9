/*
 * Stamps each message like a file log line and writes it through the console, so it goes above any
 * status block.
 */
#include "log/ConsoleLogAppender.h"

#include "log/Console.h"
#include "log/FileLogAppender.h"

namespace tabvane {

TConsoleLogAppender::TConsoleLogAppender(TConsole& console, LogLevel threshold) : console_(console) {
    Threshold = threshold;
}

void TConsoleLogAppender::Append(const std::string& text) { console_.WriteLine(StampedLogLine(text)); }

}  // namespace tabvane
