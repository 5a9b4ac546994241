// quindle-mkdata [--names] DIR: writes the placeholder data set into DIR, most files packed into data.grp.
// --names paints each picture's file name on it, for finding a picture on the screen while debugging.
#include <cstdio>
#include <string>
#include <vector>

#include "mkdata/face.h"
#include "mkdata/font_files.h"
#include "mkdata/make_data_set.h"

int main(int argc, char** argv) {
    const bool names = argc == 3 && std::string(argv[1]) == "--names";
    if (argc != 2 && !names) {
        std::fprintf(stderr, "usage: quindle-mkdata [--names] DIR\n");
        return 2;
    }
    const char* folder = argv[argc - 1];
    mkdata::SetPaintFileNames(names);
    // Without its faces the tool would write empty fonts; stop and say which package brings them.
    const std::vector<std::string> missing = mkdata::MissingFaces();
    for (const std::string& face : missing)
        std::fprintf(stderr, "quindle-mkdata: cannot open the font face %s (Debian packages fonts-dejavu-core "
                             "and fonts-dejavu-extra)\n", face.c_str());
    if (!missing.empty()) return 1;
    mkdata::DataSet data = mkdata::BuildDataSet();
    if (!data.WriteTo(folder, mkdata::GameArchivePacker())) {
        std::fprintf(stderr, "quindle-mkdata: cannot write the data set into %s\n", folder);
        return 1;
    }
    std::printf("quindle-mkdata: %zu files (%zu in data.grp), %llu bytes in %s\n", data.Count(),
                data.ArchiveFiles().size(), static_cast<unsigned long long>(data.TotalBytes()), folder);
    return 0;
}
