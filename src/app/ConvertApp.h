#pragma once

#include "app/App.h"

namespace tabvane {

// The application object of conversion products. Its construction steps
// create the objects every run needs (CreateObjects) and publish them;
// when a step fails the message is shown in the error window and the
// start ends with a silent abort.
class TConvertApp : public TApp {
public:
    ~TConvertApp() override;

    // The singleton as a TConvertApp; Error "TConvertApp not create."
    static TConvertApp& Instance();

    // False here: database readers read dates in the locale's form.
    virtual bool FixedDateTimeText() const;

protected:
    using TApp::TApp;

    void Construct() override;
    virtual void CreateObjects() = 0;
    // Frees what CreateObjects made; called once, by the destructor of the
    // class that implements CreateObjects.
    virtual void DestroyObjects() = 0;
};

}  // namespace tabvane
