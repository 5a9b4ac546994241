/*
 * Produces the sprite and texture files the loader's registration list names, and lists which
 * files that list should produce. AddSpriteFiles walks ForEachRegistration through AddEntry, then
 * adds the cursor, a blank panel picture, and the button pictures and their state variants.
 * ExpectedSpriteFiles walks the same list through AppendExpected, which builds names the way
 * AddEntry does and repaints animations only to count their parts. PaintAnimation merges identical
 * frames into shared cells when LayOutSharedFrames accepts them, and otherwise paints every frame
 * into its own cell.
 */
#include "mkdata/sprite_files.h"

#include <set>

#include "loader/registration_table.h"
#include "mkdata/file_names.h"
#include "mkdata/picture_files.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {
namespace {

// The frames of an animation as painted, and where they go. Frames that look alike share one cell of a
// single sheet when the different pictures fit one; otherwise every frame has its own cell.
struct AnimationSheets {
    std::vector<Canvas> pictures;  // the frames, or the different pictures among them
    FrameLayout layout;
};

AnimationSheets PaintAnimation(const std::string& name, int frameCount) {
    const SpriteLook look = LookFor(name);
    // A frame count below 1 is treated as a single frame.
    const int frames = std::max(frameCount, 1);
    AnimationSheets sheets;
    // cellOf[frame] is the index in pictures of the picture that frame shows.
    std::vector<int> cellOf;
    for (int frame = 0; frame < frames; ++frame) {
        Canvas picture = PaintFrame(look, frame, frames);
        sheets.pictures.push_back(std::move(picture));
        const Canvas& painted = sheets.pictures.back();
        size_t cell = 0;
        while (sheets.pictures[cell].Pixels() != painted.Pixels()) ++cell;
        if (cell + 1 != sheets.pictures.size()) sheets.pictures.pop_back();
        cellOf.push_back(static_cast<int>(cell));
    }
    sheets.layout = LayOutSharedFrames(look.width, look.height, static_cast<int>(sheets.pictures.size()),
                                       std::move(cellOf));
    // A non-empty framesPerPart means the shared layout was accepted.
    if (!sheets.layout.framesPerPart.empty()) return sheets;
    sheets.pictures.clear();
    // Frames are repainted because duplicates were dropped from pictures above.
    for (int frame = 0; frame < frames; ++frame) sheets.pictures.push_back(PaintFrame(look, frame, frames));
    sheets.layout = LayOutFrames(look.width, look.height, frames);
    return sheets;
}

// The cells of each part: the frames themselves, or the shared pictures of a single sheet.
std::vector<int> CellsPerPart(const AnimationSheets& sheets) {
    // An empty cellOf means one cell per frame, split into parts by framesPerPart; otherwise one
    // part holds all the distinct pictures.
    if (sheets.layout.cellOf.empty()) return sheets.layout.framesPerPart;
    return {static_cast<int>(sheets.pictures.size())};
}

}  // namespace

// Writes the frame table, then one sheet image per part, taking pictures in order across all
// parts.
void AddAnimation(DataSet& data, const std::string& name, int frameCount, int partKind) {
    const AnimationSheets sheets = PaintAnimation(name, frameCount);
    const FrameLayout& layout = sheets.layout;
    data.Add(FrameTableName(name), EncodeFrameTable(layout));
    const std::vector<int> cells = CellsPerPart(sheets);
    size_t picture = 0;
    for (size_t part = 0; part < cells.size(); ++part) {
        int n = cells[part];
        int cols = std::min(n, layout.columns);
        // With n = 5 and 4 columns the sheet is 4 cells wide and 2 high, and the fifth picture
        // goes at the start of the second row.
        int rows = (n + layout.columns - 1) / layout.columns;
        Canvas sheet(cols * layout.frameWidth, rows * layout.frameHeight);
        for (int i = 0; i < n; ++i, ++picture)
            sheet.Paste(sheets.pictures[picture], (i % layout.columns) * layout.frameWidth,
                        (i / layout.columns) * layout.frameHeight);
        std::string partName = PartImageName(name, static_cast<int>(part));
        // kPartsAsAlphaTextures selects alpha pictures; any other kind writes plain ones.
        if (partKind == kPartsAsAlphaTextures)
            AddAlphaPicture(data, partName, sheet);
        else
            AddPlainPicture(data, partName, sheet);
    }
}

