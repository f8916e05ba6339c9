#pragma once

namespace tabvane {

class TDBObjectFactory;

// What the main window needs of one side's database: logging off and
// whether it is connected. Holds the side's factory, borrowed. Virtual so
// that the window can be shown a side that refuses to log off.
class TDBFacade {
public:
    explicit TDBFacade(TDBObjectFactory& factory) : factory_(&factory) {}
    virtual ~TDBFacade() = default;

    // Closes the connection and the tunnel; true when the connection is
    // closed afterwards.
    virtual bool Logoff();
    virtual bool IsConnected() const;

private:
    TDBObjectFactory* factory_;
};

}  // namespace tabvane
