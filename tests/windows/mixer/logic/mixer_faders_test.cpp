// Fader maths at the limits, the keys of a selected fader (Home twice, End, pages, lines, the cycle through
// the columns and the master, deselection) and the wheel.
#include <gtest/gtest.h>

#include "ui/windows/mixer/logic/mixer_faders.h"
#include "ui/windows/mixer/logic/mixer_layout.h"

namespace qv2 {
namespace {

TEST(MixerFaders, ThumbAndDragAtTheLimits) {
    EXPECT_EQ(ThumbOffset(65535, false), 0);
    EXPECT_EQ(ThumbOffset(0, false), 116);
    EXPECT_EQ(ThumbOffset(32768, false), 57);
    EXPECT_EQ(ThumbOffset(32768, true), 0);
    EXPECT_EQ(ThumbOffset(0, true), 116);
    EXPECT_EQ(ThumbOffset(40000, true), 0) << "a master above its range";
    EXPECT_EQ(DragVolume(0, false), 65535u);
    EXPECT_EQ(DragVolume(116, false), 0u);
    EXPECT_EQ(DragVolume(-30, false), 65535u);
    EXPECT_EQ(DragVolume(200, false), 0u);
    EXPECT_EQ(DragVolume(58, false), 65535u - 32767u);
    EXPECT_EQ(DragVolume(0, true), 32768u);
    EXPECT_EQ(DragVolume(-5, true), 32768u);
    EXPECT_EQ(DragVolume(58, true), 16384u);
}

TEST(MixerFaders, PageClicksAndWheelStayInRange) {
    EXPECT_EQ(PageVolume(65535, true, false), 65535u);
    EXPECT_EQ(PageVolume(32768, true, true), 32768u);
    EXPECT_EQ(PageVolume(1000, false, false), 0u);
    EXPECT_EQ(PageVolume(30000, true, false), 34096u);
    EXPECT_EQ(WheelVolume(30000, 120, false), 34096u);
    EXPECT_EQ(WheelVolume(30000, -240, false), 21808u);
    EXPECT_EQ(WheelVolume(30000, 60, true), 32048u);
    EXPECT_EQ(WheelVolume(32000, 120, true), 32768u);
}

TEST(MixerFaders, Keys) {
    struct Case {
        u8 scan;
        int selected;
        u32 volume;
        FaderKeyAction action;
        u32 newVolume;
        int newSelected;
    };
    using A = FaderKeyAction;
    const Case cases[] = {
        {199, 0, 20000, A::Volume, 32768, 0}, // Home below unity: unity
        {199, 0, 32768, A::Volume, 65535, 0}, // ... pressed again: the top
        {199, 40, 100, A::Volume, 32768, 0},  // the master's Home: unity
        {207, 0, 40000, A::Volume, 32768, 0}, // End above unity: unity
        {207, 0, 32768, A::Volume, 0, 0},      {207, 40, 32768, A::Volume, 0, 0},
        {201, 0, 65000, A::Volume, 65535, 0}, // Page Up
        {209, 40, 2000, A::Volume, 0, 0},     // Page Down
        {200, 40, 32700, A::Volume, 32768, 0}, {208, 0, 1000, A::Volume, 744, 0},
        {203, 0, 0, A::Select, 0, 40},  // Left from column 0: the master
        {203, 40, 0, A::Select, 0, 23}, // Left from the master: the last column
        {205, 40, 0, A::Select, 0, 0},  // Right from the master: column 0
        {205, 23, 0, A::Select, 0, 40},        {205, 5, 0, A::Select, 0, 6},
        {28, 5, 0, A::Deselect, 0, 255},       {156, 5, 0, A::Deselect, 0, 255},
        {1, 40, 0, A::Deselect, 0, 255},       {30, 5, 0, A::None, 0, 0}, // "A": not a fader key
    };
    for (const Case& c : cases) {
        const FaderKeyResult r = FaderKey(c.scan, c.selected, c.volume, 24);
        EXPECT_EQ(r.action, c.action) << int{c.scan} << " " << c.selected;
        if (c.action == A::Volume) {
            EXPECT_EQ(r.volume, c.newVolume) << int{c.scan} << " " << c.selected;
        }
        if (c.action == A::Select || c.action == A::Deselect) {
            EXPECT_EQ(r.selected, c.newSelected) << int{c.scan} << " " << c.selected;
        }
    }
    EXPECT_EQ(FaderKey(205, 40, 0, 0).selected, MixerMaster) << "no column: the master stays";
}

} // namespace
} // namespace qv2
