// The whole placeholder data set, built in memory and written to a folder.
#pragma once

#include <string>

#include "mkdata/data_set.h"

namespace mkdata {

// Builds every file of the data set. The result is the same, byte for byte, on every call.
DataSet BuildDataSet();

// Builds the data set and writes it below `folder`; false when a file cannot be written.
bool MakeDataSet(const std::string& folder);

}  // namespace mkdata
