#pragma once

namespace tabvane {

class TDBObjectFactory;

// What the main window needs of one side's database: logging off and
// whether it is connected. Holds the side's factory, borrowed.
class TDBFacade {
public:
    explicit TDBFacade(TDBObjectFactory& factory) : factory_(&factory) {}

    // Closes the connection and the tunnel; true when the connection is
    // closed afterwards.
    bool Logoff();
    bool IsConnected() const;

private:
    TDBObjectFactory* factory_;
};

}  // namespace tabvane
