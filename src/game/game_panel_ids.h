// The running game's two GUI panels: `GamePanel02` holds the advisor's buttons (hints off, continue, and
// the small panel with the hints-on button), `GamePanel01` the selection panels of a placed device and of
// a customer. Loader stage 4 declares them and records where they stand; the level reaches them through
// these globals and names.
#pragma once

#include <cstdint>

// Top-level indices of the two panels and serials of the advisor's controls; set once by loader stage 4,
// -1 before.
extern int32_t g_gamePanel02Index;
extern int32_t g_gamePanel01Index;
extern int32_t g_tutorButton01Serial;
extern int32_t g_tutorButton03Serial;
extern int32_t g_tutorPanel01Serial;
extern int32_t g_tutorPanel01Button01Serial;

// Names of the panels and of the controls the level looks up by name.
namespace game_panel {
inline constexpr char kGamePanel01[] = "GamePanel01";
inline constexpr char kGamePanel02[] = "GamePanel02";
inline constexpr char kDevicePanel[] = "DevicePanel01";
inline constexpr char kDeviceClose[] = "DevicePanel01Button01";
inline constexpr char kDeviceSell[] = "DevicePanel01Button02";
inline constexpr char kDeviceInfo[] = "DevicePanel01Button03";
inline constexpr char kDeviceMove[] = "DevicePanel01Button04";
inline constexpr char kDeviceRestock[] = "DevicePanel01Button05";
inline constexpr char kDevicePrevious[] = "DevicePanel01Button06";
inline constexpr char kDeviceNext[] = "DevicePanel01Button07";
inline constexpr char kCustomerPanel[] = "CustomerPanel01";
inline constexpr char kCustomerClose[] = "CustomerPanel01Button01";
inline constexpr char kCustomerInfo[] = "CustomerPanel01Button02";
inline constexpr char kTutorButton01[] = "TutorButton01";
inline constexpr char kTutorButton03[] = "TutorButton03";
inline constexpr char kTutorPanel01[] = "TutorPanel01";
inline constexpr char kTutorPanel01Button01[] = "TutorPanel01Button01";
}  // namespace game_panel

// The user tags of the panels' buttons: a drawn button asks the level with its tag whether the tutorial
// points at it. The other buttons carry 0.
enum PanelButtonTag : int32_t {
    kPanelTagClose = 1,
    kPanelTagInfo = 2,
    kPanelTagSell = 3,
    kPanelTagMove = 4,
    kPanelTagRestock = 5,
    kPanelTagPrevious = 6,
    kPanelTagNext = 7,
    kPanelTagHintsOn = 100,
};
