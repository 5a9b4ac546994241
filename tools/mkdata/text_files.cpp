/*
 * Builds the game's text table, logo description and options file, and adds them to a data set.
 * BuildTextEntries indexes the known texts and lists by id, then emits one single text and one
 * line list for every id through kLastTextId, with filler wording where no known text exists.
 * AddTextFiles passes the text-table writer pointers into that vector, so the vector must stay
 * alive and unresized until the write returns.
 */
#include "mkdata/text_files.h"

#include <map>

#include "base/text_table.h"
#include "mkdata/picture_files.h"
#include "mkdata/sprite_painter.h"
#include "platform/byte_io.h"
#include "platform/game_name.h"

namespace mkdata {
namespace {

TextListEntry MakeEntry(int32_t id, int32_t kind, std::string key) {
    TextListEntry e;
    e.id = id;
    e.kind = kind;
    e.key = std::move(key);
    return e;
}

}  // namespace

std::vector<TextListEntry> BuildTextEntries() {
    std::map<int32_t, const KnownText*> texts;
    // emplace keeps the first entry when two known texts share an id.
    for (const KnownText& t : KnownTexts()) texts.emplace(t.id, &t);
    std::map<int32_t, const KnownList*> lists;
    for (const KnownList& l : KnownLists()) lists.emplace(l.id, &l);

    std::vector<TextListEntry> entries;
    // Two entries per id: with kLastTextId at 300 that is 602.
    entries.reserve(2 * (kLastTextId + 1));
    for (int32_t id = 0; id <= kLastTextId; ++id) {
        TextListEntry e = MakeEntry(id, 0, "text" + std::to_string(id));
        auto it = texts.find(id);
        // For example, an id of 5 with no known text gets "Text 5".
        e.text = it != texts.end() ? std::string(it->second->text) : "Text " + std::to_string(id);
        entries.push_back(std::move(e));
    }
    for (int32_t id = 0; id <= kLastTextId; ++id) {
        TextListEntry e = MakeEntry(id, 1, "list" + std::to_string(id));
        auto it = lists.find(id);
        if (it != lists.end())
            e.strings.assign(it->second->lines.begin(), it->second->lines.end());
        else
            e.strings = {"Line one of " + std::to_string(id), "Line two of " + std::to_string(id)};
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<uint8_t> EncodeLogoList(const std::string& image, int32_t x, int32_t y) {
    ByteWriter w;
    // Logo count, always one here, followed by the image name and its x, y position.
    w.I32(1);
    w.String(image);
    w.I32(x);
    w.I32(y);
    return w.Bytes();
}

SpriteLook LogoLook() {
    SpriteLook logo;
    logo.kind = LookKind::Logo;
    logo.colour = 0xFF8C3A5Au;
    logo.width = 256;
    logo.height = 96;
    logo.symbol = kGameName;
    return logo;
}

void AddTextFiles(DataSet& data) {
    std::vector<TextListEntry> entries = BuildTextEntries();
    std::vector<const TextListEntry*> order;
    order.reserve(entries.size());
    for (const TextListEntry& e : entries) order.push_back(&e);
    data.Add("text_list.dat", TextTable::Write(order));

    data.Add("logo_desc.dat", EncodeLogoList("logo01.bmp", 272, 200));
    AddAlphaPicture(data, "logo01.bmp", PaintFrame(LogoLook(), 0, 1));

    // Lines end in CRLF.
    data.Add("options.ini", "[Options]\r\nText type index=1\r\nSound pan factor(0-100)=50\r\n",
             Placement::Loose);
}

}  // namespace mkdata
