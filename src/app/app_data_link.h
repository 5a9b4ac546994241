// The game object's data link over the game data.
#pragma once

#include "game/game.h"

class GameData;

// Game::LoadData runs the game data's loading with the game's own steps in their places.
class AppDataLink : public GameDataLink {
public:
    explicit AppDataLink(GameData& data) : data_(data) {}
    HRESULT LoadData(const GameLoadSteps& steps) override;
    void Cleanup() override;

private:
    GameData& data_;
};
