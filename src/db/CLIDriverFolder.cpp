/*
 * Reads and writes the configured client-library folder as one per-user registry text value, using
 * the same key and value name in both directions.
 */
#include "db/CLIDriverFolder.h"

#include "platform/RegistryStore.h"

namespace tabvane {
namespace {

constexpr const char* kKey = "Software\\Orvindel\\DB2List";
constexpr const char* kValue = "CLIDriverFolder";

}  // namespace

std::string GetCLIDriverFolder() { return ReadRegString(kKey, kValue); }

void SetCLIDriverFolder(const std::string& folder) { WriteRegString(kKey, kValue, folder); }

}  // namespace tabvane
