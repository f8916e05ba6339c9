#pragma once

#include "app/ConvertApp.h"
#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"

#include <memory>
#include <string>

namespace tabvane {

// The application object of products that copy from one database to
// another: a source and a destination database type, each with its
// database object factory and conversion object factory.
class TDBConvertApp : public TConvertApp {
public:
    ~TDBConvertApp() override;

    // The singleton as a TDBConvertApp; Error "TDBConvertApp not create."
    static TDBConvertApp& Instance();

    const std::string& SourceDBType() const { return sourceDBType_; }
    const std::string& DestDBType() const { return destDBType_; }
    // The database object factories of the sides; none for a side without
    // a database type. Both sides share one when SameSourceAndDest.
    TDBObjectFactory* SourceDBObjectFactory() const { return sourceDBObjectFactory_.get(); }
    TDBObjectFactory* DestDBObjectFactory() const;
    // The conversion object factories of the sides (readers, writers), each
    // bound to its side's connection when the side has a database.
    TDBConvertObjectFactory& SourceConvertObjectFactory() const { return *sourceConvertObjectFactory_; }
    TDBConvertObjectFactory& DestConvertObjectFactory() const { return *destConvertObjectFactory_; }
    // The logon options held by the sides' logons; none without a factory.
    TDBLogonOption* GetSourceLogonOption() const override;
    TDBLogonOption* GetDestLogonOption() const override;

    // The operating system and locale lines, then "Source DB Version: " and
    // "Dest DB Version: " lines for the sides whose connection is open.
    std::string GetSystemInfo() const override;

    // Runs the command line on the sides' factories.
    ExitStatus RunCommandLine() override;

    // The source / destination description of the information dialog:
    // "DB Type: " + type + "\r\n" + "Version: " + the server version text;
    // empty when the side has no open connection.
    std::string GetSourceDBInfo() const;
    std::string GetDestDBInfo() const;

protected:
    using TConvertApp::TConvertApp;

    virtual std::string InitSourceDBType() const = 0;
    virtual std::string InitDestDBType() const = 0;
    // True when both sides share one database object factory.
    virtual bool SameSourceAndDest() const;

    void CreateObjects() override;
    TSessionContext SessionContext() const override;
    void DestroyObjects() override;

private:
    static std::string DBInfo(const std::string& dbType, TDBObjectFactory* factory);

    std::string sourceDBType_;
    std::string destDBType_;
    std::unique_ptr<TDBObjectFactory> sourceDBObjectFactory_;
    std::unique_ptr<TDBObjectFactory> destDBObjectFactory_;  // none when shared with the source
    std::unique_ptr<TDBConvertObjectFactory> sourceConvertObjectFactory_;
    std::unique_ptr<TDBConvertObjectFactory> destConvertObjectFactory_;
};

}  // namespace tabvane
