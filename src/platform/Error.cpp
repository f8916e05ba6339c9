/*
 * Joins a context line to an inner error's message and rethrows the error being handled with that
 * context added.
 */
#include "platform/Error.h"

namespace tabvane {

std::string ContextMessage(const std::string& context, const std::string& innerMessage) {
    return context + "\r\n" + innerMessage;
}

void RethrowWithContext(const std::string& context) {
    try {
        throw;
    } catch (const SilentAbort&) {
        // A SilentAbort passes through unchanged, so it stays unreported instead of becoming an
        // Error with a message.
        throw;
    } catch (const std::exception& inner) {
        throw Error(ContextMessage(context, inner.what()));
    }
}

}  // namespace tabvane
