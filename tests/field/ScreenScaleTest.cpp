// The least on-screen size of the performers' shapes in the top views.

#include "field/ScreenScale.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenScaleTest, GrowsOnlyWhenATopViewShowsTheShapeTooSmall)
{
    const struct {
        int view;
        float zoom;  // field units per pixel
        float expected;
    } cases[] = {
        {702, 0.04f, 2.56f},   // the default top view: an 18-pixel cell needs 0.72 units
        {703, 0.08f, 5.12f},   // the other top view, zoomed further out
        {702, 0.01f, 1.0f},    // zoomed in: 28 pixels already
        {702, 0.015625f, 1.0f},  // exactly 18 pixels: no growth
        {701, 0.04f, 1.0f},    // the perspective view keeps field sizes
        {704, 0.04f, 1.0f},    // nor does any other view grow it
        {702, 0.0f, 1.0f},     // a zoom not set yet
    };
    for (const auto& c : cases)
        EXPECT_NEAR(qvt::field::MinimumScreenScale(c.view, c.zoom, 0.28125f, 18.0f), c.expected, 1e-4f)
            << c.view << " at " << c.zoom;
}

} // namespace
