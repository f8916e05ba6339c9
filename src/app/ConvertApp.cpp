/*
 * Gives conversion products typed access to the singleton and the construction steps they share.
 * Construct makes the session object factory and the per-run objects, hands that factory the
 * session context with the fixed-text flag set, and creates the logon batch creator with both
 * sides' logon options and the session manager. Any failure other than SilentAbort is shown in the
 * error window and turned into SilentAbort, which Adopt passes on after freeing the singleton.
 */
#include "app/ConvertApp.h"

#include "log/ErrorWindow.h"
#include "platform/Error.h"

namespace tabvane {

TConvertApp::~TConvertApp() = default;

TConvertApp& TConvertApp::Instance() {
    auto* app = TApp::HasInstance() ? dynamic_cast<TConvertApp*>(&TApp::Instance()) : nullptr;
    if (!app) throw Error("TConvertApp not create.");
    return *app;
}

bool TConvertApp::FixedDateTimeText() const { return false; }

void TConvertApp::Construct() {
    TApp::Construct();
    try {
        sessionObjectFactory_ = NewSessionObjectFactory();
        CreateObjects();
        TSessionContext context = SessionContext();
        // SessionContext returns a copy, so the flag is set on that copy before the factory
        // receives it.
        context.fixedDateTimeText = FixedDateTimeText();
        sessionObjectFactory_->SetContext(context);
        logonBatchFileCreator_ = std::make_unique<TLogonBatchFileCreator>();
        logonBatchFileCreator_->SourceLogon = GetSourceLogonOption();
        logonBatchFileCreator_->TargetLogon = GetDestLogonOption();
        sessionManager_ = std::make_unique<TSessionManager>();
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& error) {
        ShowErrorWindow(error.what());
        throw SilentAbort();
    }
}

}  // namespace tabvane
