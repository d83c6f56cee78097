// The performers in the top view's display pass: a performer's path to the next set is drawn with it, and only
// while the view shows paths to the next set; its label reads beside it while the view shows labels.

#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performers/Performer.h"
#include "support/ImageDifference.h"
#include "support/InfoLabels.h"
#include "views/FieldRenderSupport.h"
#include "views/ViewScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace {

class PerformerSceneTest : public qvt::test::DrillRenderTest {
protected:
    PerformerSceneTest() : DrillRenderTest(2) {}
    void SetUpScene() override
    {
        performer = PerformerListSingleton::GetInstance()->AddPerformer(-4.0f, kPathY, "James");
        performer->SetPosition(VECTOR3(4.0f, kPathY, 0.0f), 2, 0);
        sets->SetCurrentSetAndCount(1, 0);
        PerformerListSingleton::GetInstance()->UpdatePositions();
        LookDown(0.0f, -1.0f, 0.02f);
    }
    void TearDown() override
    {
        if (DisplaySettings* settings = GetCurrentDisplaySettings()) {
            settings->SetShowPathsTo(m_pathsTo);
            settings->SetShowLabels(m_labels);
            settings->SetShowGroups(m_groups);
        }
        GlobalSettings::GetInstance()->SetLabelColour(m_labelColour);
        DrillRenderTest::TearDown();
    }

    // How much darker the darkest pixel within two pixels of the field point is in one picture than in another:
    // the path is a thin smoothed line, so it shows as a darkening of the turf rather than as a colour of its own.
    int Darkening(const wxImage& with, const wxImage& without, float x, float y)
    {
        int most = 0;
        for (float dy = -0.04f; dy <= 0.041f; dy += 0.02f) {
            const wxColour a = At(with, x, y + dy), b = At(without, x, y + dy);
            most = std::max(most, (b.Red() + b.Green() + b.Blue()) - (a.Red() + a.Green() + a.Blue()));
        }
        return most;
    }

    // The scene with a display setting on, then on with one performer hidden, then off.
    struct Pictures {
        wxImage shown, hidden, off;
    };
    Pictures ShownHiddenAndOff(const std::function<void(bool)>& show, Performer& hide)
    {
        Pictures pictures;
        show(true);
        pictures.shown = Render([&] { qvt::views::DrawViewScene(camera, link); });
        hide.SetVisible(false);
        pictures.hidden = Render([&] { qvt::views::DrawViewScene(camera, link); });
        show(false);
        pictures.off = Render([&] { qvt::views::DrawViewScene(camera, link); });
        hide.SetVisible(true);
        return pictures;
    }

    // Between the hash rows and the front sideline, clear of the field's own lines.
    static constexpr float kPathY = -3.4f;
    std::shared_ptr<Performer> performer;
    bool m_pathsTo = GetCurrentDisplaySettings() ? GetCurrentDisplaySettings()->GetShowPathsTo() : true;
    bool m_labels = GetCurrentDisplaySettings() ? GetCurrentDisplaySettings()->GetShowLabels() : true;
    bool m_groups = GetCurrentDisplaySettings() ? GetCurrentDisplaySettings()->GetShowGroups() : false;
    VECTOR4 m_labelColour = GlobalSettings::GetInstance()->GetLabelColour();
};

TEST_F(PerformerSceneTest, ThePathToTheNextSetIsDrawnWhileTheViewShowsIt)
{
    DisplaySettings* settings = GetCurrentDisplaySettings();
    ASSERT_NE(settings, nullptr);
    settings->SetShowPathsTo(true);
    const wxImage shown = Render([&] { qvt::views::DrawViewScene(camera, link); });
    SaveScreenshot(shown, "performer-path-top.png");
    settings->SetShowPathsTo(false);
    const wxImage hidden = Render([&] { qvt::views::DrawViewScene(camera, link); });

    // Along the way from (-4, y) to (4, y), away from the yard lines; nothing changes a step beside it.
    for (float x : {-2.6f, -0.7f, 0.7f, 2.2f}) {
        EXPECT_GT(Darkening(shown, hidden, x, kPathY), 15) << "no path at x = " << x;
        EXPECT_EQ(Darkening(shown, hidden, x, kPathY - 0.3f), 0) << "paint beside the path at x = " << x;
    }
}

// A hidden performer is gone from the field with its path: its path is neither drawn nor left to be picked and
// edited, while the view shows paths.
TEST_F(PerformerSceneTest, AHiddenPerformersPathGoesWithIt)
{
    DisplaySettings* settings = GetCurrentDisplaySettings();
    ASSERT_NE(settings, nullptr);
    const Pictures pictures = ShownHiddenAndOff([&](bool on) { settings->SetShowPathsTo(on); }, *performer);
    for (float x : {-2.6f, -0.7f, 0.7f, 2.2f}) {
        EXPECT_GT(Darkening(pictures.shown, pictures.off, x, kPathY), 15) << "no path at x = " << x << " while shown";
        EXPECT_EQ(Darkening(pictures.hidden, pictures.off, x, kPathY), 0) << "the hidden performer's path at x = " << x;
    }
}

