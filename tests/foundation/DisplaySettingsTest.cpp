/*
 * Checks how display settings and camera views compare, pass through a Boost text archive and ask
 * for rebuilds. Settings with known values are written and read back, and hand-written records of
 * versions 0 to 4 are read over preset settings to show which values survive. For the setters, one
 * recording object is installed as both field and program services. It notes rebuild requests as
 * strings in the order they arrive, so its list has to be cleared between checks.
 */
#include "foundation/DisplaySettings.h"

#include "foundation/BoostArchive.h"
#include "foundation/CameraView.h"
#include "foundation/FieldServices.h"
#include "foundation/ProgramServices.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Records the rebuilds asked of the field state; answers for the main panel and the camera.
struct RecordingViews : qvt::FieldServices, qvt::ProgramServices {
    // When false, GetMainPanelDisplayMode() reports that there is no panel, although it still
    // fills in the mode.
    bool hasPanel = false;
    int mode = 0;
    std::vector<std::string> calls;

    bool GetMainPanelDisplayMode(int& m) const override { m = mode; return hasPanel; }
    bool GetCameraViewType(int& v) const override { v = qvt::display_mode::kTopView; return true; }
    void CreateSkyboxTextures() override { calls.push_back("skybox"); }
    void CreateField() override { calls.push_back("field"); }
    void CreateGrid() override { calls.push_back("grid"); }
};

// Installs the views for one scope. SetFieldServices() hands back the previous pointer, which the
// destructor puts back, so the views object has to be declared before this one and outlive it.
class ScopedViews {
public:
    explicit ScopedViews(RecordingViews& views) : m_field(qvt::SetFieldServices(&views)), m_program(views) {}
    ~ScopedViews() { qvt::SetFieldServices(m_field); }

private:
    qvt::FieldServices* m_field;
    qvt::ScopedProgramServices m_program;
};

// The older-record test reads over these values: a switch the record lacks keeps the value given
// here, while one it holds turns to the opposite, so the two outcomes can be told apart.
DisplaySettings AllChanged()
{
    DisplaySettings d;
    d.SetPerformerStyle(PERFORMER_STYLE_SIMPLE_3D);
    d.SetCanvasTexture(CANVAS_TEXTURE_PAPER);
    d.SetCanvasTexturesEnabled(false);
    d.SetShowGrid(false);
    d.SetShowGroups(false);
    d.SetShowLabels(false);
    d.SetShowForms(false);
    d.SetShowPathsFrom(false);
    d.SetShowPathsTo(false);
    d.SetShowAllPaths(true);
    d.SetPathColours(false);
    d.SetShowScenery(false);
    d.SetAutoFitPerformers(false);
    return d;
}

}  // namespace

TEST(DisplaySettingsTest, CameraViewEqualityComparesEveryComponent)
{
    const CameraView standard(VECTOR3(0, -0.1f, 21), VECTOR3(0, 0, 0));
    EXPECT_EQ(CameraView(), standard);
    // Shifts one component per pass: 0 to 2 pick the eye's x, y, z and 3 to 5 the target's. For i
    // = 4, target[1] goes from 0 to 0.5.
    for (int i = 0; i < 6; ++i) {
        VECTOR3 eye = standard.GetEye(), target = standard.GetTarget();
        (i < 3 ? eye : target)[i % 3] += 0.5f;
        EXPECT_NE(CameraView(eye, target), standard) << i;
    }
}

TEST(DisplaySettingsTest, ArchiveRoundTripKeepsAllThirteenFields)
{
    const DisplaySettings written = AllChanged();
    // These numbers are exact in binary, so the decimal text gives back equal floats.
    const CameraView view(VECTOR3(1.25f, -3, 40), VECTOR3(0.5f, 0.25f, 0));
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        ar << written << view;
    }
    // Display settings (class header 0 5, then the items in version order), then the camera view and its eye.
    const std::string expectedStart =
        "22 serialization::archive 20 0 5 41 41 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 1.250000000e+00 ";
    // Only the start is compared, up to the eye's first component. After the two 41s come eight
    // zeros, the 1 of SetShowAllPaths(true), then zeros for path colours and auto-fit; the last
    // four zeros belong to the camera view and its eye.
    EXPECT_EQ(stream.str().substr(0, expectedStart.size()), expectedStart);

    DisplaySettings read;
    CameraView readView;
    qvt::TextIArchive in(stream);
    in >> read >> readView;
    EXPECT_EQ(read, written);
    EXPECT_EQ(readView, view);
}

