/*
 * Builds the database conversion application's objects from its two database types: a DB object
 * factory for each side that has a type, a convert object factory for each side bound to that
 * side's connection, and a session context that points at them. When SameSourceAndDest is true,
 * the destination uses the source's DB factory. It also runs the command line through
 * TDBConvertCmdLineProcessor and reports the server versions of connected sides.
 */
#include "app/DBConvertApp.h"

#include "app/CommandLineOptions.h"
#include "app/DBConvertCmdLineProcessor.h"
#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "platform/StopSignals.h"

#include <iostream>

namespace tabvane {

// Called from this destructor as the base requires. A virtual call from TConvertApp's destructor
// would no longer reach this override.
TDBConvertApp::~TDBConvertApp() { DestroyObjects(); }

TDBConvertApp& TDBConvertApp::Instance() {
    auto* app = TApp::HasInstance() ? dynamic_cast<TDBConvertApp*>(&TApp::Instance()) : nullptr;
    if (!app) throw Error("TDBConvertApp not create.");
    return *app;
}

bool TDBConvertApp::SameSourceAndDest() const { return false; }

TDBObjectFactory* TDBConvertApp::DestDBObjectFactory() const {
    // Example: with SameSourceAndDest true and no destination factory, the source's factory is
    // returned. With it false and an empty destination type, the result is nullptr.
    return destDBObjectFactory_ ? destDBObjectFactory_.get() : (SameSourceAndDest() ? sourceDBObjectFactory_.get() : nullptr);
}

void TDBConvertApp::CreateObjects() {
    sourceDBType_ = InitSourceDBType();
    destDBType_ = InitDestDBType();
    // An empty type leaves that side without a DB factory; its convert factory is still made, but
    // with no connection set.
    if (!sourceDBType_.empty()) sourceDBObjectFactory_ = std::make_unique<TDBObjectFactory>(sourceDBType_);
    if (!SameSourceAndDest() && !destDBType_.empty()) {
        destDBObjectFactory_ = std::make_unique<TDBObjectFactory>(destDBType_);
    }
    sourceConvertObjectFactory_ = std::make_unique<TDBConvertObjectFactory>();
    destConvertObjectFactory_ = std::make_unique<TDBConvertObjectFactory>();
    // Going through the accessors lets a shared source factory give the destination convert
    // factory the same connection.
    if (TDBObjectFactory* source = SourceDBObjectFactory()) {
        sourceConvertObjectFactory_->SetConnection(&source->GetConnection());
    }
    if (TDBObjectFactory* dest = DestDBObjectFactory()) {
        destConvertObjectFactory_->SetConnection(&dest->GetConnection());
    }
}

TSessionContext TDBConvertApp::SessionContext() const {
    TSessionContext context;
    context.sourceDB = SourceDBObjectFactory();
    context.destDB = DestDBObjectFactory();
    context.sourceConvert = sourceConvertObjectFactory_.get();
    context.destConvert = destConvertObjectFactory_.get();
    return context;
}

void TDBConvertApp::DestroyObjects() {
    sourceDBObjectFactory_.reset();
    destDBObjectFactory_.reset();
    sourceConvertObjectFactory_.reset();
    destConvertObjectFactory_.reset();
}

TDBLogonOption* TDBConvertApp::GetSourceLogonOption() const {
    return sourceDBObjectFactory_ ? &sourceDBObjectFactory_->GetLogon().GetLogonOption() : nullptr;
}

TDBLogonOption* TDBConvertApp::GetDestLogonOption() const {
    TDBObjectFactory* factory = DestDBObjectFactory();
    return factory ? &factory->GetLogon().GetLogonOption() : nullptr;
}

ExitStatus TDBConvertApp::RunCommandLine() {
    // The platform's conventions: a lone --help or --version answers and ends.
    if (Arguments().size() == 1 && (Arguments()[0] == "--help" || Arguments()[0] == "--version")) {
        std::cout << (Arguments()[0] == "--help" ? CommandLineUsage() : "tabvane " TABVANE_VERSION "\n");
        return ExitStatus::Success;
    }
    TDBConvertCmdLineProcessor processor(Arguments(), SourceDBObjectFactory(), DestDBObjectFactory(),
                                         &SessionObjectFactory());
    // Held only for the span of Execute, so its handling ends when this call returns.
    const StopSignals stopSignals;  // a signal stops the run as a Stop does
    return processor.Execute();
}

std::string TDBConvertApp::GetSystemInfo() const {
    std::string info = TConvertApp::GetSystemInfo();
    const auto versionLine = [](const char* label, TDBObjectFactory* factory) {
        // A side that is absent or not connected adds no line. With a shared factory, both lines
        // show the same server's version.
        if (!factory || !factory->GetConnection().Connected()) return std::string();
        return std::string("\r\n") + label + factory->GetConnection().ServerVersion();
    };
    return info + versionLine("Source DB Version: ", SourceDBObjectFactory()) +
           versionLine("Dest DB Version: ", DestDBObjectFactory());
}

std::string TDBConvertApp::DBInfo(const std::string& dbType, TDBObjectFactory* factory) {
    // Gives an empty string in the same cases, so callers can test for it.
    if (!factory || !factory->GetConnection().Connected()) return {};
    return "DB Type: " + dbType + "\r\n" + "Version: " + factory->GetConnection().ServerVersion();
}

std::string TDBConvertApp::GetSourceDBInfo() const { return DBInfo(sourceDBType_, SourceDBObjectFactory()); }

std::string TDBConvertApp::GetDestDBInfo() const { return DBInfo(destDBType_, DestDBObjectFactory()); }

}  // namespace tabvane
