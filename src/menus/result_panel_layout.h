// Where the loader put the parts of a result panel that are not controls: the content height that sizes
// the screen's framed window, the top of the featured customer's portrait and the top of the band that
// holds the customer's quote. The loader records them once, while it declares the panels.
#pragma once

#include <cstdint>

struct ResultPanelLayout {
    int32_t contentHeight = 0;
    int32_t pictureTop = 0;
    int32_t quoteTop = 0;
};

extern ResultPanelLayout g_lostDayLayout;
extern ResultPanelLayout g_lostDayFreePlayLayout;
extern ResultPanelLayout g_lostDayViewLayout;
extern ResultPanelLayout g_winLevelLayout;
extern ResultPanelLayout g_winTutorialLayout;
// The skip-tutorial question keeps its content height only (defined with its screen).
extern int32_t g_skipTutorialContentHeight;
