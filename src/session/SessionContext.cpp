/*
 * Turns the context's borrowed factory pointers into references, with an Error when a side was
 * never set up. It also makes source readers that render dates as the context's flag says.
 */
#include "session/SessionContext.h"

#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "platform/Error.h"

#include <string>

namespace tabvane {
namespace {

template <typename Factory>
Factory& Required(Factory* factory, const char* what) {
    if (!factory) {
        throw Error(std::string("The ") + what + " is not set up: the application object publishes it at start-up.");
    }
    return *factory;
}

}  // namespace

TDBObjectFactory& TSessionContext::SourceDB() const { return Required(sourceDB, "source database"); }

TDBObjectFactory& TSessionContext::DestDB() const { return Required(destDB, "destination database"); }

TDBConvertObjectFactory& TSessionContext::SourceConvert() const {
    return Required(sourceConvert, "source's conversion object factory");
}

TDBConvertObjectFactory& TSessionContext::DestConvert() const {
    return Required(destConvert, "destination's conversion object factory");
}

std::unique_ptr<TDBReader> TSessionContext::NewSourceReader() const {
    std::unique_ptr<TDBReader> reader = SourceConvert().NewDataReader();
    // The reader gets the context's date rendering before it is handed out; SourceConvert() throws
    // first when no factory is set.
    reader->SetFixedDateTimeText(fixedDateTimeText);
    return reader;
}

bool IsConnected(TDBObjectFactory& factory) { return factory.GetConnection().Connected(); }

}  // namespace tabvane
