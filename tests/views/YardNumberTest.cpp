// The yard numbers on the far side of the field read upright to someone standing there: turned half a turn, as
// painted on a real field, not mirrored. Both the 3D field and the drill page are checked by comparing the far
// "50" with the near one turned and with the near one mirrored.

#include "views/FieldRenderSupport.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <functional>

namespace {

// How many of the samples differ between far(x, y) and near(f(x, y)); the samples where either is paint count.
struct Agreement {
    int turned = 0;    // far compared with the near number turned half a turn
    int mirrored = 0;  // far compared with the near number flipped top to bottom
    int paint = 0;
};

using Probe = std::function<bool(double x, double y)>;

// Samples a box around the far number (centred on cx, cy) against the box around the near one (the far box turned
// half a turn about the field's centre point (ox, oy)).
Agreement Compare(const Probe& paint, double cx, double cy, double ox, double oy, double halfWidth, double halfHeight,
                  double step)
{
    Agreement result;
    for (double dx = -halfWidth; dx <= halfWidth; dx += step)
        for (double dy = -halfHeight; dy <= halfHeight; dy += step) {
            const bool far = paint(cx + dx, cy + dy);
            const double nx = 2 * ox - cx, ny = 2 * oy - cy;  // the near number's centre
            result.paint += far;
            result.turned += far != paint(nx - dx, ny - dy);
            result.mirrored += far != paint(nx + dx, ny - dy);
        }
    return result;
}

class YardNumberTest : public qvt::test::FieldRenderTest {};

TEST_F(YardNumberTest, TheFarSideOfTheFieldInTheTopViewIsTurnedNotMirrored)
{
    LookDown(0.0f, 0.0f, 0.02f);
    const wxImage image = Render();
    SaveScreenshot(image, "yard-numbers-top.png");
    // The numbers stand 5.3 to 5.9 field units from the middle, the fifty straddling x = 0.
    const Agreement agreement = Compare(
        [&](double x, double y) { return qvt::test::IsLinePaint(At(image, static_cast<float>(x), static_cast<float>(y))); },
        0.0, 5.6, 0.0, 0.0, 0.6, 0.45, 0.01);
    ASSERT_GT(agreement.paint, 200) << "no number painted on the far side";
    EXPECT_LT(agreement.turned * 2, agreement.mirrored)
        << "turned " << agreement.turned << ", mirrored " << agreement.mirrored;
}

TEST(YardNumberPageTest, TheFarSideOfTheDrillPageIsTurnedNotMirrored)
{
    Gui::DestroyInstance();
    Gui* gui = Gui::GetInstance();
    gui->InitializeGL();
    gui->CreateGrid();
    gui->GetPrintColours().fieldNumbersColor = VECTOR4(1.0f, 0.0f, 0.0f, 1.0f);  // numbers alone in red

    // The page in hundredths of field units, drawn at half size.
    const double scale = 0.5;
    const double W = gui->GetHalfSize().x * 200.0, H = gui->GetHalfSize().y * 200.0;
    const double Md = gui->GetGridDistanceBetweenMajorLines(1) * 10.0;
    wxBitmap bitmap(static_cast<int>(W * scale) + 2, static_cast<int>((H + 2 * Md) * scale) + 2, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(scale, scale);
        gui->DrawField2D(dc, false);
    }
    const wxImage image = bitmap.ConvertToImage();
    qvt::test::KeepScreenshot(image, "yard-numbers-page.png");
    const auto isRed = [](const wxImage& picture, int x, int y) {
        return picture.GetRed(x, y) > 160 && picture.GetGreen(x, y) < 110 && picture.GetBlue(x, y) < 110;
    };
    const auto red = [&](int x, int y) { return isRed(image, x, y); };
    // The fifty's numbers, cut to their painted extent: a band about the middle of the page, above and below the
    // field's middle line.
    const int middleX = static_cast<int>(W / 2 * scale), middleY = static_cast<int>((Md + H / 2) * scale);
    const auto inkBox = [&](int top, int bottom) {
        wxRect box;
        for (int y = top; y < bottom; ++y)
            for (int x = middleX - 70; x <= middleX + 70; ++x)
                if (red(x, y))
                    box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
        return box;
    };
    const wxRect far = inkBox(0, middleY), near = inkBox(middleY, image.GetHeight());
    ASSERT_GT(far.width * far.height, 200) << "no number painted on the far side";
    ASSERT_GT(near.width * near.height, 200) << "no number painted on the near side";
    const wxImage farInk = image.GetSubImage(far);
    const wxImage nearInk = image.GetSubImage(near);
    const auto differences = [&](const wxImage& other) {
        int count = 0;
        const int w = std::min(farInk.GetWidth(), other.GetWidth()), h = std::min(farInk.GetHeight(), other.GetHeight());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                count += isRed(farInk, x, y) != isRed(other, x, y);
        return count;
    };
    const int turned = differences(nearInk.Rotate180()), mirrored = differences(nearInk.Mirror(false));
    EXPECT_LT(turned * 2, mirrored) << "turned " << turned << ", mirrored " << mirrored;
    Gui::DestroyInstance();
}

} // namespace
