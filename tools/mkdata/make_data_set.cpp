#include "mkdata/make_data_set.h"

#include "mkdata/sprite_files.h"

namespace mkdata {

DataSet BuildDataSet() {
    DataSet data;
    AddSpriteFiles(data);
    return data;
}

bool MakeDataSet(const std::string& folder) { return BuildDataSet().WriteTo(folder); }

}  // namespace mkdata
