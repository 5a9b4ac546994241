// quindle-mkdata DIR: writes the placeholder data set into DIR, most files packed into data.grp.
#include <cstdio>
#include <string>
#include <vector>

#include "mkdata/font_files.h"
#include "mkdata/make_data_set.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quindle-mkdata DIR\n");
        return 2;
    }
    // Without its faces the tool would write empty fonts; stop and say which package brings them.
    const std::vector<std::string> missing = mkdata::MissingFaces();
    for (const std::string& face : missing)
        std::fprintf(stderr, "quindle-mkdata: cannot open the font face %s (Debian packages fonts-dejavu-core "
                             "and fonts-dejavu-extra)\n", face.c_str());
    if (!missing.empty()) return 1;
    mkdata::DataSet data = mkdata::BuildDataSet();
    if (!data.WriteTo(argv[1], mkdata::GameArchivePacker())) {
        std::fprintf(stderr, "quindle-mkdata: cannot write the data set into %s\n", argv[1]);
        return 1;
    }
    std::printf("quindle-mkdata: %zu files (%zu in data.grp), %llu bytes in %s\n", data.Count(),
                data.ArchiveFiles().size(), static_cast<unsigned long long>(data.TotalBytes()), argv[1]);
    return 0;
}