// A group's line runs through its members as the field shows them: a hidden member leaves it, and a group of
// which one member is left shows no line.
TEST_F(PerformerSceneTest, AHiddenPerformerLeavesItsGroupsLine)
{
    DisplaySettings* settings = GetCurrentDisplaySettings();
    ASSERT_NE(settings, nullptr);
    settings->SetShowPathsTo(false);
    settings->SetShowLabels(false);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    auto partner = list->AddPerformer(4.0f, kPathY, "James");
    list->UpdatePositions();
    ASSERT_TRUE(list->GetPerformerGroups().AddPerformerToGroup(performer, "Brass"));
    ASSERT_TRUE(list->GetPerformerGroups().AddPerformerToGroup(partner, "Brass"));
    const Pictures pictures = ShownHiddenAndOff([&](bool on) { settings->SetShowGroups(on); }, *partner);
    // The line is blue over the turf: it shows as a change of colour rather than a darkening.
    auto change = [this](const wxImage& a, const wxImage& b, float x) {
        const wxColour c = At(a, x, kPathY), d = At(b, x, kPathY);
        return std::abs(c.Red() - d.Red()) + std::abs(c.Green() - d.Green()) + std::abs(c.Blue() - d.Blue());
    };
    for (float x : {-2.6f, -0.7f, 0.7f, 2.2f}) {
        EXPECT_GT(change(pictures.shown, pictures.off, x), 60) << "no group line at x = " << x;
        EXPECT_EQ(change(pictures.hidden, pictures.off, x), 0) << "the line to the hidden member at x = " << x;
    }
}

// A label looks the same gathered with the others (its plate drawn from the marker atlas with every plate of
// the pass, its glyphs after them) as drawn at once (its plate a polygon): only the plate's rounded corners,
// smoothed from the atlas, may differ by a few pixels.
TEST_F(PerformerSceneTest, ALabelLooksTheSameGatheredAsDrawnAtOnce)
{
    DisplaySettings* settings = GetCurrentDisplaySettings();
    ASSERT_NE(settings, nullptr);
    settings->SetShowLabels(true);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->GetPerformers().front()->SetTag("Q42");
    const wxImage bare = Render();
    const wxImage atOnce = Render([&] { list->DrawLabels(); });
    const wxImage gathered = Render([&] {
        gui->BeginSpriteBatch();
        list->DrawLabels();
        gui->FlushSpriteBatch();
    });
    SaveScreenshot(gathered, "performer-label-gathered.png");
    double x0, y0, x1, y1, depth;
    ASSERT_TRUE(camera.Project(VECTOR3(-4.4f, -3.75f, 0.0f), x0, y0, depth));
    ASSERT_TRUE(camera.Project(VECTOR3(-3.6f, -4.1f, 0.0f), x1, y1, depth));
    const wxRect label(wxPoint(static_cast<int>(x0), static_cast<int>(y0)), wxPoint(static_cast<int>(x1), static_cast<int>(y1)));
    EXPECT_GT(qvt::test::ShareOfDifferingPixels(atOnce, bare, label, 60), 0.1) << "the label is drawn";
    EXPECT_LT(qvt::test::ShareOfDifferingPixels(gathered, atOnce, label, 60), 0.02);
}

} // namespace

namespace {

// While the drill plays the view's draw functions hold the figure pass alone: it is what puts the performers on
// the field at all (the top view draws them as markers).
TEST_F(PerformerSceneTest, TheFigurePassOfPlaybackDrawsThePerformersMarkers)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->GetPerformers().front()->SetColour(wxColour(220, 30, 40));
    const wxImage empty = Render();
    const wxImage figures = Render([&] { list->UpdateFigureAnimations(-1); });
    const wxImage otherPass = Render([&] { list->UpdateFigureAnimations(0); });
    SaveScreenshot(figures, "performer-figure-pass.png");

    const wxColour marker = At(figures, -4.0f, kPathY);
    EXPECT_GT(marker.Red(), marker.Green() + 80) << marker.GetAsString();
    EXPECT_EQ(At(otherPass, -4.0f, kPathY), At(empty, -4.0f, kPathY));
}

} // namespace

