#include "mkdata/sprite_files.h"

#include <set>

#include "loader/registration_table.h"
#include "mkdata/file_names.h"
#include "mkdata/picture_files.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {
namespace {

// One animation: its frame table and one sheet per part.
void AddAnimation(DataSet& data, const std::string& name, int frameCount, int partKind) {
    SpriteLook look = LookFor(name);
    int frames = std::max(frameCount, 1);
    FrameLayout layout = LayOutFrames(look.width, look.height, frames);
    data.Add(FrameTableName(name), EncodeFrameTable(layout));
    int frame = 0;
    for (size_t part = 0; part < layout.framesPerPart.size(); ++part) {
        int n = layout.framesPerPart[part];
        int cols = std::min(n, layout.columns);
        int rows = (n + layout.columns - 1) / layout.columns;
        Canvas sheet(cols * layout.frameWidth, rows * layout.frameHeight);
        for (int i = 0; i < n; ++i, ++frame)
            sheet.Paste(PaintFrame(look, frame, frames), (i % layout.columns) * layout.frameWidth,
                        (i / layout.columns) * layout.frameHeight);
        std::string partName = PartImageName(name, static_cast<int>(part));
        if (partKind == kPartsAsAlphaTextures)
            AddAlphaPicture(data, partName, sheet);
        else
            AddPlainPicture(data, partName, sheet);
    }
}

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
            if (e.useFile != 0) AddPlainPicture(data, name, PaintFrame(LookFor(name), 0, 1));
            break;
    }
}

void AppendExpected(std::vector<std::string>& out, const RegistrationEntry& e) {
    std::string name = e.name;
    auto alpha = [&](const std::string& file) {
        out.push_back(MipLevelName(file, 0));
        if (NeedsAlphaCompanion(file)) out.push_back(AlphaCompanionName(file, 0));
    };
    switch (e.kind) {
        case RegistrationKind::Animation: {
            out.push_back(FrameTableName(name));
            SpriteLook look = LookFor(name);
            FrameLayout layout = LayOutFrames(look.width, look.height, std::max(e.frameCount, 1));
            for (size_t p = 0; p < layout.framesPerPart.size(); ++p) {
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
        if (!data.Contains(image)) AddPlainPicture(data, image, PaintFrame(LookFor(image), 0, 1));
    }
    for (const std::string& image : ButtonImages())
        for (const char* suffix : {"_e", "_p", "_f"}) {
            std::string variant = VariantName(image, suffix);
            if (registered.count(variant) != 0) continue;
            AddPlainPicture(data, variant, PaintFrame(LookFor(variant), 0, 1));
        }
}

std::vector<std::string> ExpectedSpriteFiles(int preload) {
    std::vector<std::string> out;
    ForEachRegistration([&](const RegistrationEntry& e) {
        if (preload < 0 || e.preload == preload) AppendExpected(out, e);
    });
    return out;
}

}  // namespace mkdata
