#pragma once

#include "app/App.h"
#include "batch/LogonBatchOptions.h"
#include "session/SessionObjectFactory.h"
#include "session/SessionSaver.h"

#include <memory>

namespace tabvane {

// The application object of conversion products. Its construction steps
// create the session object factory (NewSessionObjectFactory), the objects
// every run needs (CreateObjects), whose factories become the context of
// every session (SessionContext), and the session manager; when a step
// fails the message is shown in the error window and the start ends with
// a silent abort.
class TConvertApp : public TApp {
public:
    ~TConvertApp() override;

    // The singleton as a TConvertApp; Error "TConvertApp not create."
    static TConvertApp& Instance();

    // False here: database readers read dates in the locale's form.
    virtual bool FixedDateTimeText() const;


    TSessionObjectFactory& SessionObjectFactory() const { return *sessionObjectFactory_; }
    TSessionManager& SessionManager() const { return *sessionManager_; }
    // Makes run scripts with the logon options of both sides.
    TLogonBatchFileCreator& LogonBatchFileCreator() const { return *logonBatchFileCreator_; }

    // The logon options of the sides; none here.
    virtual TDBLogonOption* GetSourceLogonOption() const { return nullptr; }
    virtual TDBLogonOption* GetDestLogonOption() const { return nullptr; }

protected:
    using TApp::TApp;

    void Construct() override;
    // Executors made from now on dump their session before a run.
    void EnteringWindowMode() override { sessionObjectFactory_->Context().windowMode = true; }
    virtual std::unique_ptr<TSessionObjectFactory> NewSessionObjectFactory() const = 0;
    virtual void CreateObjects() = 0;
    // The sides' factories made by CreateObjects, for the sessions' context.
    virtual TSessionContext SessionContext() const = 0;
    // Frees what CreateObjects made; called once, by the destructor of the
    // class that implements CreateObjects.
    virtual void DestroyObjects() = 0;

private:
    std::unique_ptr<TSessionObjectFactory> sessionObjectFactory_;
    std::unique_ptr<TLogonBatchFileCreator> logonBatchFileCreator_;
    std::unique_ptr<TSessionManager> sessionManager_;
};

}  // namespace tabvane
