#pragma once

#include <string>
#include <vector>

namespace tabvane {

// The first rows of a source, each row a list of value texts in source
// column order; column c of the samples is entry c of every row.
using SampleRows = std::vector<std::vector<std::string>>;

}  // namespace tabvane
