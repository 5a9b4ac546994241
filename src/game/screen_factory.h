// The screens the game object can open, by screen id, with the sound cue each plays when it opens, and the
// next-action codes that chain them.
#pragma once

#include <cstdint>

#include "base/cue_ids.h"

class ShellScreen;

// Screen ids 1..39. The factory builds nothing for the unused ones (2, 4, 5, 15, 16, 20, 21, 22); those
// that the callbacks or the screen base still name are listed too.
enum MenuScreenId : int32_t {
    kScreenMainMenu = 1,
    kScreenUnused2 = 2,  // no screen class; a screen carrying it still ends the level when it has opened
    kScreenMap = 3,
    kScreenUnused4 = 4,
    kScreenUnused5 = 5,
    kScreenInGameMenu = 6,
    kScreenLostDay = 7,
    kScreenLostLevel = 8,
    kScreenWinLevel = 9,
    kScreenWinGame = 10,
    kScreenWinLevelLast = 11,
    kScreenWinTutorialLevel = 12,
    kScreenExitGame = 13,
    kScreenSelectPlayer = 14,
    kScreenUnused15 = 15,
    kScreenUnused16 = 16,
    kScreenCreatePlayer = 17,
    kScreenDeletePlayer = 18,
    kScreenDupName = 19,
    kScreenUnused21 = 21,
    kScreenUnset = 22,  // a screen's id until it is given its own
    kScreenOptions = 23,
    kScreenAfterLoading = 24,
    kScreenHallOfFame = 25,
    kScreenFreePlay = 26,
    kScreenInfo = 27,
    kScreenStartLevel = 28,
    kScreenEnableTabs = 29,
    kScreenSkipTutorial = 30,
    kScreenStartViewLevel = 31,
    kScreenLostDayView = 32,
    kScreenViewLevel = 33,
    kScreenStartFreePlay = 34,
    kScreenLostDayFreePlay = 35,
    kScreenIdleLoading = 36,
    kScreenIntro = 37,
    kScreenStartNewFreeShop = 38,
    kScreenAfterWin = 39,
};

// What a closed screen asks the game object to do next.
enum ScreenAction : int32_t {
    kActionIntro = 1,
    kActionMap = 2,
    kActionNone = 3,
    kActionMainMenu = 4,
    kActionCloseMapStart = 5,
    kActionStartLevel = 6,
    kActionPlayScreen = 7,
    kActionFreePlayMenu = 8,
    kActionContinueFreeShop = 9,
    kActionNewFreeShop = 10,
    kActionMainMenuCreatePlayer = 11,
    kActionWinGame = 12,
    kActionWinGameToMenu = 13,
    kActionWinGameToCreate = 14,
};


struct ScreenFactoryEntry {
    int32_t id;
    const char* className;
    int32_t openCue;  // kCueNone when the screen opens silently
};

// The entry for a screen id, or null when the id creates nothing.
const ScreenFactoryEntry* FindScreenFactoryEntry(int32_t id);

// Builds the screen object for an id that has an entry, through the constructor the menu layer registers;
// null while none is registered.
using ScreenConstructor = ShellScreen* (*)(int32_t id);
ShellScreen* ConstructScreen(int32_t id);
// Null takes the constructor out again.
void SetScreenConstructor(ScreenConstructor constructor);
