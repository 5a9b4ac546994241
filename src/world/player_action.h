// The player actions the level reports to its tutorial before letting them happen; a tutorial step waits
// for one of them (with its parameters).
#pragma once

#include <cstdint>

enum PlayerAction : int32_t {
    kActionGoalsReached = 1,
    kActionConfirmText = 3,
    kActionSelectDevice = 4,
    kActionSelectCustomer = 5,
    kActionRotate = 6,
    kActionSellTool = 7,
    kActionCancel = 8,
    kActionPickItem = 9,
    kActionOpenTab = 10,
    kActionPickColouredItem = 11,
    kActionPause = 12,
    kActionNormalSpeed = 13,
    kActionFastSpeed = 14,
    kActionMoveDevice = 15,
    kActionSellDevice = 16,
    kActionPlaceDevice = 17,
    kActionPlaceFloorItem = 18,
    kActionPlaceWallItem = 19,
    kActionDeviceInfo = 20,
    kActionOutOfStock = 21,
    kActionRestock = 22,
    kActionCustomerArrived = 23,
    kActionServiceBegun = 24,
    kActionServiceDone = 25,
    kActionCustomerServed = 26,
    kActionCustomerGaveUp = 27,
    kActionBubbleShown = 28,  // a customer's wish bubble is fully shown
    kActionCustomerInfo = 29,
    kActionUseWishBubble = 30,
    kActionPickColour = 31,
    kActionClosePanel = 32,
    kActionMoneyChanged = 34,
};
