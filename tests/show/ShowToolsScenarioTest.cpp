// The show manager, the props tool and the render panel in the real main frame under Xvfb, driven as a drill
// writer drives them: on a saved two-production show a production is added after the loaded one and saved as
// asked, the last is loaded and its first set updated from the new one; a new prop is widened in five steps and
// one Undo takes them all back, two props are combined and a part dragged across the field; the 3D view is
// rendered at 1280 x 720 and the render cancelled after three frames, and two counts of a fixture drill rendered,
// every frame moving on from the one before as playback does. The screens are kept in the build tree.

#include "drillfile/ShowArchiveTestSupport.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "figures/ModelSetInstance.h"
#include "foundation/CommandIds.h"
#include "performers/Performer.h"
#include "platform/ProgressReporter.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "show/ToolProps.h"
#include "show/ToolRender.h"
#include "show/ToolShowManager.h"
#include "support/FrameFixture.h"
#include "support/TempDir.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "platform/QvtTextCtrl.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimelineModel.h"
#include "views/PanelMain.h"

#include <cal3d/mixer.h>
#include <cal3d/model.h>
#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listbox.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace qvt::show {
namespace {

class ShowToolsScenarioTest : public test::FrameFixture {
protected:
    void SetUp() override { ShowMainView(panel, canvas); }

