/*
 * Loads the options, the world-map points, the object catalogue and the campaign and free-play
 * level lists through the data hooks' readFile, and defines the shared level-state globals.
 * LoadData runs these loads in a fixed order, with the game's own steps called between them. A
 * missing file leaves the matching data as it was, or empty once Cleanup has run. PreparePreload
 * fills a sprite queue and a texture queue for one level, PreloadStep loads one entry per call,
 * and PreloadAll drains both queues. The level counts are capped at g_maxCampaignLevels and
 * g_maxFreeLevels, and every per-level getter checks against those caps.
 */
#include "game/game_data.h"

#include "audio/sound_globals.h"
#include "base/services.h"
#include "game/data_hooks.h"
#include "game/game.h"
#include "game/settings_file.h"
#include "game/stored_sprite_ids.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"

int32_t g_currentLevel = 0;
int32_t g_freePlayMode = 0;
int32_t g_reviewMode = 0;
int32_t g_freePlayRestart = 0;
const int32_t g_tutorialLevelCount = 3;
int32_t g_playerActed = 0;
float g_dayTakings = 0.0f;
int32_t g_levelLoading = 0;
float g_startMoneyBonus = -1.0f;

namespace {

// Null when i is negative, at or past the capped count, past the list's end, or names an empty
// entry. For example, with count 3 and a five-entry list, index 3 gives null even though the list
// holds it.
const char* EntryOf(const std::vector<std::string>& list, int32_t i, int32_t count) {
    if (i < 0 || i >= count || i >= static_cast<int32_t>(list.size())) return nullptr;
    const std::string& s = list[static_cast<size_t>(i)];
    return s.empty() ? nullptr : s.c_str();
}

// A missing file gives an empty list, and LoadLevelLists still assigns it, so after a load that
// list reads as having no levels.
std::vector<std::string> ReadTexts(const char* name) {
    auto bytes = GetDataHooks().readFile(name);
    if (!bytes) return {};
    return ReadTextListFile(bytes->data(), bytes->size());
}

// Layout names become file names: refused names keep their place but read as absent.
std::vector<std::string> ReadLayoutNames(const char* name) {
    std::vector<std::string> names = ReadTexts(name);
    for (std::string& n : names)
        if (!IsSafeLayoutName(n)) n.clear();
    return names;
}

// Same rule as ReadTexts: a missing idle file leaves that mode with no preload records.
std::vector<IdleLoadRecord> ReadIdle(const char* name) {
    auto bytes = GetDataHooks().readFile(name);
    if (!bytes) return {};
    return ReadIdleLoadFile(bytes->data(), bytes->size());
}

}  // namespace

// These free functions serve callers that hold no GameData pointer; they return 0 when the
// services have none.
int32_t CampaignLevelCount() {
    return GetServices().gameData ? GetServices().gameData->GetCampaignLevelCount() : 0;
}
int32_t FreeLevelCount() {
    return GetServices().gameData ? GetServices().gameData->GetFreeLevelCount() : 0;
}

GameData::GameData() = default;

// cleanupGame runs before this object's own Cleanup, and dataLoaded_ is already 1 when
// pushLoadedScreen runs. fillLevelRecords comes last, so it sees the campaign count of the freshly
// read lists. A step that is empty is skipped, and the result is always S_OK.
HRESULT GameData::LoadData(const LoadSteps& steps) {
    LoadOptions();
    if (steps.cleanupGame) steps.cleanupGame();
    Cleanup();
    dataLoaded_ = 1;
    if (steps.pushLoadedScreen) steps.pushLoadedScreen();
    LoadMapPoints();
    LoadObjects();
    LoadLevelLists();
    if (steps.fillLevelRecords) steps.fillLevelRecords();
    return S_OK;
}

