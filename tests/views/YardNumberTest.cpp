// The yard numbers on the far side of the field read upright to someone standing there: turned half a turn, as
// painted on a real field, not mirrored. Both the 3D field and the drill page are checked by comparing the far
// "50" with the near one turned and with the near one mirrored.

#include "views/FieldRenderSupport.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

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
    EXPECT_LT(agreement.turned * 4, agreement.mirrored)
        << "turned " << agreement.turned << ", mirrored " << agreement.mirrored;
}

TEST(YardNumberPageTest, TheFarSideOfTheDrillPageIsTurnedNotMirrored)
{
    Gui::DestroyInstance();
    Gui* gui = Gui::GetInstance();
    gui->InitializeGL();
    gui->CreateGrid();
    gui->GetPrintColours().fieldNumbersColor = VECTOR4(1.0f, 0.0f, 0.0f, 1.0f);  // numbers alone in red

    // The page in hundredths of field units, drawn at a quarter size.
    const double scale = 0.25;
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
    image.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/screenshots/yard-numbers-page.png", wxBITMAP_TYPE_PNG);
    const auto red = [&](double x, double y) {
        const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
        if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight())
            return false;
        return image.GetRed(px, py) > 160 && image.GetGreen(px, py) < 110 && image.GetBlue(px, py) < 110;
    };
    // The fifty's numbers: centred on x = W / 2, their middles about 283 less half the 80-unit text inside the
    // sidelines, so that the two lie half a turn apart about the field's centre.
    const double farMiddle = Md + 283.0 - 40.0;
    const Agreement agreement = Compare(red, W / 2, farMiddle, W / 2, Md + H / 2, 110.0, 70.0, 2.0);
    ASSERT_GT(agreement.paint, 200) << "no number painted on the far side";
    EXPECT_LT(agreement.turned * 4, agreement.mirrored)
        << "turned " << agreement.turned << ", mirrored " << agreement.mirrored;
    Gui::DestroyInstance();
}

} // namespace