    // The button of the panel that shows the text.
    static wxWindow* ButtonLabelled(wxWindow* parent, const wxString& label)
    {
        for (wxWindow* child : parent->GetChildren())
            if (dynamic_cast<myPropertiesButtonBase*>(child) && child->GetLabel() == label)
                return child;
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    void ClickLabelled(wxWindow* parent, const wxString& label)
    {
        if (wxWindow* button = ButtonLabelled(parent, label))
            Click(button);
        Settle();
    }
    static void TypeIntoSpin(mySpinCtrlFloat* spin, const wxString& value) { TypeInto(*spin->GetText(), value); }
    // The panel wheeled down, as the user scrolls it, until the control stands wholly in view.
    static void WheelIntoView(ToolPanel* panel, wxWindow* control)
    {
        for (int i = 0; i < 40 && control->GetRect().GetBottom() >= panel->GetClientSize().y; ++i)
            WheelDown(panel);
        EXPECT_LT(control->GetRect().GetBottom(), panel->GetClientSize().y);
        EXPECT_GE(control->GetRect().GetTop(), 0);
        Settle();
    }
    // The radio button of that window id chosen, as the button sends it.
    static void ChooseRadio(wxWindow* panel, int id)
    {
        wxWindow* radio = panel->FindWindow(id);
        ASSERT_NE(radio, nullptr) << id;
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, id);
        chosen.SetEventObject(radio);
        chosen.SetInt(1);
        radio->ProcessWindowEvent(chosen);
        Settle();
    }
    // The window point of a field point in the 3D view.
    wxPoint WindowPointOf(const VECTOR3& field)
    {
        double x = 0, y = 0, depth = 0;
        EXPECT_TRUE(canvas->GetCamera().Project(field, x, y, depth));
        const wxPoint direct(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        const wxPoint flipped(direct.x, canvas->GetClientSize().y - direct.y);
        const auto miss = [&](const wxPoint& at) {
            const VECTOR3 back = canvas->GetFieldPoint(at.x, at.y);
            return std::hypot(back.x - field.x, back.y - field.y);
        };
        return miss(direct) <= miss(flipped) ? direct : flipped;
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped{prompt};
};

TEST_F(ShowToolsScenarioTest, TheShowManagerAddsLoadsAndUpdatesProductions)
{
    test::BuildShowOnDisk(frame->GetDocument());
    frame->RefreshDisplay();
    PressButton(TOOL_SHOW_MANAGER);
    Settle();
    auto* manager = ShownToolPanel<ToolSMPanel>("Show Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetProductionList()->GetCount(), 2u);
    EXPECT_EQ(manager->GetShowTitleText()->GetValue(), "Autumn Show");
    WheelIntoView(manager, manager->GetProductionList());
    ScreenShot("show-manager.png");

    // Add Production after the loaded opener: the dialog names the new drill.
    const wxString third = test::Documents("Drills/ballad.drl");
    prompt.AnswerFileDialog(third);
    ClickLabelled(manager, "Add Production");
    EXPECT_TRUE(wxFileExists(third));
    EXPECT_EQ(manager->GetProductionList()->GetString(1), "2: Untitled1");
    EXPECT_EQ(frame->GetDocument().GetCurrentSegment()->GetTitle(), "Untitled1");
    EXPECT_EQ(sets->GetNumberOfSets(), 1);
    const VECTOR3 balladStart = performers->GetPerformers()[1]->GetPosition(1, 0);

    // The closer, loaded from the list, takes the new production's only set as its first.
    manager->GetProductionList()->SetSelection(2);
    wxCommandEvent chosen(wxEVT_LISTBOX, manager->GetProductionList()->GetId());
    chosen.SetInt(2);
    chosen.SetEventObject(manager->GetProductionList());
    manager->GetProductionList()->ProcessWindowEvent(chosen);
    ClickLabelled(manager, "Load");
    EXPECT_EQ(frame->GetDocument().GetCurrentSegment()->GetTitle(), "Closer");
    EXPECT_EQ(manager->GetLoadedLabel()->GetLabel(), "3");
    ClickLabelled(manager, "Update First Set");
    EXPECT_EQ(frame->GetDocument().GetCurrentSegment()->GetTitle(), "Closer");
    EXPECT_EQ(performers->GetPerformers()[1]->GetPosition(1, 0), balladStart);
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_SHOW_MANAGER);
    ScreenShot("show-manager-closer.png");
    EXPECT_EQ(prompt.Unanswered(), 0);
}

TEST_F(ShowToolsScenarioTest, APropIsWidenedCombinedAndDragged)
{
    BuildThreeSetDrill();
    frame->RefreshDisplay();
    PressButton(TOOL_PROPS);
    Settle();
    auto* props = ShownToolPanel<ToolPrPanel>("Create & Edit Props");
    ASSERT_NE(props, nullptr);
    auto* tool = dynamic_cast<ToolProps*>(ToolSingleton::GetInstance()->GetCurrentTool());
    ASSERT_NE(tool, nullptr);

    // Nothing to save before there is a prop: Save asked for a file, then said it could not write it.
    wxWindow* save = ButtonLabelled(props, "Save");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->IsEnabled());
    ClickLabelled(props, "New");
    EXPECT_TRUE(save->IsEnabled());
    auto prop = tool->GetEditing().GetCurrentPropPerformer();
    ASSERT_TRUE(prop && prop->IsProp());
    for (const char* width : {"8", "9", "10", "11", "12"})
        TypeIntoSpin(props->GetWidthSpin(), width);
    EXPECT_FLOAT_EQ(static_cast<Prop&>(*prop->GetProp()).GetSize().x, 0.6f);
    MenuCommand(wxID_UNDO);
    EXPECT_FLOAT_EQ(static_cast<Prop&>(*prop->GetProp()).GetSize().x, 0.375f) << "one undo for the five steps";
    props->UpdateToolDisplay();
    EXPECT_FLOAT_EQ(props->GetWidthSpin()->GetValue(), 7.5f);
    WaitForWholeField();
    ScreenShot("props-panel.png");

    // A front picture that is no picture: the writer is told which file could not be loaded, and is not asked to
    // look for a file that is there.
    test::TempDir dir;
    const wxString notAPicture = dir.File("poster.png");
    ASSERT_TRUE(wxFile().Create(notAPicture) && wxFile(notAPicture, wxFile::write).Write(wxString("not a picture")));
    prompt.AnswerFileDialog(notAPicture);
    prompt.AnswerMessageBox(wxOK);
    ClickLabelled(props, "Load");
    EXPECT_TRUE(prompt.AllAnswersUsed());
    EXPECT_EQ(prompt.Unanswered(), 0);
    ASSERT_FALSE(prompt.Questions().empty());
    EXPECT_EQ(prompt.Questions().back().message,
              wxString::Format("The picture %s could not be loaded.", notAPicture));

    // A second prop 2 right of the first, both selected, combined (the warning answered OK) and edited.
    ClickLabelled(props, "New");
    auto second = tool->GetEditing().GetCurrentPropPerformer();
    ASSERT_TRUE(second);
    second->SetPosition(VECTOR3(2.0f, 0.0f, 0.0f), 1, 0);
    sets->SetCurrentSetAndCount(1, 0);
    performers->ClearSelection();
    performers->SelectPerformer(prop->GetName(), false);
    performers->SelectPerformer(second->GetName(), false);
    props->UpdateToolDisplay();
    prompt.AnswerMessageBox(wxOK);
    ClickLabelled(props, "Combine");
    ASSERT_TRUE(prop->GetProp()->IsMulti());
    ClickLabelled(props, "Edit Combined");
    ASSERT_TRUE(tool->GetEditing().IsCombinedEdit());
    frame->RefreshDisplay();
    Settle();

    // The part 2 right of the carrier, pressed where it shows in the view and dragged 3 units along the field.
    const VECTOR3 partAt = prop->GetCurrentPosition().GetPosition() + VECTOR3(2.0f, 0.0f, 0.0f);
    const wxPoint from = WindowPointOf(partAt);
    const wxPoint to = WindowPointOf(partAt + VECTOR3(0.0f, 3.0f, 0.0f));
    Mouse(*canvas, wxEVT_LEFT_DOWN, from, true);
    Mouse(*canvas, wxEVT_MOTION, (from + to) / 2, true);
    Mouse(*canvas, wxEVT_MOTION, to, true);
    Mouse(*canvas, wxEVT_LEFT_UP, to, false);
    Settle();
    EXPECT_EQ(tool->GetEditing().GetCurrentPart(), 1);
    const auto& part = static_cast<const Prop&>(*static_cast<const PropMulti&>(*prop->GetProp()).GetProp(1));
    EXPECT_NEAR(part.GetPosition().x, 2.0f, 0.3f);
    EXPECT_NEAR(part.GetPosition().y, 3.0f, 0.3f);
    EXPECT_NEAR(performers->GetPerformers()[1]->GetCurrentPosition().GetPosition().z, 0.0f, 1e-4f)
        << "the performer where the part stood before the drag is back on the ground";
    ScreenShot("props-combined-drag.png");
}

TEST_F(ShowToolsScenarioTest, TheRenderPanelWritesFramesOfTheChosenSize)
{
    BuildThreeSetDrill();
    // Every performer at its place, as opening a drill leaves them.
    sets->SetCurrentSetAndCount(1, 0);
    MenuCommand(commands::CMD_VIEW_3D);
    MenuCommand(commands::CMD_RENDER_VIDEO);
    auto* render = ShownToolPanel<ToolRenderPanel>("Render to Video");
    ASSERT_NE(render, nullptr);
    const wxSize before = canvas->GetClientSize();
    ChooseRadio(render, ToolRenderPanel::k1280x720);
    ChooseRadio(render, ToolRenderPanel::kHighBox);
    EXPECT_EQ(canvas->GetClientSize(), wxSize(1280, 720));
    test::TempDir temp;
    const wxString out = temp.Path() + "/Renders";
    ASSERT_TRUE(wxFileName::Mkdir(out));
    render->SetLocation(out);
    ChooseRadio(render, ToolRenderPanel::kWholeProduction);
    EXPECT_EQ(render->GetCaptureRange().GetEnd().GetSet(), 3);
    WaitForWholeField();
    ScreenShot("render-panel.png");

    // The user cancels after the third frame.
    platform::ScriptedProgress progress;
    progress.CancelAtUpdate(3);
    EXPECT_EQ(render->Render(), 3);
    for (int frame = 1; frame <= 3; ++frame) {
        const wxString path = RenderSettings::FramePath(out, "Best_Drill_Ever", frame);
        wxImage picture(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(picture.IsOk()) << path;
        EXPECT_EQ(picture.GetSize(), wxSize(1280, 720));
        EXPECT_GT(test::GrassShare(picture, wxRect(0, 0, 1280, 720)), 0.1) << "the field fills the frame";
        if (frame == 1)
            KeepPicture(picture, "render-frame-1.png");
    }
    EXPECT_FALSE(wxFileExists(RenderSettings::FramePath(out, "Best_Drill_Ever", 4)));

    // Closing the tool gives the view its size back.
    ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(TOOL_DEFAULT));
    Settle();
    EXPECT_EQ(canvas->GetClientSize(), before);
}

// The printed page is no view of the field that frames are drawn from: asked to render while it is shown, the
// panel says what to show instead and writes nothing (it opened a progress and ended at its first frame with a
// message about the 3D view).
TEST_F(ShowToolsScenarioTest, RenderingWhileThePrintedPageIsShownSaysWhatToShowInstead)
{
    BuildThreeSetDrill();
    MenuCommand(commands::CMD_VIEW_PRINT);
    MenuCommand(commands::CMD_RENDER_VIDEO);
    auto* render = ShownToolPanel<ToolRenderPanel>("Render to Video");
    ASSERT_NE(render, nullptr);
    ASSERT_EQ(panel->GetDisplayMode(), PanelMain::kDrillPage);
    test::TempDir temp;
    render->SetLocation(temp.Path());
    platform::ScriptedProgress progress;
    prompt.AnswerMessageBox(wxOK);
    EXPECT_EQ(render->Render(), 0);
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_TRUE(prompt.Questions()[0].message.Contains("2D or 3D view")) << prompt.Questions()[0].message;
    EXPECT_FALSE(wxFileExists(RenderSettings::FramePath(temp.Path(), "Best_Drill_Ever", 1)));
    EXPECT_EQ(panel->GetDisplayMode(), PanelMain::kDrillPage) << "the page stays shown";
}

// Each progress update of a render comes after the frame before it was drawn and saved, and the close after the
// last: what they see of the drill is what those frames were drawn at.
class DrawnMoments {
public:
    struct Drawn {
        VECTOR3 position;    // of the performer watched
        float figureClock;   // its figure's step animation, in seconds
        double blend;
        bool playing;
        bool operator==(const Drawn& o) const
        {
            return position == o.position && figureClock == o.figureClock && blend == o.blend && playing == o.playing;
        }
    };
    explicit DrawnMoments(const Performer& watched)
        : m_previous(platform::SetProgressFactory([this, &watched](const wxString&, const wxString&, int) {
              return std::make_unique<Reporter>(*this, watched);
          }))
    {
    }
    ~DrawnMoments() { platform::SetProgressFactory(m_previous); }
    const std::vector<Drawn>& Frames() const { return m_frames; }

private:
    class Reporter : public platform::ProgressReporter {
    public:
        Reporter(DrawnMoments& owner, const Performer& watched) : m_owner(owner), m_watched(watched) {}
        bool Update(int value, const wxString&) override
        {
            if (value > 0)
                Record();
            return true;
        }
        void Close() override { Record(); }

