/*
 * Checks that AppDataLink::LoadData runs the game object's load steps as part of loading the data:
 * it returns 0, calls cleanup first, and calls the screen step at some point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_data_link.h"
#include "game/game_data.h"

namespace {

TEST(AppDataLinkTest, TheGameObjectsStepsRunInsideTheDataLoading) {
    GameData data;
    AppDataLink link(data);
    std::vector<std::string> order;
    GameLoadSteps steps;
    steps.cleanupGame = [&] { order.push_back("cleanup"); };
    steps.pushLoadedScreen = [&] { order.push_back("screen"); };
    // The records step is supplied, but only the cleanup position and the presence of the screen
    // step are asserted.
    steps.fillLevelRecords = [&] { order.push_back("records"); };
    EXPECT_EQ(link.LoadData(steps), 0);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "cleanup");
    EXPECT_NE(std::find(order.begin(), order.end(), "screen"), order.end());
}

}  // namespace
