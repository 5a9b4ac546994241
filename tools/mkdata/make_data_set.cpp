/*
 * Builds the whole data set in memory, group by group, then writes it to a folder with the archive
 * files packed by the game's own archive writer; MakeDataSet chains the two steps.
 */
#include "mkdata/make_data_set.h"

#include "base/resource_archive.h"
#include "mkdata/catalog_files.h"
#include "mkdata/font_files.h"
#include "mkdata/level_files.h"
#include "mkdata/sound_files.h"
#include "mkdata/sprite_files.h"
#include "mkdata/text_files.h"

namespace mkdata {

DataSet BuildDataSet() {
    DataSet data;
    AddSpriteFiles(data);
    AddFontFiles(data, BuildFonts());
    AddSoundFiles(data);
    AddTextFiles(data);
    // One catalogue feeds both objects.dat and the level lists, whose idle-load records name its
    // customer and object types.
    Catalog catalog = BuildCatalog();
    data.Add("objects.dat", WriteObjectsFile(catalog));
    AddLevelFiles(data, catalog);
    return data;
}

ArchivePacker GameArchivePacker() {
    // Keeps the order of `files` when passing each name and its bytes to ResourceArchive::Pack.
    return [](const std::vector<const DataFile*>& files) {
        std::vector<ResourceArchive::PackedFile> packed;
        packed.reserve(files.size());
        for (const DataFile* file : files) packed.push_back({file->name, file->bytes});
        return ResourceArchive::Pack(packed);
    };
}

bool MakeDataSet(const std::string& folder) {
    return BuildDataSet().WriteTo(folder, GameArchivePacker());
}

}  // namespace mkdata
