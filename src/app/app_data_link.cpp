/*
 * Forwards the game's load steps and cleanup to the game data, copying each of the three step
 * callbacks into the game data's step record.
 */
#include "app/app_data_link.h"

#include "game/game_data.h"

HRESULT AppDataLink::LoadData(const GameLoadSteps& steps) {
    GameData::LoadSteps dataSteps;
    dataSteps.cleanupGame = steps.cleanupGame;
    dataSteps.pushLoadedScreen = steps.pushLoadedScreen;
    dataSteps.fillLevelRecords = steps.fillLevelRecords;
    return data_.LoadData(dataSteps);
}

void AppDataLink::Cleanup() {
    data_.Cleanup();
}
