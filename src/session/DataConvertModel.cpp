/*
 * Default description, built from the class name each model reports.
 */
#include "session/DataConvertModel.h"

namespace tabvane {

std::string TDataConvertModel::GetDescription() const { return "DataConvertModel class " + ClassName(); }

}  // namespace tabvane