HRESULT GameData::LoadOptions() {
    auto bytes = GetDataHooks().readFile("options.ini");
    if (!bytes) return S_OK;
    // Each option is set only when its key is present and non-empty; otherwise g_numberFormat and
    // g_soundPanFactor keep their values.
    std::string format = IniValue(bytes->data(), bytes->size(), "Options", "Text type index");
    if (!format.empty()) g_numberFormat = AtoiLike(format);
    std::string pan = IniValue(bytes->data(), bytes->size(), "Options", "Sound pan factor(0-100)");
    // Percent to fraction: "75" gives 75 / 100.0 = 0.75, and the double division keeps the
    // fraction.
    if (!pan.empty()) g_soundPanFactor = static_cast<float>(AtoiLike(pan) / 100.0);
    return S_OK;
}

HRESULT GameData::LoadMapPoints() {
    auto bytes = GetDataHooks().readFile("map_point_list.dat");
    if (!bytes) return S_OK;
    // Cleanup does not clear startPoint_ or mapPoints_, so a missing file keeps the points from
    // the previous load.
    ReadMapPointFile(bytes->data(), bytes->size(), startPoint_, mapPoints_);
    return S_OK;
}

void GameData::LoadObjects() {
    auto bytes = GetDataHooks().readFile("objects.dat");
    if (!bytes) return;
    ReadObjectsFile(bytes->data(), bytes->size(), catalog_);
}

void GameData::LoadLevelLists() {
    // Every list is replaced even when its file is missing, because the Read helpers return an
    // empty vector in that case.
    campaignAddresses_ = ReadTexts("level_address_list.dat");
    campaignLayouts_ = ReadLayoutNames("level_list.dat");
    campaignIdle_ = ReadIdle("level_idle_load_list.dat");
    freeAddresses_ = ReadTexts("level_address_list_free.dat");
    freeNames_ = ReadTexts("level_name_list_free.dat");
    freeLayouts_ = ReadLayoutNames("level_list_free.dat");
    freeIdle_ = ReadIdle("level_idle_load_list_free.dat");
}

void GameData::Cleanup() {
    // The name tables and the world-map points stay: the next load reads them again, and a file that is
    // missing then leaves them as they were.
    catalog_.objectTypes_.clear();
    catalog_.characterTypes_.clear();
    catalog_.roots_.clear();
    campaignLayouts_.clear();
    campaignAddresses_.clear();
    freeLayouts_.clear();
    freeAddresses_.clear();
    freeNames_.clear();
    campaignIdle_.clear();
    freeIdle_.clear();
    spriteQueue_.clear();
    textureQueue_.clear();
    // The cursors are reset together with the queues so that GetPreloadDone never exceeds
    // GetPreloadTotal.
    spriteCursor_ = textureCursor_ = 0;
}

int32_t GameData::IndexOfObjectType(const ObjectType* type) const {
    for (size_t i = 0; i < catalog_.objectTypes_.size(); ++i)
        if (catalog_.objectTypes_[i].get() == type && type) return static_cast<int32_t>(i);
    return -1;
}

CharacterType* GameData::GetCharacterType(int32_t i) const {
    if (i < 0 || i >= GetCharacterTypeCount()) return nullptr;
    return catalog_.characterTypes_[static_cast<size_t>(i)].get();
}

CatalogNode* GameData::GetCatalogRoot(int32_t i) const {
    if (i < 0 || i >= GetCatalogRootCount()) return nullptr;
    return catalog_.roots_[static_cast<size_t>(i)].get();
}

CatalogNode* GameData::FindCatalogNode(int32_t id) const {
    for (const auto& root : catalog_.roots_)
        if (CatalogNode* found = root->FindById(id)) return found;
    return nullptr;
}

GridPoint GameData::GetMapPoint(int32_t index) const {
    // An out-of-range index falls back to the start point. For example, with 4 points, index 4 or
    // -1 returns startPoint_.
    if (index < 0 || index >= GetMapPointCount()) return startPoint_;
    return mapPoints_[static_cast<size_t>(index)];
}

int32_t GameData::GetCampaignLevelCount() const {
    int32_t n = static_cast<int32_t>(campaignLayouts_.size());
    // A layout list longer than the cap reports the cap, so the getters cannot reach entries past
    // it.
    return n < g_maxCampaignLevels ? n : g_maxCampaignLevels;
}

