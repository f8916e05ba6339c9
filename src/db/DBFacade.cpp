/*
 * Forwards logoff and the connection state to the side factory's logon object.
 */
#include "db/DBFacade.h"

#include "db/DBObjectFactory.h"

namespace tabvane {

bool TDBFacade::Logoff() {
    factory_->GetLogon().Logoff();
    return !IsConnected();
}

bool TDBFacade::IsConnected() const { return factory_->GetLogon().IsConnected(); }

}  // namespace tabvane
