#include "mkdata/text_files.h"

#include <map>

#include "mkdata/picture_files.h"
#include "mkdata/sprite_painter.h"
#include "platform/byte_io.h"

namespace mkdata {
namespace {

// Texts with their own wording. Those used as formats hold the conversions their callers pass.
const std::map<int32_t, const char*>& KnownTexts() {
    static const std::map<int32_t, const char*> texts = {
        {0, "No player"},      {1, "Price: %s"}, {2, "Price:"},       {7, "LOADING"},     {11, "Player"},
        {34, "Shopkeeper"},    {41, "Options"},  {43, "+%s"},         {44, "Income %s"},  {45, "-%s"},
        {85, "Sound"},         {91, "Music"},    {92, "Full screen"}, {93, "Own cursor"}, {96, "OK"},
        {97, "Cancel"},        {99, "Back"},     {100, "New player"}, {101, "Delete"},    {116, "Play"},
        {206, "Level %i: %s"}, {224, "Goals"},   {226, "Done"},       {227, "Failed"},    {235, "Left: %i"},
        {236, "%i%%"},         {237, "%i x %s"}, {238, "Value %i"},   {239, "Money %i"},  {240, "Sales %i"},
        {254, "Play again"},
    };
    return texts;
}

}  // namespace

std::vector<TextEntry> BuildTextEntries() {
    std::vector<TextEntry> entries;
    const auto& known = KnownTexts();
    for (int32_t id = 0; id <= kLastTextId; ++id) {
        TextEntry e;
        e.id = id;
        e.kind = 0;
        e.key = "text" + std::to_string(id);
        auto it = known.find(id);
        e.text = it != known.end() ? it->second : "Text " + std::to_string(id);
        entries.push_back(std::move(e));
    }
    for (int32_t id = 0; id <= kLastTextId; ++id) {
        TextEntry e;
        e.id = id;
        e.kind = 1;
        e.key = "list" + std::to_string(id);
        e.lines = {"Line one of " + std::to_string(id), "Line two of " + std::to_string(id)};
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<uint8_t> EncodeTextList(const std::vector<TextEntry>& entries) {
    ByteWriter w;
    w.I32(static_cast<int32_t>(entries.size()));
    for (const TextEntry& e : entries) {
        w.String(e.key);
        w.String(e.text);
        w.I32(static_cast<int32_t>(e.lines.size()));
        for (const std::string& line : e.lines) w.String(line);
        w.I32(e.id);
        w.I32(e.kind);
    }
    return w.Bytes();
}

std::vector<uint8_t> EncodeLogoList(const std::string& image, int32_t x, int32_t y) {
    ByteWriter w;
    w.I32(1);
    w.String(image);
    w.I32(x);
    w.I32(y);
    return w.Bytes();
}

void AddTextFiles(DataSet& data) {
    data.Add("text_list.dat", EncodeTextList(BuildTextEntries()));

    SpriteLook logo;
    logo.kind = LookKind::Interface;
    logo.colour = 0xFF8C3A5Au;
    logo.width = 256;
    logo.height = 96;
    logo.label = "QUINDLE";
    data.Add("logo_desc.dat", EncodeLogoList("logo01.bmp", 272, 200));
    AddAlphaPicture(data, "logo01.bmp", PaintFrame(logo, 0, 1));

    data.Add("options.ini", "[Options]\r\nText type index=1\r\nSound pan factor(0-100)=50\r\n",
             Placement::Loose);
}

}  // namespace mkdata
