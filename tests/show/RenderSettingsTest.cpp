// The render settings without windows: capture sizes, the whole-canvas zoom, the folder's label, the frames of a
// range and the render loop's files, cancel and failure.

#include "platform/ProgressReporter.h"
#include "show/RenderSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

using qvt::show::RenderSettings;
using Moment = RenderSettings::Moment;

TEST(RenderSettingsTest, SizesZoomAndLabel)
{
    const wxSize window(1013, 577);
    EXPECT_EQ(RenderSettings::CaptureSize(RenderSettings::kCurrentFrame, window), window);
    EXPECT_EQ(RenderSettings::CaptureSize(RenderSettings::k800x600, window), wxSize(800, 600));
    EXPECT_EQ(RenderSettings::CaptureSize(RenderSettings::k1280x720, window), wxSize(1280, 720));
    EXPECT_EQ(RenderSettings::CaptureSize(RenderSettings::k1920x1080, window), wxSize(1920, 1080));

    // 360 x 160 feet, majors every 15 feet, in 1000 x 500 pixels: 0.39 across beats 0.38 along.
    EXPECT_NEAR(RenderSettings::WholeCanvasZoom(1000, 500, 360, 160, 15, 15), 0.039, 1e-6);
    // A tall window: the depth decides.
    EXPECT_NEAR(RenderSettings::WholeCanvasZoom(1000, 100, 360, 160, 15, 15), 0.19, 1e-6);
    EXPECT_EQ(RenderSettings::WholeCanvasZoom(0, 500, 360, 160, 15, 15), 0.0f);

    const std::pair<const char*, const char*> labels[] = {
        {"/home/drill/Documents/", "/.../Documents"},
        {"/home/drill/Documents/Renders", "/.../Renders"},
        {"/home/drill/", "/home/drill/"},
        {"/tmp", "/tmp"},
    };
    for (const auto& [folder, label] : labels)
        EXPECT_EQ(RenderSettings::LocationLabel(folder), label) << folder;
}

// Two sets of 4 counts at 500 ms a count: frames 33 ms apart show the count playing at their time.
TEST(RenderSettingsTest, FramesStepTheRangeIn33Milliseconds)
{
    const auto timeOf = [](int set, int count) { return static_cast<long>(((set - 1) * 4 + count) * 500); };
    const auto countsOf = [](int) { return 4; };
    const std::vector<Moment> frames =
        RenderSettings::FrameMoments(SetSubsetCount(1, 0, 0), SetSubsetCount(2, 0, 0), timeOf, countsOf);
    // 2000 ms: frames at 0, 33, ..., 1980.
    ASSERT_EQ(frames.size(), 61u);
    EXPECT_EQ(frames.front(), (Moment{1, 0}));
    EXPECT_EQ(frames[15], (Moment{1, 0}));  // 495 ms
    EXPECT_EQ(frames[16], (Moment{1, 1}));  // 528 ms
    EXPECT_EQ(frames.back(), (Moment{1, 3}));
    // A range of one moment is one frame.
    EXPECT_EQ(RenderSettings::FrameMoments(SetSubsetCount(2, 1, 0), SetSubsetCount(2, 1, 0), timeOf, countsOf),
              (std::vector<Moment>{{2, 1}}));
}

TEST(RenderSettingsTest, EachFrameIsANumberedPictureUntilCancelOrFailure)
{
    qvt::test::TempDir dir;
    const std::vector<Moment> moments = {{1, 0}, {1, 1}, {1, 2}};
    std::vector<Moment> shown;
    const auto show = [&](const Moment& moment) { shown.push_back(moment); };
    const auto draw = [] { return wxImage(16, 9); };
    {
        qvt::platform::ScriptedProgress progress;
        const RenderSettings::Outcome outcome = RenderSettings::Render(moments, dir.Path(), "Show", show, draw);
        EXPECT_EQ(outcome.written, 3);
        EXPECT_EQ(shown, moments);
        wxImage third(RenderSettings::FramePath(dir.Path(), "Show", 3), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(third.IsOk());
        EXPECT_EQ(third.GetSize(), wxSize(16, 9));
        EXPECT_TRUE(wxFileName(dir.Path(), "Show_00001.png").FileExists());
    }
    {
        qvt::platform::ScriptedProgress progress;
        progress.CancelAtUpdate(1);
        const RenderSettings::Outcome outcome = RenderSettings::Render(moments, dir.Path(), "Cut", show, draw);
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(outcome.written, 1);
        EXPECT_FALSE(wxFileName(dir.Path(), "Cut_00002.png").FileExists());
    }
    {
        qvt::platform::ScriptedProgress progress;
        const RenderSettings::Outcome outcome =
            RenderSettings::Render(moments, dir.Path() + "/missing", "Gone", show, draw);
        EXPECT_EQ(outcome.written, 0);
        EXPECT_FALSE(outcome.error.empty());
        const RenderSettings::Outcome blank =
            RenderSettings::Render(moments, dir.Path(), "Blank", show, [] { return wxImage(); });
        EXPECT_EQ(blank.written, 0);
        EXPECT_FALSE(blank.error.empty());
    }
}

}  // namespace