int32_t GameData::GetFreeLevelCount() const {
    int32_t n = static_cast<int32_t>(freeLayouts_.size());
    return n < g_maxFreeLevels ? n : g_maxFreeLevels;
}

const char* GameData::GetLevelLayoutName(int32_t i) const {
    return EntryOf(campaignLayouts_, i, GetCampaignLevelCount());
}
const char* GameData::GetLevelAddress(int32_t i) const {
    return EntryOf(campaignAddresses_, i, GetCampaignLevelCount());
}
const char* GameData::GetFreeLevelLayoutName(int32_t i) const {
    return EntryOf(freeLayouts_, i, GetFreeLevelCount());
}
const char* GameData::GetFreeLevelAddress(int32_t i) const {
    return EntryOf(freeAddresses_, i, GetFreeLevelCount());
}
const char* GameData::GetFreeLevelName(int32_t i) const {
    return EntryOf(freeNames_, i, GetFreeLevelCount());
}

// The queues are always emptied first, so an index outside the capped count or the record list
// leaves a total of 0. Unknown type indices and environment ids outside 0 .. kEnvTextureNameCount
// - 1 are skipped.
HRESULT GameData::PreparePreload(int32_t levelIndex, int32_t isFreePlay) {
    spriteCursor_ = textureCursor_ = 0;
    spriteQueue_.clear();
    textureQueue_.clear();
    const std::vector<IdleLoadRecord>& records = isFreePlay ? freeIdle_ : campaignIdle_;
    int32_t count = isFreePlay ? GetFreeLevelCount() : GetCampaignLevelCount();
    if (levelIndex < 0 || levelIndex >= count || levelIndex >= static_cast<int32_t>(records.size()))
        return S_OK;
    const IdleLoadRecord& record = records[static_cast<size_t>(levelIndex)];
    for (int32_t i : record.characterTypes_)
        if (const CharacterType* type = GetCharacterType(i))
            type->CollectResources(&spriteQueue_, &textureQueue_);
    for (int32_t i : record.objectTypes_)
        if (const ObjectType* type = GetObjectType(i)) type->CollectResources(&spriteQueue_, &textureQueue_);
    for (int32_t e : record.envImages_)
        if (e >= 0 && e < kEnvTextureNameCount)
            textureQueue_.push_back(g_envTextureIds[static_cast<size_t>(e)]);
    return S_OK;
}

// One resource per call, all sprites before any texture. A missing manager or unknown id still
// advances its cursor, so the done count always reaches the total. Calls after that do nothing.
HRESULT GameData::PreloadStep() {
    const Services& services = GetServices();
    if (spriteCursor_ < spriteQueue_.size()) {
        const int32_t sprite = spriteQueue_[spriteCursor_++];
        AnimTexture* animation = services.animations ? services.animations->GetAnimTexture(sprite) : nullptr;
        if (animation) animation->EnsureLoaded();
    } else if (textureCursor_ < textureQueue_.size()) {
        const int32_t picture = textureQueue_[textureCursor_++];
        Texture* texture = services.textures ? services.textures->GetTexture(picture) : nullptr;
        if (texture) texture->EnsureLoaded();
    }
    return S_OK;
}

HRESULT GameData::PreloadAll() {
    // Without a level, the current player's levelCounter_ is taken as a campaign index. With no
    // player or a negative counter, it returns before touching the queues.
    if (!level_) {
        const PlayerData* players = g_game ? g_game->GetPlayerData() : nullptr;
        const PlayerProfile* player = players ? players->GetCurrentPlayer() : nullptr;
        const int32_t counter = player ? player->levelCounter_ : -1;
        if (counter < 0) return S_OK;
        PreparePreload(counter, 0);
    } else {
        PreparePreload(g_currentLevel, g_freePlayMode ? 1 : 0);
    }
    while (GetPreloadDone() < GetPreloadTotal()) PreloadStep();
    return S_OK;
}
