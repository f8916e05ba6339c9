#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>
#include <vector>

// The ground floor of the ODBC provider: owned handles, UTF-16 text for
// the wide ODBC functions, and the one checker every ODBC call goes
// through.
namespace tabvane {

// One ODBC handle (environment, connection or statement), freed with the
// object. A connection handle is disconnected before it is freed.
class OdbcHandle {
public:
    OdbcHandle() = default;
    // Allocates a handle of the type below parent (SQL_NULL_HANDLE for an
    // environment). Raises Error when the driver manager refuses.
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~OdbcHandle() noexcept { Reset(); }
    OdbcHandle(OdbcHandle&& other) noexcept;
    OdbcHandle& operator=(OdbcHandle&& other) noexcept;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    SQLHANDLE Get() const { return handle_; }
    SQLSMALLINT Type() const { return type_; }
    explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }

    // A connection handle that SQLDriverConnect opened is disconnected on
    // Reset; tell the handle once it is connected.
    void SetConnected(bool connected) { connected_ = connected; }
    void Reset() noexcept;

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
    bool connected_ = false;
};

// Raises DatabaseError unless rc is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO
// (warnings are not errors). The message holds every diagnostic record of
// the handle: the driver's text, its SQLSTATE and native error code; action
// names the failed call only when the driver left no record. secret (the
// password) is masked wherever a driver repeats it.
void CheckOdbc(SQLRETURN rc, const OdbcHandle& handle, std::string_view action, std::string_view secret = {});
[[noreturn]] void RaiseOdbcError(SQLSMALLINT type, SQLHANDLE handle, std::string_view action,
                                 std::string_view secret = {});

// Masks secret and the values of PWD= and Password= attributes in a text
// meant for the user (see the .cpp for short secrets).
std::string MaskSecret(std::string text, std::string_view secret);

// UTF-8 to SQLWCHAR (UTF-16) text with a terminating zero, and back.
std::vector<SQLWCHAR> ToSqlWide(std::string_view utf8);
std::string FromSqlWide(const SQLWCHAR* text, std::size_t units);

}  // namespace tabvane
