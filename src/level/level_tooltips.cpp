// The framed boxes of text the level draws: the general tooltip of a list of lines, the notice naming the
// objects that block a placement, the card of an object type and of a character type, the card's anchor, and
// the queue of tooltip requests the frame draws in two layers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/text_table.h"
#include "base/utility.h"
#include "game/character_type.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "level/level.h"
#include "level/level_draw_helpers.h"
#include "level/tooltip_request.h"
#include "world/placed_object.h"

using namespace level_draw;

namespace {

// Every box adds this on each side of its content, so a box around 100 pixels of text is 140 wide,
// and DrawFrame stretches its centre piece to the width and height less 40.
constexpr float kMargin = 20.0f;  // frame piece size; the content has this margin on every side
// A box below its point starts 27 pixels under it. A box above its point ends 5 pixels over it.
constexpr float kBelowGap = 27.0f, kAboveGap = 5.0f;
// The separator picture's height, centred on the position where its line would sit.
constexpr float kSeparatorHeight = 32.0f;
constexpr float kLineSpacing = 1.0f;
constexpr float kPictureGap = 20.0f;
constexpr float kWallShiftX = 29.0f, kWallShiftY = 13.0f;
constexpr int32_t kBlockedTextId = 3, kPriceTextId = 2;
const char* const kSeparatorLine = "\x1f--";

// Every line gets the height of "W" at the given font and scale, whatever its text, so the block
// measures and the drawing loops can step by one fixed amount.
float LineHeight(int32_t font, float scale) {
    return TextHeight(font, "W", scale) * kLineSpacing;
}

// Only a line equal to the whole separator string counts. A line that merely contains it is drawn
// as text.
bool IsSeparator(const std::string& line) {
    return line == kSeparatorLine;
}

struct Box {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    float CentreX() const { return x + w / 2.0f; }
    float CentreY() const { return y + h / 2.0f; }
};

// A box of the content size plus the margins at the preferred corner, kept on the screen.
Box PlaceBox(float x, float y, float w, float h) {
    // The top and left clamps run before the bottom and right ones, so a box taller than the
    // screen ends partly above it: with h = 800 on a 600 screen, y goes to 0 and then to -200.
    Box box{x, y, w, h};
    if (box.y < 0.0f) box.y = 0.0f;
    if (box.y > ScreenHeight() - h) box.y = ScreenHeight() - h;
    if (box.x < 0.0f) box.x = 0.0f;
    if (box.x > ScreenWidth() - w) box.x = ScreenWidth() - w;
    return box;
}

// A nine-piece frame: corners m by m, edges stretched along one axis, and the centre filling the
// inner width and height.
void DrawFrame(IDirect3DDevice8* device, const Box& b, float alpha) {
    const float m = kMargin, iw = b.w - 2.0f * m, ih = b.h - 2.0f * m;
    const float pieces[9][4] = {
        {b.x, b.y, m, m},           {b.x + m, b.y, iw, m},           {b.x + b.w - m, b.y, m, m},
        {b.x, b.y + m, m, ih},      {b.x + m, b.y + m, iw, ih},      {b.x + b.w - m, b.y + m, m, ih},
        {b.x, b.y + b.h - m, m, m}, {b.x + m, b.y + b.h - m, iw, m}, {b.x + b.w - m, b.y + b.h - m, m, m},
    };
    // Texture order: corners and edges clockwise from the top left, the centre after the left edge.
    constexpr int32_t kTexture[9] = {0, 1, 2, 7, 8, 3, 6, 5, 4};
    // kTexture maps each piece in row order to its border texture; for example, piece 3 (the left
    // edge) takes texture 7.
    for (int32_t i = 0; i < 9; ++i)
        Tex(device, kBlendPoint, {pieces[i][0], pieces[i][1], pieces[i][2], pieces[i][3]},
            GetServices().sprites.hintBorder[static_cast<size_t>(kTexture[i])], {alpha});
}

// How a line of a box is drawn; lines are always aligned on their vertical centre.
struct BoxTextStyle {
    uint32_t colour;
    float alpha;
    // Callers pass 1 with the box's centre x and 0 with the left edge of a text column.
    int32_t hAlign;
    float scale;
};

// Coordinates are rounded up and then moved back half a pixel, so 10.2 becomes 10.5. The fixed 1
// is the vertical alignment the style's comment describes.
void BoxText(int32_t font, float x, float y, const char* text, const BoxTextStyle& style) {
    Text(font, std::ceil(x) - 0.5f, std::ceil(y) - 0.5f, text,
         {style.colour, style.alpha, style.hAlign, 1, style.scale});
}

// The price is printed with %i, passed through FormatNumber and prefixed by service text 2 and a
// space. When that text is missing, the result starts with the space alone.
std::string PriceText(const ObjectType& type) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%i", type.price_);
    const char* label = GetServiceText(kPriceTextId);
    return std::string(label ? label : "") + " " + FormatNumber(digits);
}

