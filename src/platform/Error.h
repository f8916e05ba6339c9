#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace tabvane {

// The one error type of the program. Its message is UTF-8 text meant for
// the user or the log. A layer that adds context raises a new Error whose
// message is the context, "\r\n" and the inner message (WithContext).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, read or written.
class IoError : public Error {
public:
    using Error::Error;
};

// Ends an operation without any report: it is never logged or shown.
// Raised, for example, when a second application object is constructed.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The message of the error: context + "\r\n" + inner message.
std::string ContextMessage(const std::string& context, const std::string& innerMessage);

// Raises an Error made of context, "\r\n" and the message of the error
// currently being handled. Call it only inside a catch block.
[[noreturn]] void RethrowWithContext(const std::string& context);

}  // namespace tabvane
