/*
 * Resolves the database and conversion object factories of the source and destination sides from
 * the process references, and tells whether a database factory's connection is open. Each accessor
 * goes through Required, so a side the application object has not published raises Error instead
 * of being dereferenced.
 */
#include "session/SessionSides.h"

#include "db/DBObjectFactory.h"
#include "factory/ProcessReferences.h"
#include "platform/Error.h"

namespace tabvane {
namespace {

template <typename Factory>
Factory& Required(Factory* factory, const char* what) {
    // A null pointer raises Error with "what" naming the side, so the message says which of the
    // four factories is unset.
    if (!factory) {
        throw Error(std::string("The ") + what + " is not set up: the application object publishes it at start-up.");
    }
    return *factory;
}

}  // namespace

TDBObjectFactory& SourceDBFactory() { return Required(Process().sourceDBObjectFactory, "source database"); }

TDBObjectFactory& DestDBFactory() { return Required(Process().destDBObjectFactory, "destination database"); }

TDBConvertObjectFactory& SourceConvertFactory() {
    return Required(Process().sourceConvertObjectFactory, "source's conversion object factory");
}

TDBConvertObjectFactory& DestConvertFactory() {
    return Required(Process().destConvertObjectFactory, "destination's conversion object factory");
}

bool IsConnected(TDBObjectFactory& factory) { return factory.GetConnection().Connected(); }

}  // namespace tabvane
