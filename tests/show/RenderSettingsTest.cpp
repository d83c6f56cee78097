// The render settings without windows: capture sizes, the whole-canvas zoom, the folder's label, the frames of a
// range and the render loop's files, cancel and failure.

#include "platform/ProgressReporter.h"
#include "show/RenderSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

using qvt::show::RenderSettings;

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

// Frames 33 ms apart in show time from the range's start to its end, over two sets of 4 counts at 500 ms a count
// with a lead-in count (set 1 count 0 at -500 ms).
TEST(RenderSettingsTest, FramesStepTheRangeIn33Milliseconds)
{
    const auto timeOf = [](int set, int count) { return static_cast<long>(((set - 1) * 4 + count - 1) * 500); };
    struct Case {
        const char* name;
        SetSubsetCount start, end;
        std::size_t frames;
        long first, last;
    };
    const Case cases[] = {
        {"a set from its lead-in count", {1, 0, 0}, {2, 0, 0}, 61, -500, 1480},
        {"from inside a set into the next", {1, 3, 0}, {2, 2, 0}, 46, 1000, 2485},
        {"a range of one moment", {2, 1, 0}, {2, 1, 0}, 1, 2000, 2000},
        {"an end before the start: the start alone", {2, 2, 0}, {1, 2, 0}, 1, 2500, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<long> times = RenderSettings::FrameTimes(c.start, c.end, timeOf);
        ASSERT_EQ(times.size(), c.frames);
        EXPECT_EQ(times.front(), c.first);
        EXPECT_EQ(times.back(), c.last);
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_EQ(times[i] - times[i - 1], RenderSettings::kFrameMs);
    }
}

TEST(RenderSettingsTest, EachFrameIsANumberedPictureUntilCancelOrFailure)
{
    qvt::test::TempDir dir;
    const std::vector<long> moments = {0, 33, 66};
    std::vector<long> shown;
    const auto show = [&](long ms) { shown.push_back(ms); };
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

// The file name is the start of every frame's name in the chosen folder: one that names folders is refused before
// any frame is drawn, and nothing is written in the folder, beside it or below it.
TEST(RenderSettingsTest, AFileNameThatNamesFoldersWritesNoFrame)
{
    qvt::test::TempDir dir;
    const wxString folder = dir.File("renders");
    ASSERT_TRUE(wxMkdir(folder));
    ASSERT_TRUE(wxMkdir(folder + "/sub"));
    const wxString absolute = dir.File("Elsewhere");
    for (const wxString& name : {wxString("../Escaped"), wxString("sub/Inside"), absolute, wxString("Show/")}) {
        SCOPED_TRACE(name.ToStdString());
        qvt::platform::ScriptedProgress progress;
        int drawn = 0;
        const RenderSettings::Outcome outcome = RenderSettings::Render(
            {0, 33}, folder, name, [](long) {}, [&drawn] {
                ++drawn;
                return wxImage(16, 9);
            });
        EXPECT_EQ(outcome.written, 0);
        EXPECT_EQ(drawn, 0);
        EXPECT_EQ(outcome.error, "The file name \"" + name +
                                     "\" holds a folder separator (\"/\"). The frames are written into the "
                                     "Location folder: type a name without one.");
    }
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    EXPECT_TRUE(files.empty()) << files[0];
}

}  // namespace
