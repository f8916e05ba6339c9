#pragma once

namespace tabvane {

// A listening TCP socket on 127.0.0.1 at port (never on other interfaces),
// non-blocking, close-on-exec; -1 when the port cannot be bound (something
// already listens there, or it is not a valid port). The caller closes it.
int OpenLoopbackListener(int port);

// True when something already holds the port on this machine: 127.0.0.1
// cannot be bound at it.
bool IsPortListening(int port);

}  // namespace tabvane
