/*
 * Checks that ScopedKeyState decides which keys count as down while it lives: the innermost one
 * alone applies, and the one outside it takes over again when it ends.
 */
#include "platform/KeyState.h"

#include <gtest/gtest.h>

TEST(KeyStateTest, OverrideDecidesTheModifiersAndNests)
{
    using namespace qvt::platform;
    {
        ScopedKeyState keys({WXK_CONTROL});
        EXPECT_TRUE(IsControlAlone());
        EXPECT_FALSE(IsKeyDown('A'));
        {
            ScopedKeyState more({WXK_CONTROL, WXK_ALT, 'A'});
            EXPECT_EQ(GetModifiers(), wxMOD_CONTROL | wxMOD_ALT);
            EXPECT_FALSE(IsControlAlone());
            EXPECT_TRUE(IsKeyDown('A'));
        }
        EXPECT_TRUE(IsControlAlone());
    }
    ScopedKeyState none({});
    EXPECT_EQ(GetModifiers(), wxMOD_NONE);
}
