#pragma once

#include "app/ConvertApp.h"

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
    void DestroyObjects() override;

private:
    std::string sourceDBType_;
    std::string destDBType_;
};

}  // namespace tabvane
