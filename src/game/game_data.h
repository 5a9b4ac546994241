// The catalogue and level data the game object owns: objects.dat, the level lists, the world-map points,
// the preload queue and the catalogue queries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/services.h"  // GetServices().gameData
#include "game/level_lists.h"
#include "game/objects_file.h"
#include "platform/types.h"

class LevelView;

// Index of the level being played and whether it is a free-play shop (owned by the level code).
extern int32_t g_currentLevel;
extern int32_t g_freePlayMode;
// A finished campaign shop is being viewed again.
extern int32_t g_reviewMode;
// The free-play shop starts from its base layout instead of the player's saved one.
extern int32_t g_freePlayRestart;
// Campaign levels 0 .. g_tutorialLevelCount - 1 are tutorial levels.
extern const int32_t g_tutorialLevelCount;
// Cleared by every player action; some cues play only once per action.
extern int32_t g_playerActed;
// The day's customer payments, set to 0 by every start and new day.
extern float g_dayTakings;
// A level is being loaded.
extern int32_t g_levelLoading;
// The random start-money bonus of a campaign level; negative until the next campaign start draws one.
extern float g_startMoneyBonus;

class GameData {
public:
    // Steps of the game's data loading that belong to other parts of the program.
    struct LoadSteps {
        std::function<void()> cleanupGame;       // screens and the level go
        std::function<void()> pushLoadedScreen;  // screen 24 shown open at once
        std::function<void()> fillLevelRecords;  // one record per campaign level
    };

    GameData();

    // The whole data loading, in the game's order. Returns 0.
    HRESULT LoadData(const LoadSteps& steps);
    HRESULT LoadOptions();
    HRESULT LoadMapPoints();
    void LoadObjects();
    void LoadLevelLists();
    // Empties the catalogue, the level lists and the preload queue; the name tables and map points stay.
    void Cleanup();
    int32_t IsDataLoaded() const { return dataLoaded_; }

    // Catalogue.
    // Inline: the street's updates ask for types of their objects many times a tick.
    ObjectType* GetObjectType(int32_t i) const {
        return i >= 0 && i < GetObjectTypeCount() ? catalog_.objectTypes_[static_cast<size_t>(i)].get()
                                                  : nullptr;
    }
    int32_t GetObjectTypeCount() const { return static_cast<int32_t>(catalog_.objectTypes_.size()); }
    int32_t IndexOfObjectType(const ObjectType* type) const;
    CharacterType* GetCharacterType(int32_t i) const;
    int32_t GetCharacterTypeCount() const { return static_cast<int32_t>(catalog_.characterTypes_.size()); }
    CatalogNode* GetCatalogRoot(int32_t i) const;
    int32_t GetCatalogRootCount() const { return static_cast<int32_t>(catalog_.roots_.size()); }
    CatalogNode* FindCatalogNode(int32_t id) const;
    NameTables* GetNameTables() { return &catalog_.nameTables_; }
    Catalog& GetCatalog() { return catalog_; }

    // Level lists.
    GridPoint GetMapPoint(int32_t index) const;
    int32_t GetMapPointCount() const { return static_cast<int32_t>(mapPoints_.size()); }
    GridPoint GetStartPoint() const { return startPoint_; }
    int32_t GetCampaignLevelCount() const;
    int32_t GetFreeLevelCount() const;
    const char* GetLevelLayoutName(int32_t i) const;
    const char* GetLevelAddress(int32_t i) const;
    const char* GetFreeLevelLayoutName(int32_t i) const;
    const char* GetFreeLevelAddress(int32_t i) const;
    const char* GetFreeLevelName(int32_t i) const;
    // For the data tool and tests: set a list as if read.
    void SetCampaignLayoutNames(std::vector<std::string> names) { campaignLayouts_ = std::move(names); }
    void SetFreeLayoutNames(std::vector<std::string> names) { freeLayouts_ = std::move(names); }

    // Preload queue.
    HRESULT PreparePreload(int32_t levelIndex, int32_t isFreePlay);
    HRESULT PreloadStep();
    uint32_t GetPreloadDone() const { return static_cast<uint32_t>(spriteCursor_ + textureCursor_); }
    uint32_t GetPreloadTotal() const {
        return static_cast<uint32_t>(spriteQueue_.size() + textureQueue_.size());
    }
    // Without a running level: what the game object's current player's level counter names (nothing
    // without a current player); with one: the running level.
    HRESULT PreloadAll();

    // The running level, null when none.
    LevelView* GetLevel() const { return level_; }
    void SetLevel(LevelView* level) { level_ = level; }

    // Catalogue queries: positions or -1, pointers or null.
    int32_t FindCheapestTypeIndex(int32_t category, int32_t level) const;
    ObjectType* FindCheapestType(int32_t category, int32_t level) const;
    int32_t FindBestTypeIndexWithReserve(int32_t category, int32_t level) const;
    ObjectType* FindBestTypeWithReserve(int32_t category, int32_t level) const;
    int32_t PickTypeIndexForCategory(int32_t category, int32_t level) const;
    ObjectType* PickTypeForCategory(int32_t category, int32_t level) const;
    int32_t HasTypeForCategory(int32_t category, int32_t level) const;
    int32_t FindUpgradeTypes(int32_t typeIndex, int32_t* dearest) const;

private:
    void Reserve(int32_t category, int32_t level, int32_t& price, int32_t& area) const;

    Catalog catalog_;
    std::vector<std::string> campaignLayouts_, campaignAddresses_;
    std::vector<std::string> freeLayouts_, freeAddresses_, freeNames_;
    std::vector<IdleLoadRecord> campaignIdle_, freeIdle_;
    GridPoint startPoint_;
    std::vector<GridPoint> mapPoints_;
    int32_t dataLoaded_ = 0;
    std::vector<int32_t> spriteQueue_, textureQueue_;
    size_t spriteCursor_ = 0, textureCursor_ = 0;
    LevelView* level_ = nullptr;
};

// Campaign and free-play sizes of the running game's data (0 without data).
int32_t CampaignLevelCount();
int32_t FreeLevelCount();