// The card's measures, shared by its anchor and its drawing.
struct CardLayout {
    // Filled by LayOutCard: dh is the description block's height, nh the name's height, ph the
    // price's height and hb one body line.
    float dh = 0.0f, nh = 0.0f, ph = 0.0f, hb = 0.0f;
    // pictureWidth includes kPictureGap. The shifts stay 0 except for wall decorations.
    float pictureWidth = 0.0f, pictureHeight = 0.0f, shiftX = 0.0f, shiftY = 0.0f;
    float contentWidth = 0.0f;
    // Sprite ids of the still picture and the colour mask; mask stays -1 when the type is not
    // colourable.
    int32_t base = -1, mask = -1;
    float frameWidth = 0.0f, frameHeight = 0.0f;
    std::string price;
    Box box;
};

// The fonts and scales of a card's title and body.
struct CardFonts {
    int32_t titleFont;
    int32_t bodyFont;
    float titleScale;
    float bodyScale;
};

// Width is picture plus the widest of name, description and price, plus margins. Height is the
// taller of the text stack and the picture, plus margins. Example: a 60-wide frame gives
// pictureWidth 80, so 120 of content makes w = ceil(80 + 120 + 40) = 240.
CardLayout LayOutCard(const ObjectType& type, const CardFonts& fonts, float x, float y) {
    const int32_t titleFont = fonts.titleFont, bodyFont = fonts.bodyFont;
    const float titleScale = fonts.titleScale, bodyScale = fonts.bodyScale;
    CardLayout c;
    const float dw = Level::TextBlockWidth(&type.description_, bodyFont, bodyScale);
    c.dh = Level::TextBlockHeight(&type.description_, bodyFont, bodyScale);
    const float nw = TextWidth(titleFont, type.name_.c_str(), titleScale);
    c.nh = TextHeight(titleFont, type.name_.c_str(), titleScale);
    c.price = PriceText(type);
    const float pw = TextWidth(titleFont, c.price.c_str(), titleScale);
    c.ph = TextHeight(titleFont, c.price.c_str(), titleScale);
    c.hb = LineHeight(bodyFont, bodyScale);
    c.base = type.sprites_[ObjectType::kStillSlot];
    c.mask = type.colourable_ ? type.sprites_[ObjectType::kMaskSlot] : -1;
    // The base sprite gives the picture size, or the mask sprite for a colourable type without
    // one. With neither, the picture area stays 0 and the card holds only text.
    const AnimTexture* sized = SpriteOf(c.base);
    if (!sized && type.colourable_) sized = SpriteOf(c.mask);
    if (sized) {
        c.frameWidth = static_cast<float>(sized->GetFrameWidth());
        c.frameHeight = static_cast<float>(sized->GetFrameHeight());
        c.pictureWidth = c.frameWidth + kPictureGap;
        c.pictureHeight = c.frameHeight;
    }
    // Wall-hung decorations have their picture moved up and left, and its area shrunk by the same
    // amounts, so the text column moves left with it.
    if (type.IsDecoration() && !type.IsFloorItem()) {
        c.shiftX = kWallShiftX, c.shiftY = kWallShiftY;
        c.pictureWidth -= kWallShiftX, c.pictureHeight -= kWallShiftY;
    }
    c.contentWidth = std::max({nw, dw, pw});
    const float w = std::ceil(c.pictureWidth + c.contentWidth + 2.0f * kMargin);
    // The text stack is name, a blank body line, the description, a blank body line and the price,
    // matching the steps DrawObjectTypeCard takes.
    const float h = std::ceil(std::max(c.dh + c.ph + c.nh + 2.0f * c.hb, c.pictureHeight) + 2.0f * kMargin);
    // The card is centred on x with its bottom edge at y, then kept on the screen.
    c.box = PlaceBox(RoundNearest(x - w / 2.0f), RoundNearest(y - h), w, h);
    return c;
}

}  // namespace

// The line that a tooltip list carries to ask for a separator picture in its place.
const char* Level::TooltipSeparatorLine() {
    return kSeparatorLine;
}