    private:
        void Record()
        {
            const PerformerListSingleton* list = PerformerListSingleton::GetInstance();
            const ModelGroup* figure = Gui::GetInstance()->GetModelGroup(m_watched.GetModel());
            const ModelSetInstance* instance =
                figure ? figure->GetModelSetInstance(m_watched.GetInstanceIndex()) : nullptr;
            const float clock = instance ? instance->lower->GetCalModel()->getMixer()->getAnimationTime() : -1.0f;
            m_owner.m_frames.push_back(
                {m_watched.GetCurrentPosition().GetPosition(), clock, list->GetSetBlend(), list->IsPlaying()});
        }
        DrawnMoments& m_owner;
        const Performer& m_watched;
    };

    platform::ProgressFactory m_previous;
    std::vector<Drawn> m_frames;
};

bool SamePicture(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The lead's run: parade.drlx in the 3D view from the low box at 800 x 600, two counts of the first set rendered.
// Every frame moves on from the one before, as playback moves the band between the counts: the performers slide
// at the set blend and the figures step. A second render draws its frames at the same moments; afterwards the
// drill is back at the writer's moment in the 3D view, not playing, on the program's own clock.
TEST_F(ShowToolsScenarioTest, TheRenderedFramesMoveBetweenCountsAsPlaybackShowsThem)
{
    OpenFixtureDrill("parade.drlx");
    ASSERT_EQ(performers->GetPerformers().size(), 20u);
    MenuCommand(commands::CMD_VIEW_3D);
    MenuCommand(commands::CMD_RENDER_VIDEO);
    auto* render = ShownToolPanel<ToolRenderPanel>("Render to Video");
    ASSERT_NE(render, nullptr);
    ChooseRadio(render, ToolRenderPanel::k800x600);
    ChooseRadio(render, ToolRenderPanel::kLowBox);

    // Set 1 counts 1 to 3 as the playback range, the writer at set 2 count 3.
    const DrillSetListSingleton::TimelineLink* axis = sets->GetTimelinePanel();
    ASSERT_NE(axis, nullptr);
    const Performer& watched = *performers->GetPerformers()[0];
    sets->SetCurrentSetAndCount(1, 1);
    const VECTOR3 atCount1 = watched.GetCurrentPosition().GetPosition();
    sets->SetCurrentSetAndCount(1, 2);
    const VECTOR3 atCount2 = watched.GetCurrentPosition().GetPosition();
    ASSERT_GT((atCount2 - atCount1).GetLength(), 0.1) << "the watched performer marches";
    sets->SetCurrentSetAndCount(2, 3);
    TimeRange& played = performers->GetTimeline()->GetCurrentPlaybackRange();
    played.SetStart(SetSubsetCount(1, 1, 0));
    played.SetEnd(SetSubsetCount(1, 3, 0));
    played.SetStartLocked(true);
    played.SetEndLocked(true);
    ChooseRadio(render, ToolRenderPanel::kPlaybackRange);
    ASSERT_TRUE(render->GetCaptureRange().GetEnd() == SetSubsetCount(1, 3, 0));
    PerformerListSingleton::SetSystemClock([] { return int64_t{1700000000000}; });
    ASSERT_TRUE(WaitForWholeField());

    test::TempDir temp;
    std::vector<wxString> outs;
    std::vector<std::vector<DrawnMoments::Drawn>> renders;
    for (const char* folder : {"/first", "/second"}) {
        outs.push_back(temp.Path() + folder);
        ASSERT_TRUE(wxFileName::Mkdir(outs.back()));
        render->SetLocation(outs.back());
        DrawnMoments moments(watched);
        const int written = render->Render();
        ASSERT_GT(written, 0);
        ASSERT_EQ(moments.Frames().size(), static_cast<std::size_t>(written));
        renders.push_back(moments.Frames());
    }
    EXPECT_TRUE(renders[0] == renders[1]) << "the second render drew its frames at other moments";
    const std::vector<DrawnMoments::Drawn>& drawn = renders[0];

    // Frames 33 ms apart from count 1's time to the last before count 3's.
    const long count1 = axis->GetTimeForSetAndCount(1, 1);
    const long count2 = axis->GetTimeForSetAndCount(1, 2);
    const long count3 = axis->GetTimeForSetAndCount(1, 3);
    const int frames = static_cast<int>((count3 - count1) / 33) + 1;
    ASSERT_EQ(static_cast<int>(drawn.size()), frames);
    std::vector<wxImage> pictures;
    for (int frame = 1; frame <= frames; ++frame) {
        const wxString path = RenderSettings::FramePath(outs[0], "Best_Drill_Ever", frame);
        pictures.emplace_back(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(pictures.back().IsOk()) << path;
        EXPECT_EQ(pictures.back().GetSize(), wxSize(800, 600));
        EXPECT_TRUE(drawn[static_cast<std::size_t>(frame - 1)].playing) << "frame " << frame;
    }
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        SCOPED_TRACE("frames " + std::to_string(i) + " and " + std::to_string(i + 1));
        EXPECT_FALSE(SamePicture(pictures[i - 1], pictures[i])) << "the same picture";
        EXPECT_GT(drawn[i].blend, drawn[i - 1].blend);
        EXPECT_NE(drawn[i].figureClock, drawn[i - 1].figureClock) << "the figure stands still";
    }

    // The frame half way from count 1 to count 2 shows the performer half way between its two spots.
    const int middle = static_cast<int>((count2 - count1) / 2 / 33);
    const VECTOR3 between = drawn[static_cast<std::size_t>(middle)].position;
    const double apart = (atCount2 - atCount1).GetLength();
    EXPECT_GT((between - atCount1).GetLength(), 0.3 * apart);
    EXPECT_GT((atCount2 - between).GetLength(), 0.3 * apart);
    EXPECT_NEAR((between - atCount1).GetLength() + (atCount2 - between).GetLength(), apart, 0.02 * apart)
        << "on the way from one spot to the other";

    // A strip of every third frame of the first count, around the watched performer (twice the size), to look at.
    ASSERT_EQ(canvas->GetClientSize(), wxSize(800, 600));
    const wxPoint around = WindowPointOf(between);
    const wxRect crop = wxRect(around - wxPoint(100, 75), wxSize(200, 150)).Intersect(wxRect(0, 0, 800, 600));
    wxImage strip(6 * crop.width * 2, crop.height * 2);
    for (int i = 0; i < 6; ++i)
        strip.Paste(pictures[static_cast<std::size_t>(std::min(frames - 1, 3 * i))]
                        .GetSubImage(crop)
                        .Scale(crop.width * 2, crop.height * 2, wxIMAGE_QUALITY_NEAREST),
                    crop.width * 2 * i, 0);
    KeepPicture(strip, "render-video-strip.png");

    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(sets->GetCurrentCount(), 3);
    EXPECT_EQ(panel->GetDisplayMode(), PanelMain::kPerspective);
    EXPECT_EQ(PerformerListSingleton::GetSystemTimeMs(), 1700000000000);
    PerformerListSingleton::SetSystemClock(nullptr);
    ScreenShot("render-video-after.png");
}

}  // namespace
}  // namespace qvt::show
