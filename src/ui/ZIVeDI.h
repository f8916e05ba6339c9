#pragma once

#include "app/DBConvertApp.h"

namespace tabvane {

// The application object of database-to-database products with a main
// window: window mode starts Qt and shows the main window until it closes.
// Database readers read dates in fixed text forms.
class TZIVeDI : public TDBConvertApp {
public:
    void RunWindow() override;
    bool FixedDateTimeText() const override;

protected:
    using TDBConvertApp::TDBConvertApp;
    // The product's session object factory.
    std::unique_ptr<TSessionObjectFactory> NewSessionObjectFactory() const override;
};

}  // namespace tabvane