// The height of a block of lines: ceil(n x line height); 0 for a null list.
float Level::TextBlockHeight(const std::vector<std::string>* lines, int32_t font, float scale) {
    if (!lines) return 0.0f;
    // Example: 3 lines of height 14.3 give ceil(42.9) = 43.
    return std::ceil(static_cast<float>(lines->size()) * LineHeight(font, scale));
}

// The widest line's width, rounded up; separator lines count 0; 0 for a null list.
float Level::TextBlockWidth(const std::vector<std::string>* lines, int32_t font, float scale) {
    if (!lines) return 0.0f;
    float widest = 0.0f;
    // Separators add no width, so their picture stretches to the widest text line.
    for (const std::string& line : *lines)
        if (!IsSeparator(line)) widest = std::max(widest, TextWidth(font, line.c_str(), scale));
    return std::ceil(widest);
}

// A framed box of lines, the first being the title. colours: optional 0x00BBGGRR per line. Returns 0.
int32_t Level::DrawTextBox(IDirect3DDevice8* device, const std::vector<std::string>* lines, int32_t font,
                           float x, float y, float alpha, float bodyScale, float titleScale,
                           int32_t placement, const std::vector<uint32_t>* colours) {
    // Nothing is drawn for a hidden box, a null list or an empty list.
    if (alpha <= 0.0f || !lines || lines->empty()) return 0;
    float w0 = TextBlockWidth(lines, font, bodyScale);
    const float hb = LineHeight(font, bodyScale), ht = LineHeight(font, titleScale);
    // The title line takes a title line's height instead of a body line's: 4 lines with body 14
    // and title 20 give 56 - 14 + 20 = 62.
    const float h0 = TextBlockHeight(lines, font, bodyScale) - hb + ht;
    // The first line is also measured at the title scale, since it may be wider than at the body
    // scale.
    if (!IsSeparator((*lines)[0])) w0 = std::max(w0, TextWidth(font, (*lines)[0].c_str(), titleScale));
    const float w = std::ceil(w0 + 2.0f * kMargin), h = std::ceil(h0 + 2.0f * kMargin);
    Box box;
    // Below: centred, with its top under y. Left: its right edge at x, centred vertically on y.
    // Any other placement: centred, with its bottom above y.
    if (placement == kTooltipBelow)
        box = PlaceBox(RoundNearest(x - w / 2.0f), RoundNearest(y + kBelowGap), w, h);
    else if (placement == kTooltipLeft)
        box = PlaceBox(RoundNearest(x - w), RoundNearest(y - h / 2.0f), w, h);
    else
        box = PlaceBox(RoundNearest(x - w / 2.0f), RoundNearest(y - kAboveGap - h), w, h);
    DrawFrame(device, box, alpha);
    const float cx = box.CentreX();
    // py is a line's vertical centre. It starts 0.35 of a body line below the block's top.
    float py = box.CentreY() - h0 / 2.0f + hb * 0.35f;
    for (size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (IsSeparator(line)) {
            // The separator picture spans the text width w0 and is centred on the line's position.
            Tex(device, kBlendPoint,
                {std::ceil(cx - w0 / 2.0f), std::ceil(py) - kSeparatorHeight / 2.0f, w0, kSeparatorHeight},
                GetServices().sprites.menuDialogLine01, {alpha});
        } else {
            // Lines past the end of the colour list, or all lines when there is no list, are
            // white.
            const uint32_t colour = colours && i < colours->size() ? (*colours)[i] : kWhite;
            BoxText(font, cx, py, line.c_str(), {colour, alpha, 1, i == 0 ? titleScale : bodyScale});
        }
        // After the title the step is the title's height. After every other line it is a body
        // line.
        py += i == 0 ? ht : hb;
    }
    return 0;
}

