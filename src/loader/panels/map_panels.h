// The panels of the campaign map, the free-play shop choice, the list of finished levels, the three level
// briefings and the notice about the catalogue's new tabs, as loader stage 4 declares them. Each enum gives
// a panel's children in declaration order, which is their child order.
#pragma once

#include <cstdint>

class ControlDeclaration;
class GuiPanel;

enum class StartViewLevelChild : int32_t { kLabel01Shadow, kLabel01, kButton01, kCount };

enum class StartFreePlayChild : int32_t {
    kLabel01Shadow,
    kLabel01,
    kLinePanel01,
    kLinePanel02,
    kLinePanel04,
    kLabel03,
    kLabel05,
    kButton01,
    kCount
};

enum class StartLevelChild : int32_t {
    kLabel01Shadow,
    kLabel01,
    kLinePanel01,
    kLinePanel02,
    kLinePanel03,
    kLinePanel04,
    kLabel03,
    kLabel04,
    kLabel05,
    kButton01,
    kCount
};

enum class TabsNoticeChild : int32_t {
    kLabel01Shadow,
    kLabel01,
    kLinePanel02,
    kButton02,
    kButton03,
    kButton04,
    kButton01,
    kCount
};

enum class MapChild : int32_t { kButton01, kButton02, kButton03, kButton04, kCount };

enum class ReplayChild : int32_t {
    kLabel03Shadow,
    kLabel03,
    kLabel04Shadow,
    kLabel04,
    kButton01,
    kButton02,
    kCount
};

enum class ViewLevelChild : int32_t {
    kLabel03Shadow,
    kLabel03,
    kPanelListBox01,
    kListBox01,
    kButton01,
    kButton02,
    kCount
};

GuiPanel* DeclareStartViewLevelMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareStartFreePlayMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareStartLevelMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareEnableTab2And3MenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareMapMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareReplayMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareViewLevelMenuPanel01(ControlDeclaration& d);
