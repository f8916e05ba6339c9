#pragma once

#include "log/ErrorWindow.h"

class QObject;

namespace tabvane {

// The error window shown on the window thread: called on that thread, the
// presenter runs at once; called on another (a conversion's), it runs
// later on the window thread, after the calls posted before it. The
// context (borrowed) is an object of the window thread that outlives the
// presenter's installation; calls still waiting when it goes are dropped.
ErrorPresenter OnWindowThread(QObject& context, ErrorPresenter presenter);

}  // namespace tabvane
