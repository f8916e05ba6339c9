#include "db/UniSqlExecutor.h"

#include "access/Connection.h"
#include "log/Logger.h"
#include "platform/Text.h"

namespace tabvane {

TUniSqlExecutor::TUniSqlExecutor() {
    script_.SetErrorHandler([this](const std::string&, const std::string&) {
        success_ = false;
        return ScriptErrorAction::Fail;  // stop, and raise the statement's error
    });
}

bool TUniSqlExecutor::Execute(const std::string& sql) {
    GetGlobalLogger().Debug(sql);
    success_ = true;
    script_.SetConnection(connection_);
    script_.SetSql(sql);
    script_.Execute();
    // File databases show what a script changed only after reconnecting.
    if (connection_ && SameText(connection_->ProviderName(), "DBF")) {
        connection_->Close();
        connection_->Open();
    }
    return success_;
}

}  // namespace tabvane
