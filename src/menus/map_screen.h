// The campaign map (screen 3): the street map with the path walked so far from level point to level point,
// the pawn on the point of the next level with its flares, drifting clouds, a board with the next level's
// number and address, and the buttons to go back, play, skip the tutorial or view a finished level again.
// After a win (or a skipped tutorial) the pawn walks from the previous point to the new one and salutes
// with a sound greet its arrival.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level_lists.h"
#include "menus/menu_panel.h"

class GuiControl;
class MapDriftEffect;

class MapMenuPanel : public MenuPanel {
public:
    MapMenuPanel();
    ~MapMenuPanel() override;

    int32_t Setup() override;
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;

    // Moves the player past the tutorial levels; the pawn walks through every tutorial point. Returns 0.
    int32_t SkipTutorial();
    // Clouds until there are cloudCount, spread across the screen (once, when the map is made).
    int32_t SpawnDriftEffects();
    // Clouds until there are cloudCount, entering at the left edge.
    int32_t SpawnDriftEffect();

    // Points drawn, the start point included: the counter's points, limited by the map and the campaign.
    int32_t DrawnPointCount() const;

    const D3DXVECTOR3& GetPawnPosition() const { return pawnPosition_; }
    int32_t GetWalkTarget() const { return walkTarget_; }
    float GetWalkDistance() const { return walkDistance_; }
    float GetSaluteTime() const { return saluteTime_; }
    float GetSalutePhase() const { return salutePhase_; }
    int32_t GetSaluteCounter() const { return saluteCounter_; }
    int32_t GetLevelCounter() const { return levelCounter_; }
    int32_t IsCampaignComplete() const { return campaignComplete_; }
    int32_t GetCloudCount() const { return cloudCount_; }
    const std::vector<std::unique_ptr<MapDriftEffect>>& GetClouds() const { return clouds_; }
    const std::string& GetLevelCaption() const { return levelCaption_; }
    float GetLevelCaptionScale() const { return levelCaptionScale_; }
    const std::string& GetAddressCaption() const { return addressCaption_; }
    float GetAddressCaptionScale() const { return addressCaptionScale_; }
    const std::vector<std::string>& GetCompletionLines() const { return completionLines_; }
    float GetFlarePhase() const { return flarePhase_; }

private:
    // The board's two lines, each shrunk to at most `limit` pixels.
    void BuildCaptions(float limit);
    void StepWalk(float dt);
    void StepSalutes(float dt);
    void SpawnSalute();
    void UpdateClouds(uint32_t now, IDirect3DDevice8* device);
    void DrawPath(IDirect3DDevice8* device) const;
    void DrawBoard(IDirect3DDevice8* device) const;

    std::vector<std::string> completionLines_;
    float completionScale_ = 0.75f;
    int32_t campaignComplete_ = 0;
    std::vector<std::unique_ptr<MapDriftEffect>> clouds_;
    int32_t cloudCount_ = 8;
    float flareAngle_ = 0.0f;
    float flarePhase_ = 0.0f;
    int32_t saluteCounter_ = 0;
    std::string levelCaption_;
    float levelCaptionScale_ = 0.7f;
    std::string addressCaption_;
    float addressCaptionScale_ = 0.7f;
    int32_t levelCounter_ = 0;
    int32_t walkTarget_ = -1;
    float walkDistance_ = 0.0f;
    float salutePhase_ = 0.0f;
    float saluteTime_ = 0.0f;
    D3DXVECTOR3 pawnPosition_{0.0f, 0.0f, 0.0f};
};

// The map point of a campaign level as the map uses it: the start point for -1 and any index outside the
// list, (0, 0) without game data.
GridPoint MapPoint(int32_t index);
// The direction of a path segment D (not of length 0), in radians, as the band sprite is turned.
float MapSegmentAngle(float dx, float dy);

int32_t OnMapBack(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnMapPlay(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnMapSkipTutorial(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnMapViewLevels(GuiControl* control, int32_t button, int32_t x, int32_t y);