namespace {

// A label that no form or tool has placed (every performer of a drill written without them) reads below its
// dot: the tag in the label colour on a plate of the opposite shade, whatever the colour, on the dark turf.
TEST_F(PerformerSceneTest, AnUnplacedLabelReadsBelowItsDot)
{
    DisplaySettings* settings = GetCurrentDisplaySettings();
    ASSERT_NE(settings, nullptr);
    settings->SetShowPathsTo(false);
    PerformerListSingleton::GetInstance()->GetPerformers().front()->SetTag("T7");

    // Pixels within the label's place (below the dot, by the label's length grown with the zoomed-out marker).
    const auto count = [&](const wxImage& image, const std::function<bool(int, int, int)>& test) {
        int found = 0;
        for (float x = -4.3f; x <= -3.7f; x += 0.01f)
            for (float y = -4.0f; y <= -3.82f; y += 0.01f) {
                const wxColour c = At(image, x, y);
                found += test(c.Red(), c.Green(), c.Blue()) ? 1 : 0;
            }
        return found;
    };
    const auto light = [](int r, int g, int b) { return std::min({r, g, b}) >= 190; };
    // Dark and grey: the turf's darkest grid lines are still plainly green.
    const auto dark = [](int r, int g, int b) {
        return std::max({r, g, b}) <= 90 && std::max({r, g, b}) - std::min({r, g, b}) <= 35;
    };
    struct Case {
        VECTOR4 colour;
        bool darkText;
    };
    for (const Case& c : {Case{VECTOR4(0.2f, 0.2f, 0.2f, 1.0f), true}, Case{VECTOR4(1.0f, 1.0f, 1.0f, 1.0f), false}}) {
        SCOPED_TRACE(c.darkText ? "dark label" : "light label");
        GlobalSettings::GetInstance()->SetLabelColour(c.colour);
        settings->SetShowLabels(true);
        const wxImage shown = Render([&] { qvt::views::DrawViewScene(camera, link); });
        if (c.darkText)
            SaveScreenshot(shown, "performer-label-top.png");
        settings->SetShowLabels(false);
        const wxImage hidden = Render([&] { qvt::views::DrawViewScene(camera, link); });

        const int text = count(shown, c.darkText ? dark : light), plate = count(shown, c.darkText ? light : dark);
        EXPECT_GT(text, 40) << "the tag's strokes";
        EXPECT_GT(plate, 2 * text) << "the plate around them";
        EXPECT_EQ(count(hidden, light) + count(hidden, dark), 0) << "bare turf with labels off";
    }
}

} // namespace

namespace {

// At a set after the first, the information pane names the largest step of the move into it, under its title
// once (it read "Largest Step: Largest Step: ...").
TEST_F(PerformerSceneTest, TheLargestStepIsNamedUnderItsTitleOnce)
{
    qvt::test::InfoLabelRecorder program;
    qvt::ScopedProgramServices installed(program);
    sets->SetCurrentSetAndCount(2, 0);
    PerformerListSingleton::GetInstance()->UpdatePositions();
    Render([&] { qvt::views::DrawViewScene(camera, link); });
    const wxString label = program.labels[qvt::InfoLabel::LargestStep];
    EXPECT_TRUE(label.StartsWith("Largest Step: ")) << label;
    EXPECT_FALSE(label.Mid(1).Contains("Largest Step")) << label;
    EXPECT_TRUE(label.EndsWith(" to 5")) << label;
}

// Nothing moves into the drill's first picture: back at set 1 the pane names no step, where it kept the step of
// the set visited before.
TEST_F(PerformerSceneTest, AtTheFirstSetNoLargestStepIsNamed)
{
    qvt::test::InfoLabelRecorder program;
    qvt::ScopedProgramServices installed(program);
    for (int set : {2, 1}) {
        sets->SetCurrentSetAndCount(set, 0);
        PerformerListSingleton::GetInstance()->UpdatePositions();
        Render([&] { qvt::views::DrawViewScene(camera, link); });
        if (set == 2) {
            ASSERT_TRUE(program.labels[qvt::InfoLabel::LargestStep].EndsWith(" to 5"));
        }
    }
    EXPECT_EQ(program.labels[qvt::InfoLabel::LargestStep].ToStdString(), "Largest Step: ");
}

// Once the selected performers are deleted, the information pane counts no selection and names no largest step:
// both kept the figures of the performers gone.
TEST_F(PerformerSceneTest, DeletedPerformersLeaveNoStepOrSelectionInTheInformationPane)
{
    qvt::test::InfoLabelRecorder program;
    qvt::ScopedProgramServices installed(program);
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    sets->SetCurrentSetAndCount(2, 0);
    performers->UpdatePositions();
    performers->SelectAll();
    Render([&] { qvt::views::DrawViewScene(camera, link); });
    ASSERT_TRUE(program.labels[qvt::InfoLabel::LargestStep].EndsWith(" to 5"));
    ASSERT_NE(program.labels[qvt::InfoLabel::SelectedCount], "# Selected: 0");

    performers->DeleteSelectedPerformers();
    Render([&] { qvt::views::DrawViewScene(camera, link); });
    EXPECT_EQ(program.labels[qvt::InfoLabel::SelectedCount].ToStdString(), "# Selected: 0");
    EXPECT_EQ(program.labels[qvt::InfoLabel::LargestStep].ToStdString(), "Largest Step: ");
}

} // namespace
