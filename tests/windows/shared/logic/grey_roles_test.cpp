// The grey levels of our pictures and the palette role each stands for; the average colour.
#include <gtest/gtest.h>

#include "ui/windows/shared/logic/grey_roles.h"

namespace qv2 {
namespace {

TEST(GreyRoles, Levels) {
    struct Case {
        u32 rgb;
        GreyRole role;
    };
    const Case cases[] = {
        {0xFFFFFF, GreyRole::Light},  {0xFEFEFE, GreyRole::Midlight}, {0xD1D1D1, GreyRole::Midlight},
        {0xD0D0D0, GreyRole::Button}, {0xB1B1B1, GreyRole::Button},   {0xB0B0B0, GreyRole::Dark},
        {0x717171, GreyRole::Dark},   {0x707070, GreyRole::Keep},     {0x000000, GreyRole::Shadow},
        {0xFF0000, GreyRole::Keep},   {0x00FF00, GreyRole::Keep},     {0xFFFFFE, GreyRole::Keep},
    };
    for (const Case& c : cases) EXPECT_EQ(GreyRoleOf(c.rgb), c.role) << std::hex << c.rgb;
}

TEST(GreyRoles, Average) {
    EXPECT_EQ(AverageColor(0x000000, 0xD4D0C8), 0x6A6864u);
    EXPECT_EQ(AverageColor(0xFF0001, 0x01FF00), 0x807F00u);
}

} // namespace
} // namespace qv2
