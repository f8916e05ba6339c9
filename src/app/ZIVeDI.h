#pragma once

#include "app/DBConvertApp.h"

#include <functional>

namespace tabvane {

// The application object of database-to-database products with a main
// window: window mode runs the window that the window program installed
// (WindowStart). Database readers read dates in fixed text forms. No
// window toolkit here: the command-line program uses this class without
// one.
class TZIVeDI : public TDBConvertApp {
public:
    // Starts the window toolkit, shows the main window and returns when it
    // closes. Installed by the window program before the run.
    using WindowStart = std::function<void(TZIVeDI& app)>;
    static void SetWindowStart(WindowStart start);

    // Runs the installed window; Error when this program has none.
    void RunWindow() override;
    bool FixedDateTimeText() const override;

protected:
    using TDBConvertApp::TDBConvertApp;
    // The product's session object factory.
    std::unique_ptr<TSessionObjectFactory> NewSessionObjectFactory() const override;
};

}  // namespace tabvane
