/*
 * Builds the one-line "DB: ..., Table: ..." text, adding the schema and a dot only when the
 * trimmed schema is not empty.
 */
#include "session/TableText.h"

#include "platform/Text.h"

namespace tabvane {

std::string TableText(const std::string& database, const std::string& schema, const std::string& table) {
    const std::string trimmedSchema = Trim(schema);
    return "DB: " + database + ", Table: " + (trimmedSchema.empty() ? "" : trimmedSchema + ".") + Trim(table);
}

}  // namespace tabvane
