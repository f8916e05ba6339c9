/*
 * Wraps raw ODBC handles so each is freed with its owner, and turns failed ODBC calls into
 * DatabaseError. CheckOdbc lets success and warnings pass and otherwise hands the handle to
 * RaiseOdbcError, which gathers every diagnostic record and masks the password through MaskSecret
 * before throwing. ToSqlWide and FromSqlWide convert between UTF-8 and the 2-byte SQLWCHAR units
 * that the wide ODBC calls take.
 */
#include "access/odbc/OdbcHandle.h"

#include "access/DatabaseError.h"
#include "platform/Text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <utility>

namespace tabvane {
namespace {

// ToSqlWide and FromSqlWide copy SQLWCHAR buffers byte for byte to and from UTF-16LE strings, and
// these two asserts are what make that copy valid.
static_assert(sizeof(SQLWCHAR) == 2, "unixODBC must be built with 2-byte SQLWCHAR (UTF-16)");
// The UTF-16 helpers of the platform layer give little-endian bytes.
static_assert(std::endian::native == std::endian::little);

// Shorter secrets are not searched for in messages: masking every "ab" in
// a driver's text would make it unreadable, and no driver here repeats a
// password; the PWD= rule still catches a repeated connection string.
constexpr std::size_t kShortestMaskedSecret = 4;
constexpr char kMask[] = "****";

}  // namespace

// On failure handle_ is cleared, so Reset never frees it. A statement's diagnostics sit on its
// connection and a connection's on its environment, so they are read from parent. RaiseOdbcError
// never returns, so the generic message is reached only for an environment, which has no parent to
// ask.
OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    const SQLRETURN rc = SQLAllocHandle(type, parent, &handle_);
    if (!SQL_SUCCEEDED(rc)) {
        handle_ = SQL_NULL_HANDLE;
        if (parent != SQL_NULL_HANDLE) {
            const SQLSMALLINT parentType = type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
            RaiseOdbcError(parentType, parent, "SQLAllocHandle");
        }
        throw DatabaseError("The ODBC driver manager could not allocate a handle (is unixODBC installed?).", {});
    }
}

// The source is left with a null handle and connected_ false, so its destructor frees nothing.
OdbcHandle::OdbcHandle(OdbcHandle&& other) noexcept
    : type_(other.type_), handle_(std::exchange(other.handle_, nullptr)),
      connected_(std::exchange(other.connected_, false)) {}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept {
    if (this != &other) {
        // Frees this object's own handle before taking the other's, so that handle does not leak.
        Reset();
        type_ = other.type_;
        handle_ = std::exchange(other.handle_, nullptr);
        connected_ = std::exchange(other.connected_, false);
    }
    return *this;
}

void OdbcHandle::Reset() noexcept {
    if (handle_ == SQL_NULL_HANDLE) return;
    // ODBC refuses to free a connection that is still connected, so SQLDisconnect must come first.
    if (type_ == SQL_HANDLE_DBC && connected_) SQLDisconnect(handle_);
    SQLFreeHandle(type_, handle_);
    handle_ = SQL_NULL_HANDLE;
    connected_ = false;
}

void CheckOdbc(SQLRETURN rc, const OdbcHandle& handle, std::string_view action, std::string_view secret) {
    if (SQL_SUCCEEDED(rc)) return;
    RaiseOdbcError(handle.Type(), handle.Get(), action, secret);
}

void RaiseOdbcError(SQLSMALLINT type, SQLHANDLE handle, std::string_view action, std::string_view secret) {
    std::string message;
    std::vector<std::string> states;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // This first call passes no buffer and only learns the text length in characters. The
        // second call passes length + 1 units, which leaves room for the terminator. The loop ends
        // at the first record number that fails, normally with SQL_NO_DATA after the last record.
        SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, nullptr, 0, &length);
        if (!SQL_SUCCEEDED(rc)) break;
        std::vector<SQLWCHAR> text(static_cast<std::size_t>(length) + 1);
        rc = SQLGetDiagRecW(type, handle, record, state, &native, text.data(), static_cast<SQLSMALLINT>(text.size()),
                            &length);
        if (!SQL_SUCCEEDED(rc)) break;
        const std::string stateText = FromSqlWide(state, 5);
        // length is clamped in case the driver reports more characters than fit in text.
        const std::string recordText = FromSqlWide(text.data(), std::min<std::size_t>(length, text.size() - 1));
        // A record without text that repeats a state already given says
        // nothing more (psqlODBC sends one after its message).
        const bool repeated = std::find(states.begin(), states.end(), stateText) != states.end();
        if (Trim(recordText).empty() && repeated) continue;
        states.push_back(stateText);
        if (!message.empty()) message += "\r\n";
        message += recordText + " (SQLSTATE " + stateText + ", native error " + std::to_string(native) + ")";
    }
    if (message.empty()) message = "The ODBC call " + std::string(action) + " failed without a diagnostic record.";
    throw DatabaseError(MaskSecret(std::move(message), secret), std::move(states));
}

// Keys are found in a lowercased copy, so PWD=, pwd= and Password= all match. A key counts only
// where no letter or digit precedes it, so XPWD= is left alone. Example: "DSN=a;PWD={x}};y};UID=b"
// becomes "DSN=a;PWD=****;UID=b", because "}}" inside braces is an escaped brace. "Pwd=abc def"
// becomes "Pwd=**** def".
std::string MaskSecret(std::string text, std::string_view secret) {
    if (secret.size() >= kShortestMaskedSecret) text = ReplaceAll(text, secret, kMask);
    // A driver that repeats a connection string: hide every PWD= value.
    const std::string lower = LowerCase(text);
    std::string result;
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t keyLength = 0;
        if (lower.compare(i, 4, "pwd=") == 0) keyLength = 4;
        else if (lower.compare(i, 9, "password=") == 0) keyLength = 9;
        if (keyLength == 0 || (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            ++i;
            continue;
        }
        std::size_t end = i + keyLength;
        if (end < text.size() && text[end] == '{') {
            // A braced value ends at a "}" that is not doubled.
            ++end;
            while (end < text.size()) {
                if (text[end] == '}') {
                    if (end + 1 < text.size() && text[end + 1] == '}') {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else {
            while (end < text.size() && text[end] != ';' && text[end] != ' ' && text[end] != '\r' && text[end] != '\n')
                ++end;
        }
        // Copies the untouched text up to and including the key, then puts the mask where the
        // value was.
        result.append(text, copied, i + keyLength - copied);
        result += kMask;
        copied = end;
        i = end;
    }
    result.append(text, copied, std::string::npos);
    return result;
}

std::vector<SQLWCHAR> ToSqlWide(std::string_view utf8) {
    const std::string bytes = Utf8ToUtf16Le(utf8);
    // The vector holds bytes.size() / 2 units plus one zero unit as terminator.
    std::vector<SQLWCHAR> wide(bytes.size() / 2 + 1, 0);
    std::memcpy(wide.data(), bytes.data(), bytes.size());
    return wide;
}

std::string FromSqlWide(const SQLWCHAR* text, std::size_t units) {
    return Utf16LeToUtf8(std::string_view(reinterpret_cast<const char*>(text), units * sizeof(SQLWCHAR)));
}

}  // namespace tabvane