// The box naming the objects that stand in the way of a placement, hanging below (x, y). Returns 0.
int32_t Level::DrawPlacementBlockedNotice(IDirect3DDevice8* device, int32_t font, float x, float y,
                                          float alpha, float nameScale, float textScale) {
    // The device tooltip fade scales the alpha, so a fade of 0 hides the notice whatever alpha is
    // passed.
    const float a = alpha * tools_.deviceTooltipFade;
    const TextTable* texts = GetServices().texts;
    // The notice's text is entry 3 of the text table. Without the table or the entry, nothing is
    // drawn.
    const std::vector<std::string>* text = texts ? texts->GetTextStrings(kBlockedTextId) : nullptr;
    if (a <= 0.0f || !text) return 0;
    const float tw = TextBlockWidth(text, font, textScale), th = TextBlockHeight(text, font, textScale);
    const float ht = LineHeight(font, textScale), hn = LineHeight(font, nameScale);
    std::vector<const char*> names;
    float nw = 0.0f;
    // Ids whose object or type cannot be found are skipped, so the box lists and sizes only the
    // names it can show.
    for (int32_t id : tools_.blockingListShown) {
        const PlacedObject* object = FindDevice(id);
        const ObjectType* type = object && GetServices().gameData
                                     ? GetServices().gameData->GetObjectType(object->typeId_)
                                     : nullptr;
        if (!type) continue;
        names.push_back(type->name_.c_str());
        nw = std::max(nw, TextWidth(font, type->name_.c_str(), nameScale));
    }
    // One blank text line separates the message from the names, then one line per name.
    const float hs = ht + hn * static_cast<float>(names.size());
    const float w = std::ceil(std::max(tw, nw) + 2.0f * kMargin), h = std::ceil(th + hs + 2.0f * kMargin);
    const Box box = PlaceBox(RoundNearest(x - w / 2.0f), RoundNearest(y), w, h);
    DrawFrame(device, box, a);
    float py = box.CentreY() - (th + hs) / 2.0f + ht * 0.5f;
    for (const std::string& line : *text) {
        BoxText(font, box.CentreX(), py, line.c_str(), {kWhite, a, 1, textScale});
        py += ht;
    }
    // This step makes the blank line counted in hs.
    py += ht;
    for (const char* name : names) {
        // Blocking names are drawn in red.
        BoxText(font, box.CentreX(), py, name, {kRed, a, 1, nameScale});
        py += hn;
    }
    return 0;
}

// Where the card of a type drawn near (x, y) would stand: the top centre of its box, kept on the
// screen; (0, 0, 0) for a null type.
D3DXVECTOR3 Level::GetObjectTypeCardAnchor(const ObjectType* type, int32_t titleFont, int32_t bodyFont,
                                           int32_t x, int32_t y, float titleScale, float bodyScale) const {
    if (!type) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const CardLayout c = LayOutCard(*type, {titleFont, bodyFont, titleScale, bodyScale},
                                    static_cast<float>(x), static_cast<float>(y));
    // Rounded centre x and the box's top y, from the same layout the card itself uses.
    return D3DXVECTOR3(RoundNearest(c.box.CentreX()), c.box.y, 0.0f);
}

int32_t Level::DrawObjectTypeCard(IDirect3DDevice8* device, const ObjectType* type, int32_t titleFont,
                                  int32_t bodyFont, float x, float y, float alpha, float titleScale,
                                  float bodyScale, float r, float g, float b, int32_t ignoreMoney) {
    // A null type or an alpha of 0 or less draws nothing.
    if (!type || alpha <= 0.0f) return 0;
    const CardLayout c = LayOutCard(*type, {titleFont, bodyFont, titleScale, bodyScale}, x, y);
    DrawFrame(device, c.box, alpha);
    // Picture and text column together are centred in the box. The picture starts at left, and the
    // text at left plus pictureWidth.
    const float left = c.box.CentreX() - (c.pictureWidth + c.contentWidth) / 2.0f;
    const float px = RoundNearest(left - c.shiftX);
    const float py = RoundNearest(c.box.CentreY() - c.shiftY - c.pictureHeight / 2.0f);
    // Section index 0 for categories with an animated section, -1 otherwise. The still frame comes
    // from the category.
    const int32_t section = HasAnimatedSection(type->category_) ? 0 : -1;
    const float frame = StillFrameOf(type->category_);
    // Sections draw in two layers: layer 0 under the base sprite and layer 1 over the base and
    // mask.
    auto sections = [&](int32_t layer) {
        if (type->hasSections_)
            type->DrawSections(device, kBlendPoint, px, py, c.frameWidth, c.frameHeight, c.frameWidth,
                               c.frameHeight, 0.0f, 0, alpha, layer, section, 255, 255, 255);
    };
    sections(0);
    Sprite(device, kBlendPoint, {px, py, c.frameWidth, c.frameHeight}, c.base, frame, {alpha});
    // The mask sprite is drawn over the base, tinted by the paint channels r, g and b.
    if (type->colourable_)
        Sprite(device, kBlendPoint, {px, py, c.frameWidth, c.frameHeight}, c.mask, frame,
               {alpha, Channel(r), Channel(g), Channel(b)});
    sections(1);
    const float tx = left + c.pictureWidth;
    // Start at the centre of the first line, as in LayOutCard's stack: name, gap, description, and
    // after the description the price.
    float ty = c.box.CentreY() - (c.dh + c.ph + c.nh + 2.0f * c.hb) / 2.0f + c.hb / 2.0f;
    BoxText(titleFont, tx, ty, type->name_.c_str(), {kWhite, alpha, 0, titleScale});
    ty += c.nh + c.hb;
    for (const std::string& line : type->description_) {
        BoxText(bodyFont, tx, ty, line.c_str(), {kWhite, alpha, 0, bodyScale});
        ty += c.hb;
    }
    ty += c.ph;
    // The price turns red when it exceeds the money, unless ignoreMoney is set, as for a card
    // shown where buying is not the question.
    const bool tooDear = static_cast<float>(type->price_) > cash_.money && !ignoreMoney;
    BoxText(titleFont, tx, ty, c.price.c_str(), {tooDear ? kRed : kWhite, alpha, 0, titleScale});
    return 0;
}

