// The real program on the test's own display, with no window manager: the frame grown from a small size to a large
// one while the 3D view shows, and again while the top view shows. Each view fills the whole of its grown window,
// not only the part that the old size covered. Screenshots: screenshots/view-grown-3d.png and view-grown-2d.png.

#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/regex.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where the views stand in the frame, from the last state line of the log.
wxRect LastViewRect(const wxString& log)
{
    wxRegEx state("Automation: state .* x=([0-9]+) y=([0-9]+) width=([0-9]+) height=([0-9]+)");
    wxRect rect;
    for (const wxString& line : wxSplit(log, '\n'))
        if (state.Matches(line)) {
            long values[4] = {};
            for (int i = 0; i < 4; ++i)
                state.GetMatch(line, static_cast<size_t>(i + 1)).ToLong(&values[i]);
            rect = wxRect(static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                          static_cast<int>(values[3]));
        }
    return rect;
}

// The mean colour of a block of the image.
std::vector<double> Mean(const wxImage& image, const wxRect& block)
{
    std::vector<double> sum(3, 0.0);
    int count = 0;
    for (int y = block.y; y < block.GetBottom(); ++y)
        for (int x = block.x; x < block.GetRight(); ++x) {
            sum[0] += image.GetRed(x, y);
            sum[1] += image.GetGreen(x, y);
            sum[2] += image.GetBlue(x, y);
            ++count;
        }
    for (double& channel : sum)
        channel /= std::max(count, 1);
    return sum;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b)
{
    double most = 0.0;
    for (std::size_t i = 0; i < 3; ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

TEST(ViewResizeScenarioTest, AGrownFrameShowsEachViewOverItsWholeWindow)
{
    qvt::test::TempDir home;
    const wxString shot3d = qvt::test::ScreenshotPath("view-grown-3d.png");
    const wxString shot2d = qvt::test::ScreenshotPath("view-grown-2d.png");
    const wxString script = "otherwise=no;size=700,520;settle;view=3d;settle;size=1260,980;settle;state;screenshot=" +
                            shot3d + ";view=2d;settle;size=700,520;settle;size=1260,980;settle;state;screenshot=" +
                            shot2d + ";close";
    wxString log;
    ASSERT_EQ(qvt::test::RunProgram(home.Path(), script, "", log), 0) << log;
    const wxRect view = LastViewRect(log);
    ASSERT_GT(view.width, 1000) << log;
    ASSERT_GT(view.height, 700) << log;
    for (const wxString& path : {shot3d, shot2d}) {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
        ASSERT_GE(image.GetWidth(), view.GetRight()) << path;
        ASSERT_GE(image.GetHeight(), view.GetBottom()) << path;
        // The view looks at the middle of the field, so its picture is the same on the left and on the right:
        // blocks at the left and the right edge, at the top and near the bottom, agree in colour.
        const int side = 40, inset = 12;
        for (int y : {view.y + view.height / 5, view.y + view.height * 4 / 5}) {
            const wxRect left(view.x + inset, y, side, side), right(view.GetRight() - inset - side, y, side, side);
            EXPECT_LT(Distance(Mean(image, left), Mean(image, right)), 40.0)
                << path << ": the left and the right edge differ at height " << y - view.y << " of " << view.height;
        }
    }
}

} // namespace
