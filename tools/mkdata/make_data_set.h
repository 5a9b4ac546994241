// The whole placeholder data set, built in memory and written to a folder.
#pragma once

#include <string>

#include "mkdata/data_set.h"

namespace mkdata {

// Builds every file of the data set. The result is the same, byte for byte, on every call.
DataSet BuildDataSet();

// Packs archive files into data.grp bytes with the game's own archive writer, in the order given.
ArchivePacker GameArchivePacker();

// Builds the data set and writes it below `folder`, the archive files packed into data.grp; false when a
// file cannot be written.
bool MakeDataSet(const std::string& folder);

}  // namespace mkdata
