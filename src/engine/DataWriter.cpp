#include "engine/DataWriter.h"

namespace tabvane {

std::string TDataWriter::GetDescription() const {
    return "DataWriter class " + ClassName() + "\r\n" + " Desc: " + DestDescription();
}

}  // namespace tabvane
