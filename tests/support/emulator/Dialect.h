#pragma once

#include <string>

namespace tabvane::test::emu {

// The server an emulator stands in for. Decides the grammar (brackets or
// double quotes, TOP or FETCH FIRST), how names compare, the type names
// and the wording of errors.
enum class Dialect { SqlServer, Db2 };

// "SQL Server" or "DB2": the provider name the product connects with.
inline std::string ProviderNameOf(Dialect dialect) { return dialect == Dialect::SqlServer ? "SQL Server" : "DB2"; }

// "SQL Server emulator" or "DB2 emulator", for the emulators' own messages.
inline std::string EmulatorNameOf(Dialect dialect) {
    return dialect == Dialect::SqlServer ? "SQL Server emulator" : "DB2 emulator";
}

}  // namespace tabvane::test::emu