TEST(DisplaySettingsTest, OlderRecordsLeaveTheMissingItemsAsTheyWere)
{
    struct Case {
        unsigned version;
        const char* body;
    };
    // Each record carries its version's items; those are all set to the opposite of AllChanged().
    const Case cases[] = {
        {0, "42 40 1 1 1 1 1 1"},
        {1, "42 40 1 1 1 1 1 1 1"},
        {2, "42 40 1 1 1 1 1 1 1 1"},
        {3, "42 40 1 1 1 1 1 1 1 1 0"},
        {4, "42 40 1 1 1 1 1 1 1 1 0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The version goes where the class header holds it, so version 2 gives "0 2 42 40 1 1 ..."
        // and reading stops after the scenery switch.
        std::stringstream stream("22 serialization::archive 20 0 " + std::to_string(c.version) + " " + c.body);
        DisplaySettings d = AllChanged();
        qvt::TextIArchive in(stream);
        in >> d;
        EXPECT_EQ(d.GetPerformerStyle(), PERFORMER_STYLE_2D_MARQUEE);
        EXPECT_EQ(d.GetCanvasTexture(), CANVAS_TEXTURE_FIELD);
        EXPECT_TRUE(d.GetShowGrid() && d.GetShowGroups() && d.GetShowLabels() && d.GetShowForms() &&
                    d.GetShowPathsFrom() && d.GetShowPathsTo());
        EXPECT_EQ(d.GetCanvasTexturesEnabled(), c.version >= 1);
        EXPECT_EQ(d.GetShowScenery(), c.version >= 2);
        // Reversed, because AllChanged() starts with true and records from version 3 on carry a 0.
        // Version 2 has no such item, so true stays.
        EXPECT_EQ(d.GetShowAllPaths(), c.version < 3);
        EXPECT_EQ(d.GetPathColours(), c.version >= 4);
        EXPECT_FALSE(d.GetAutoFitPerformers());
    }
}

TEST(DisplaySettingsTest, SettersRebuildTheFieldStateAsNeeded)
{
    DisplaySettings d;
    // Without a field state nothing is rebuilt, and nothing fails.
    d.SetCanvasTexture(CANVAS_TEXTURE_PAPER);
    d.SetCanvasTexturesEnabled(false);
    d.SetShowGrid(false);
    EXPECT_EQ(d.GetCanvasTexture(), CANVAS_TEXTURE_PAPER);

    RecordingViews views;
    ScopedViews installed(views);
    d.SetCanvasTexture(CANVAS_TEXTURE_FIELD);
    // The order counts here: a new canvas texture rebuilds the skybox, then the field, then the
    // grid.
    EXPECT_EQ(views.calls, (std::vector<std::string>{"skybox", "field", "grid"}));

    views.calls.clear();
    d.SetShowGrid(true);
    EXPECT_EQ(views.calls, std::vector<std::string>{"grid"});

    struct Row {
        bool hasPanel;
        int mode;
        bool rebuilds;
    };
    const Row rows[] = {
        {true, qvt::display_mode::kDrillPage, false},
        {true, qvt::display_mode::k3DView, true},
        {true, qvt::display_mode::kVideoRender, true},
        {false, 0, true},
    };
    // From the second row on the switch is already true, yet the field is still rebuilt: the
    // request depends on the panel's mode, not on a change of value. A missing panel counts as a
    // reason to rebuild.
    for (const Row& r : rows) {
        views.calls.clear();
        views.hasPanel = r.hasPanel;
        views.mode = r.mode;
        d.SetCanvasTexturesEnabled(true);
        EXPECT_EQ(views.calls, r.rebuilds ? std::vector<std::string>{"field"} : std::vector<std::string>{})
            << r.mode;
        EXPECT_TRUE(d.GetCanvasTexturesEnabled());
    }

    // The other switches only store their value.
    views.calls.clear();
    d.SetPerformerStyle(PERFORMER_STYLE_FULL);
    d.SetShowForms(false);
    d.SetAutoFitPerformers(false);
    EXPECT_TRUE(views.calls.empty());
}