namespace {

void AddEntry(DataSet& data, const RegistrationEntry& e) {
    std::string name = e.name;
    switch (e.kind) {
        case RegistrationKind::Animation:
            AddAnimation(data, name, e.frameCount, e.partKind);
            break;
        case RegistrationKind::AlphaTexture:
            AddAlphaPicture(data, name, PaintFrame(LookFor(name), 0, 1));
            break;
        case RegistrationKind::PlainTexture:
            // A plain texture whose useFile is 0 produces no file.
            if (e.useFile != 0) AddPlainPicture(data, name, PaintFrame(LookFor(name), 0, 1));
            break;
    }
}

// Must name exactly the files AddEntry writes for the same entry, or the expected list and the
// data set disagree.
void AppendExpected(std::vector<std::string>& out, const RegistrationEntry& e) {
    std::string name = e.name;
    auto alpha = [&](const std::string& file) {
        // An alpha picture is expected as its mip level 0 plus an alpha companion when
        // NeedsAlphaCompanion says so.
        out.push_back(MipLevelName(file, 0));
        if (NeedsAlphaCompanion(file)) out.push_back(AlphaCompanionName(file, 0));
    };
    switch (e.kind) {
        case RegistrationKind::Animation: {
            out.push_back(FrameTableName(name));
            // The part count comes from the same PaintAnimation call that AddAnimation makes.
            const size_t parts = CellsPerPart(PaintAnimation(name, e.frameCount)).size();
            for (size_t p = 0; p < parts; ++p) {
                std::string part = PartImageName(name, static_cast<int>(p));
                if (e.partKind == kPartsAsAlphaTextures)
                    alpha(part);
                else
                    out.push_back(part);
            }
            break;
        }
        case RegistrationKind::AlphaTexture:
            alpha(name);
            break;
        case RegistrationKind::PlainTexture:
            if (e.useFile != 0) out.push_back(name);
            break;
    }
}

}  // namespace

const std::vector<std::string>& ButtonImages() {
    // Built once on first call and returned by reference afterwards.
    static const std::vector<std::string> images = {
        "check_box01.bmp",         "check_box02.bmp",
        "check_box03.bmp",         "check_box04.bmp",
        "menu_button01_01.bmp",    "menu_button02_01.bmp",
        "menu_next01.bmp",         "menu_prev01.bmp",
        "menu_sel_button01.bmp",   "menu_sel_button02.bmp",
        "menu_sel_button03.bmp",   "menu_sel_button04.bmp",
        "menu_sel_button05.bmp",   "menu_tutor_button01_01.bmp",
        "menu_tutor_button05.bmp", "button_down02.bmp",
        "button_up02.bmp",         "button_down01.bmp",
        "button_up01.bmp",         "slider01.bmp",
        "slider02.bmp",
    };
    return images;
}

void AddSpriteFiles(DataSet& data) {
    // Upper-cased names of every registered entry, used below to skip state variants the list
    // already registers.
    std::set<std::string> registered;
    ForEachRegistration([&](const RegistrationEntry& e) {
        registered.insert(ToUpper(e.name));
        AddEntry(data, e);
    });

    // The cursor is registered by the loader's first stage, not by the list.
    AddAnimation(data, "mouse01.bmp", 1, kPartsAsAlphaTextures);

    // Every top-level panel shows this picture: nothing but the colour key.
    data.Add("blank.bmp", EncodePicture("blank.bmp", Canvas(32, 32, kMagentaKey), true));

    // The pictures buttons and scroll bars load by file name, and the state variants they register by file
    // name when the list has not registered them.
    for (const std::string& image : ButtonImages()) {
        // Skipped when the picture is already in the data set, for example from the registration
        // list.
        if (!data.Contains(image)) AddPlainPicture(data, image, PaintFrame(LookFor(image), 0, 1));
    }
    for (const std::string& image : ButtonImages())
        for (const char* suffix : {"_e", "_p", "_f"}) {
            std::string variant = VariantName(image, suffix);
            if (registered.count(variant) != 0) continue;
            AddPlainPicture(data, variant, PaintFrame(LookFor(variant), 0, 1));
        }
}

// A negative preload selects every entry; otherwise only entries with that preload value. The
// cursor, blank and button files added outside the list are not included.
std::vector<std::string> ExpectedSpriteFiles(int preload) {
    std::vector<std::string> out;
    ForEachRegistration([&](const RegistrationEntry& e) {
        if (preload < 0 || e.preload == preload) AppendExpected(out, e);
    });
    return out;
}

}  // namespace mkdata
