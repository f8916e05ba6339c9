/*
 * Builds a reader's position and description texts from its record index, class name and source
 * description.
 */
#include "engine/DataReader.h"

namespace tabvane {

std::string TDataReader::PositionText() const { return " Row " + std::to_string(RecordIndex()); }

std::string TDataReader::GetDescription() const {
    return "DataReader class " + ClassName() + "\r\n" + " Desc: " + SourceDescription();
}

}  // namespace tabvane