int32_t Level::DrawCharacterTypeTooltip(IDirect3DDevice8* device, const CharacterType* type,
                                        int32_t titleFont, int32_t bodyFont, float x, float y, float alpha,
                                        float titleScale, float bodyScale, float frame) {
    if (!type || alpha <= 0.0f) return 0;
    const float dw = TextBlockWidth(&type->description_, bodyFont, bodyScale);
    const float dh = TextBlockHeight(&type->description_, bodyFont, bodyScale);
    const float nw = TextWidth(titleFont, type->name_.c_str(), titleScale);
    const float nh = TextHeight(titleFont, type->name_.c_str(), titleScale);
    const float hb = LineHeight(bodyFont, bodyScale);
    const int32_t portrait = type->sprites_[CharacterType::kPictureSlot];
    Texture* picture = TextureOf(portrait);
    const float fw = picture ? static_cast<float>(picture->GetWidth()) : 0.0f;
    const float fh = picture ? static_cast<float>(picture->GetHeight()) : 0.0f;
    // Without a portrait texture the picture takes no width, and the name and description fill the
    // box.
    const float pw0 = picture ? fw + kPictureGap : 0.0f, ph0 = fh;
    const float cw = std::max(nw, dw);
    const float w = std::ceil(pw0 + cw + 2.0f * kMargin);
    // Height is the taller of the text stack (name, a blank line, the description, a blank line)
    // and the portrait, plus margins.
    const float h = std::ceil(std::max(dh + nh + 2.0f * hb, ph0) + 2.0f * kMargin);
    const Box box = PlaceBox(RoundNearest(x - w / 2.0f), RoundNearest(y - h), w, h);
    DrawFrame(device, box, alpha);
    const float left = box.CentreX() - (pw0 + cw) / 2.0f;
    (void)frame;  // the portrait is a still picture
    if (picture)
        DrawTexture(device, kBlendPoint, RoundNearest(left), RoundNearest(box.CentreY() - ph0 / 2.0f), fw, fh,
                    picture, 255, 255, 255, alpha, 0);
    // The text stack is centred vertically in the box, starting at the centre of the name line.
    float ty = box.CentreY() - (dh + nh + 2.0f * hb) / 2.0f + hb / 2.0f;
    BoxText(titleFont, left + pw0, ty, type->name_.c_str(), {kWhite, alpha, 0, titleScale});
    ty += nh + hb;
    for (const std::string& line : type->description_) {
        BoxText(bodyFont, left + pw0, ty, line.c_str(), {kWhite, alpha, 0, bodyScale});
        ty += hb;
    }
    return 0;
}

// ---- Tooltip requests ----

// Queues a tooltip for this frame (the lines are not copied: they must live until the frame is drawn). A
// negative title scale means the body scale.
int32_t Level::AddTooltipRequest(const std::vector<std::string>* lines, int32_t font, int32_t x, int32_t y,
                                 float alpha, float scale, int32_t r, int32_t g, int32_t b, float titleScale,
                                 int32_t placement, int32_t layer, const std::vector<uint32_t>* lineColours) {
    auto request = std::make_unique<TooltipRequest>();
    // The colours are copied into the request, but the lines are kept only as a pointer.
    if (lineColours) request->lineColours = *lineColours;
    request->layer = layer;
    request->red = static_cast<float>(r), request->green = static_cast<float>(g),
    request->blue = static_cast<float>(b);
    request->lines = lines;
    request->font = font;
    request->x = x, request->y = y;
    request->alpha = alpha;
    request->bodyScale = scale;
    request->titleScale = titleScale < 0.0f ? scale : titleScale;
    request->placement = placement;
    // Requests queue in call order. The layer stored above chooses which of the frame's two passes
    // draws each one.
    hud_.tooltipRequests.push_back(std::move(request));
    return 0;
}
