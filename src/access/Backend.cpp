/*
 * Keeps the providers registered by name, in a single map created on first use, and reads named
 * values out of catalog result tables.
 */
#include "access/Backend.h"

#include "platform/Error.h"

namespace tabvane {
namespace {

std::map<std::string, std::shared_ptr<Provider>, CaseInsensitiveLess>& Providers() {
    // A function-local static exists before any registration, even one made during static
    // initialization.
    static std::map<std::string, std::shared_ptr<Provider>, CaseInsensitiveLess> providers;
    return providers;
}

}  // namespace

std::string MetadataTable::Value(std::size_t row, const std::string& column) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (SameText(columns[i], column)) {
            // at() throws std::out_of_range when the row is past the end.
            const auto& value = rows.at(row).at(i);
            return value ? *value : std::string();
        }
    }
    return {};
}

void RegisterProvider(std::shared_ptr<Provider> provider) {
    const std::string name = provider->Name();
    // Assigning by name replaces an earlier provider of the same name.
    Providers()[name] = std::move(provider);
}

std::shared_ptr<Provider> FindProvider(const std::string& name) {
    const auto found = Providers().find(name);
    if (found == Providers().end()) {
        throw Error("No database provider is registered for \"" + name + "\".");
    }
    return found->second;
}

}  // namespace tabvane
