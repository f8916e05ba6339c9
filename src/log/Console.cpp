#include "log/Console.h"

#include <iostream>
#include <unistd.h>

namespace tabvane {
namespace {

// Back to the start of the line, and the rest of the line cleared.
constexpr char kRedrawLine[] = "\r\x1b[K";

}  // namespace

void TConsole::Write(const std::string& text) {
    stream_ << text;
    stream_.flush();
}

void TConsole::WriteLine(const std::string& line) {
    if (status_.empty()) {
        Write(line + "\n");
    } else {
        Write(kRedrawLine + line + "\n" + status_);
    }
}

void TConsole::ShowStatus(const std::string& text) {
    if (!isTerminal_) return;
    status_ = text;
    Write(kRedrawLine + status_);
}

void TConsole::KeepStatus() {
    if (status_.empty()) return;
    status_.clear();
    Write("\n");
}

TConsole& StandardError() {
    static TConsole console(std::cerr, ::isatty(STDERR_FILENO) == 1);
    return console;
}

}  // namespace tabvane
