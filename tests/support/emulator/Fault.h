#pragma once

#include "support/emulator/StatementKind.h"
#include "support/emulator/WriteGate.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane::test {

// A failure an emulated server raises on request, in place of running a
// statement. A fault counts the statements it matches (by kind and text)
// and strikes at the `at`-th of them, or at every one when `at` is 0.
struct Fault {
    enum class Effect {
        Fail,             // the error given below
        DuplicateKey,     // the server's duplicate-key error for the table written (23505 / 23000)
        LostTransaction,  // deadlock victim (40001): the whole unit of work is rolled back
        LostConnection,   // the server ends the session (class 08): rolled back, every later call fails
        Pause,            // no failure: the statement waits at the gate below, then runs
    };

    Effect effect = Effect::Fail;
    std::vector<StatementKind> kinds;  // statements counted; empty: every statement
    std::string textContains;          // only statements holding this text (letter case ignored); "": all
    int at = 1;                        // the n-th counted statement fails; 0: every counted statement
    std::string sqlState = "HY000";    // Fail: what the error reports
    int nativeCode = -1;
    std::string message = "Injected failure.";
    std::shared_ptr<WriteGate> gate;   // Pause: where the statement waits
};

}  // namespace tabvane::test
