#include "engine/DBReader.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"

namespace tabvane {

std::string TDBReader::SourceDescription() const {
    if (SourceType == "Table") {
        return "From Table: " + (SchemaName.empty() ? TableName : SchemaName + "." + TableName);
    }
    return "From Query: " + SQL;
}

std::string TDBReader::BadFileName() const {
    // The folder is made with the file, at the first rejected record.
    return DocumentsFolder() + "/Tabvane/" + LowerCase(TableName) + "_bad.csv";
}

}  // namespace tabvane
