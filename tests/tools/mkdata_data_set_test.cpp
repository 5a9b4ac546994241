// The generated data set as a whole: the same bytes on every run, and every file the loaders ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "app/program_folder_override.h"
#include "loader/registration_table.h"
#include "mkdata/file_names.h"
#include "mkdata/font_files.h"
#include "mkdata/make_data_set.h"
#include "mkdata/sprite_files.h"
#include "temp_folder.h"

namespace mkdata {
namespace {

namespace fs = std::filesystem;

std::vector<char> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> bytes(static_cast<size_t>(fs::file_size(p)));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The tool refuses to run without a face; the set-up scripts install every one it reads.
TEST(MakeDataSet, EveryFontFaceIsInstalled) {
    EXPECT_EQ(mkdata::MissingFaces(), std::vector<std::string>{});
}

TEST(MakeDataSet, TwoRunsWriteIdenticalFolders) {
    TempFolder first, second;
    ASSERT_TRUE(MakeDataSet(first.Path()));
    ASSERT_TRUE(MakeDataSet(second.Path()));
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first.Path())) {
        if (!entry.is_regular_file()) continue;
        fs::path rel = fs::relative(entry.path(), first.Path());
        fs::path other = fs::path(second.Path()) / rel;
        ASSERT_TRUE(fs::exists(other)) << rel << " is missing from the second run";
        ASSERT_EQ(ReadAll(entry.path()), ReadAll(other)) << rel << " differs between runs";
        ++compared;
    }
    size_t secondCount = 0;
    for (const auto& entry : fs::recursive_directory_iterator(second.Path()))
        if (entry.is_regular_file()) ++secondCount;
    EXPECT_EQ(compared, secondCount);
    EXPECT_TRUE(fs::exists(fs::path(first.Path()) / kArchiveName));
    EXPECT_GT(compared, 10u) << "the folder-named sounds and the loose files lie beside data.grp";
}

// Every file of the data set reads back through the game's file access with the bytes the tool made, from
// the archive unless it has to lie loose.
TEST(MakeDataSet, EveryFileReadsBackThroughTheGame) {
    TempFolder home;
    DataSet data = BuildDataSet();
    ASSERT_TRUE(data.WriteTo(home.Path(), GameArchivePacker()));
    ProgramFolderOverride folder;
    folder.Set(home.Path());
    GameApp app;
    ASSERT_EQ(app.OpenDataArchive(kArchiveName), S_OK);
    EXPECT_EQ(app.GetDataArchive().GetCount(), static_cast<int>(data.ArchiveFiles().size()));

    size_t loose = 0, differing = 0;
    for (const DataFile* file : data.Files()) {
        bool archived = app.GetDataArchive().IndexOf(file->name.c_str()) >= 0;
        bool onDisk = fs::exists(fs::path(home.Path()) / file->name);
        EXPECT_NE(archived, onDisk) << file->name << " must lie in exactly one place";
        if (file->name.find('/') != std::string::npos) {
            EXPECT_FALSE(archived) << file->name;
        }
        loose += onDisk;
        std::string asked = file->name;
        for (char& c : asked)
            if (c == '/') c = '\\';  // the game spells folders with a backslash
        if (app.ReadWholeFile(asked.c_str()) != file->bytes) ++differing;
    }
    EXPECT_EQ(differing, 0u);
    // The settings the game reads before and beside the archive lie loose; the rest is packed.
    for (const char* name : {"options.ini", "sound/quarrick_sounds.csv"})
        EXPECT_TRUE(fs::exists(fs::path(home.Path()) / name)) << name;
    for (const char* name : {"text_list.dat", "objects.dat", "font05.dat"})
        EXPECT_FALSE(fs::exists(fs::path(home.Path()) / name)) << name << " belongs in data.grp";
    EXPECT_LT(loose, data.Count() / 4);
}

// Every file the loaders ask for, found as the game finds it: data.grp first, then the program folder, in
// any case.
TEST(MakeDataSet, EveryFileTheLoadersAskForIsFoundByTheGame) {
    TempFolder home;
    ASSERT_TRUE(MakeDataSet(home.Path()));
    ProgramFolderOverride folder;
    folder.Set(home.Path());
    GameApp app;
    ASSERT_EQ(app.OpenDataArchive(kArchiveName), S_OK);
    ASSERT_GT(app.GetDataArchive().GetCount(), 2000);
    auto found = [&](const std::string& name) { return app.FileExists(name.c_str()) != 0; };

    // Every file of every registration, preloaded or not, as the loaders spell it.
    std::vector<std::string> missing;
    for (const std::string& name : ExpectedSpriteFiles(-1))
        if (!found(name)) missing.push_back(name);

    // The button pictures and the state variants that image buttons register by file name.
    for (const std::string& image : ButtonImages()) {
        if (!found(image)) missing.push_back(image);
        for (const char* suffix : {"_e", "_p", "_f"}) {
            std::string variant = VariantName(image, suffix);
            if (!found(variant) && !found(MipLevelName(variant, 0))) missing.push_back(variant);
        }
    }

    // Files read by name at start-up and by the loader's first stage, in the case the game asks for them.
    for (const char* name : {"TEXT_LIST.DAT",
                             "LOGO_DESC.DAT",
                             "OPTIONS.INI",
                             "font05.dat",
                             "FONT04.DAT",
                             "font06.dat",
                             "font08.dat",
                             "font09.dat",
                             "font05.dat_shift",
                             "FONT09.DAT_SHIFT",
                             "FONT05_mm00.PNG",
                             "FONT09_mm00.PNG",
                             "sound\\quarrick_sounds.csv",
                             "SOUND\\MENU01.OGG",
                             "sound\\game03.mp3",
                             "MOUSE01.DAT",
                             "MOUSE01_PART00_mm00.BMP",
                             "MOUSE01_PART00_mm00_a.BMP",
                             "blank.bmp",
                             "LOGO01_mm00.BMP",
                             "OBJECTS.DAT",
                             "level_list.dat",
                             "LEVEL_IDLE_LOAD_LIST_FREE.DAT",
                             "level_name_list_free.dat",
                             "map_point_list.dat"})
        if (!found(name)) missing.push_back(name);

    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST(MakeDataSet, RegistrationCountsMatchTheList) {
    int animations = 0, alpha = 0, plain = 0, preloadedFiles = 0;
    ForEachRegistration([&](const RegistrationEntry& e) {
        animations += e.kind == RegistrationKind::Animation;
        alpha += e.kind == RegistrationKind::AlphaTexture;
        plain += e.kind == RegistrationKind::PlainTexture;
    });
    preloadedFiles = static_cast<int>(ExpectedSpriteFiles(1).size());
    EXPECT_EQ(animations, 895);
    EXPECT_EQ(alpha, 652 + 119);
    EXPECT_EQ(plain, 10);
    EXPECT_GT(preloadedFiles, 0);
}

}  // namespace
}  // namespace mkdata
