#pragma once

// Sessions run end to end on the server emulators, the way a command-line
// run does it: saved to a session file, loaded by the session object
// factory, run by its executor with the log outputer.
#include "engine/MessagePump.h"
#include "engine/Outputer.h"
#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "session/ConvertSessionExecutor.h"
#include "session/EmulatedSides.h"
#include "session/SessionExecutor.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/FixedClock.h"
#include "support/ScopedSetting.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabvane::test {

using Lines = std::vector<std::string>;

// The rows of a table, NULL as "NULL".
inline std::vector<Lines> RowsOf(ServerEmulator& server, const std::string& schema, const std::string& table) {
    const MetadataTable rows = server.Rows(schema, table);
    std::vector<Lines> result;
    for (const auto& row : rows.rows) {
        Lines values;
        for (const auto& value : row) values.push_back(value.value_or("NULL"));
        result.push_back(values);
    }
    return result;
}

// The statements a server received that wrote or defined something, each
// with its bound values, and the commits and rollbacks between them.
inline Lines WritesOf(const ServerEmulator& server) {
    Lines lines;
    for (const std::string& line : server.LogLines()) {
        const std::string lower = LowerCase(line);
        if (lower.starts_with("insert") || lower.starts_with("update") || lower.starts_with("merge") ||
            lower.starts_with("delete") || lower.starts_with("truncate") || lower.starts_with("create") ||
            lower.starts_with("commit") || lower.starts_with("rollback")) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A test over both sides on the emulators that runs sessions. Database
// writers write one record at a time (the statements these tests pin)
// unless a test sets another write mode.
class SessionRunFixture : public testing::Test {
protected:
    SessionRunFixture(const Fixture& source, const Fixture& target) : sides_(source, target) {}

    // Runs that follow in this test write in the mode ("auto", "one_by_one", ...).
    void UseWriteMode(const std::string& mode) {
        writeMode_.reset();
        writeMode_ = std::make_unique<ScopedSetting<std::string>>(&AppSettings::writeMode, mode);
    }

    TTableDestOptions& TableDest(TConvertSession& session) {
        return dynamic_cast<TTableDestOptions&>(session.DestSet().Dest());
    }

    // A Table To Table session of dbo.<source> into DB2INST1.<dest>: the
    // fields in the order of the source's columns, with no date format or
    // null text, and ID as the update key.
    std::unique_ptr<TConvertSession> TableToTable(const std::string& source, const std::string& dest,
                                                  const std::string& loadType, const Lines& fields) {
        auto session = sides_.NewSession("TableToTable");
        auto& sourceOptions = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
        sourceOptions.SetSchemaName("dbo");
        sourceOptions.SetItemName(source);
        TTableDestOptions& destOptions = TableDest(*session);
        destOptions.SetSchemaName("DB2INST1");
        destOptions.SetDestTableName(dest);
        destOptions.SetLoadTypeName(loadType);
        destOptions.SetUpdateKeyName("ID");
        destOptions.AfterLoad();
        for (const std::string& field : fields) destOptions.AddField({field, "", ""});
        return session;
    }

    // Saves the session and runs its file as a command-line run does: the
    // factory loads it and makes its log outputer and executor. Keeps the
    // loaded session, the log outputer's lines (without time stamps) and
    // how each item ended.
    ExitStatus Run(TConvertSession& session, const std::string& name,
                   const std::function<void(TSessionExecutor&)>& duringRun = {}) {
        const std::string file = sides_.home.File(name);
        session.SaveToFile(file);
        sides_.source.ClearLog();
        sides_.target.ClearLog();
        const std::string log = sides_.home.File(name + ".log");
        ran_ = sides_.LoadSession(file);
        std::unique_ptr<TOutputer> outputer = sides_.sessions.NewOutputer(file, log);
        std::unique_ptr<TSessionExecutor> executor = sides_.sessions.NewSessionExecutor(file);
        executor->SetSession(*ran_);
        executor->SetOutputer(*outputer);
        if (duringRun) duringRun(*executor);
        const bool ranToTheEnd = executor->Execute();
        SetMessagePump(nullptr);
        results_.clear();
        if (const auto* convert = dynamic_cast<const TConvertSessionExecutor*>(executor.get())) {
            results_ = convert->Results();
        }
        // Every line starts with the fixed clock's time stamp; a line may
        // hold line breaks of its own (a query's).
        logLines_.clear();
        for (const std::string& line : SplitText(ReadAll(log), "[2024-07-20 12:00:00:000] ")) {
            if (!line.empty()) logLines_.push_back(EndsWith(line, "\r\n") ? line.substr(0, line.size() - 2) : line);
        }
        return ranToTheEnd ? executor->Outcome() : ExitStatus::Failed;
    }

    // The log outputer's lines after "End Convert": the summary of a set.
    Lines Summary() const {
        const auto end = std::find(logLines_.begin(), logLines_.end(), "End Convert");
        return end == logLines_.end() ? Lines{} : Lines(end + 1, logLines_.end());
    }

    ScopedClock clock_ = FixedClock();
    std::unique_ptr<ScopedSetting<std::string>> writeMode_ =
        std::make_unique<ScopedSetting<std::string>>(&AppSettings::writeMode, "one_by_one");
    EmulatedSides sides_;
    std::unique_ptr<TConvertSession> ran_;
    Lines logLines_;
    std::vector<ItemResult> results_;
};

}  // namespace tabvane::test
