/*
 * Tests a spinner with range 3 whose two child arrow buttons step its value between 0 and the
 * range. The scroll callback fires once for each click that changes the value. Each step presses
 * and releases the mouse at given points: a release at y 45, below the 40-high control, changes
 * nothing. Once the value reaches the range, the next button is disabled. Clamping through
 * SetValue or SetRange moves the value without a callback, and the previous value is kept.
 */
#include "gui/gui_spinner.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"

namespace {

class GuiSpinnerTest : public GuiFixture {
protected:
    static int32_t CountScroll(GuiControl*) {
        ++scrolls;
        return 0;
    }
    // Static counter, so the test zeroes it before building the spinner.
    static inline int scrolls = 0;
};

TEST_F(GuiSpinnerTest, ValueStepsWithTheArrowsAndClampsSilently) {
    scrolls = 0;
    GuiControlDesc d = Desc("Spin", 10, 10, 20, 40);
    d.onScroll = CountScroll;
    d.range = 3;
    auto* spinner = new GuiSpinner(&d);
    manager.AddTopLevel(spinner);
    Prepare();
    EXPECT_STREQ(spinner->GetChild(0)->GetName(), "ButtonPrev");
    EXPECT_EQ(spinner->GetPrevButton()->GetY(), 20) << "the lower button counts down";
    EXPECT_EQ(spinner->GetHeight(), 40);

    struct {
        const char* step;
        int32_t downX;
        int32_t downY;
        int32_t upY;
        int32_t value;
        int scrolls;
    } steps[] = {
        {"up arrow", 15, 15, 15, 1, 1},
        {"up arrow", 15, 15, 15, 2, 2},
        {"down arrow", 15, 35, 35, 1, 3},
        {"released off", 15, 15, 45, 1, 3},
        {"up to the range", 15, 15, 15, 2, 4},
        {"up to the range", 15, 15, 15, 3, 5},
        {"disabled at the range", 15, 15, 15, 3, 5},
    };
    for (const auto& s : steps) {
        manager.OnMouseDown(s.downX, s.downY, 0);
        manager.OnMouseUp(s.downX, s.upY, 0);
        EXPECT_EQ(spinner->GetValue(), s.value) << s.step;
        EXPECT_EQ(scrolls, s.scrolls) << s.step;
    }
    // Reaching the range disables the next button, so the last click in the table counts nothing.
    EXPECT_FALSE(spinner->GetNextButton()->IsEnabled());
    spinner->SetValue(7);
    EXPECT_EQ(spinner->GetValue(), 3);
    EXPECT_EQ(scrolls, 5) << "a value above the range clamps without a callback";
    spinner->SetRange(0);
    EXPECT_EQ(spinner->GetValue(), 0);
    EXPECT_FALSE(spinner->GetPrevButton()->IsEnabled());
    EXPECT_FALSE(spinner->GetNextButton()->IsEnabled());
    // SetRange(0) clamps the value from 3 to 0 and leaves 3 as the previous value.
    EXPECT_EQ(spinner->GetPreviousValue(), 3);
}

}  // namespace
