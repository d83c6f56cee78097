// The display options tool: every control of its panel writes its own setting and nothing else, and the panel
// shows the settings back.

#include "tools/ToolDisplayOptions.h"

#include "PanelClick.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "tools/DisplayOptions.h"
#include "tools/mySkinCheckBox.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

using qvt::test::ClickControl;
using qvt::tools::DisplayGroup;
using qvt::tools::DisplayGroups;

// The main panel shows the view of a display mode.
class ShownView : public qvt::ProgramServices {
public:
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        mode = shown;
        return true;
    }
    int shown = 702;
};

// The record of the 2D views (0), the 3D view (1) or the drill page (2), as the view shown reaches it.
DisplaySettings& Record(ShownView& view, int record)
{
    const int shown = view.shown;
    view.shown = record == 2 ? 700 : record == 1 ? 701 : 702;
    DisplaySettings& settings = *GlobalSettings::GetInstance()->GetCurrentDisplaySettings();
    view.shown = shown;
    return settings;
}

// Everything the panel can write, as one comparable record.
struct Snapshot {
    bool animation, performerTextures, flagTextures, propTextures;
    int venue;
    DisplaySettings records[3];

    static Snapshot Take(ShownView& view)
    {
        GlobalSettings& s = *GlobalSettings::GetInstance();
        return {s.GetAnimationEnabled(), s.GetPerformerTexturesEnabled(), s.GetFlagTexturesEnabled(),
                s.GetPropTexturesEnabled(), s.GetVenueType(),
                {Record(view, 0), Record(view, 1), Record(view, 2)}};
    }
    bool operator==(const Snapshot& o) const
    {
        return animation == o.animation && performerTextures == o.performerTextures &&
               flagTextures == o.flagTextures && propTextures == o.propTextures && venue == o.venue &&
               records[0] == o.records[0] && records[1] == o.records[1] && records[2] == o.records[2];
    }
};

class ToolDisplayOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvt::SetProgramServices(&m_view);
        m_window = new wxFrame(nullptr, wxID_ANY, "display");
        m_panel = new ToolDOPanel(m_window);
        // Shown, as a click takes the mouse.
        m_window->Show();
        m_window->Layout();
    }
    void TearDown() override
    {
        m_window->Destroy();
        qvt::SetProgramServices(nullptr);
    }

    ShownView m_view;
    wxFrame* m_window = nullptr;
    ToolDOPanel* m_panel = nullptr;
};

TEST_F(ToolDisplayOptionsTest, ThePanelShowsTheTableInThreeSectionsWithTheDefaults)
{
    size_t boxes = 0;
    size_t radios = 0;
    for (size_t g = 0; g < DisplayGroups().size(); ++g) {
        const DisplayGroup& group = DisplayGroups()[g];
        boxes += m_panel->GetSwitches(g).size();
        radios += m_panel->GetChoices(g).size();
        for (size_t i = 0; i < group.switches.size(); ++i)
            EXPECT_EQ(m_panel->GetSwitches(g)[i]->GetValue(), group.switches[i].get()) << group.switches[i].label;
        for (size_t i = 0; i < group.choices.size(); ++i) {
            EXPECT_EQ(m_panel->GetChoices(g)[i]->GetControl()->GetId(), group.choices[i].code);
            EXPECT_EQ(m_panel->GetChoices(g)[i]->GetValue(), group.choices[i].code == group.getChoice());
        }
    }
    EXPECT_EQ(boxes, 21u);
    EXPECT_EQ(radios, 12u);
    for (int section = 0; section < 3; ++section)
        EXPECT_TRUE(m_panel->IsSectionShown(section));
    // The defaults: stadium, the 2D view as marquees, the 3D view as full figures, all paths off.
    EXPECT_EQ(GlobalSettings::GetInstance()->GetVenueType(), VENUE_STADIUM);
    EXPECT_EQ(GlobalSettings::GetInstance()->GetDisplaySettings(0)->GetPerformerStyle(), PERFORMER_STYLE_2D_MARQUEE);
    EXPECT_EQ(GlobalSettings::GetInstance()->GetDisplaySettings(1)->GetPerformerStyle(), PERFORMER_STYLE_FULL);
    EXPECT_FALSE(GlobalSettings::GetInstance()->GetDisplaySettings(0)->GetShowAllPaths());
}

// A click on each control, with the 3D view shown: its own setting changes, nothing else does, and the control
// shows the new value. The 2D section writes the 2D record though the 3D view is shown.
TEST_F(ToolDisplayOptionsTest, EachControlWritesItsOwnSettingAndNoOther)
{
    m_view.shown = 701;
    for (size_t g = 0; g < DisplayGroups().size(); ++g) {
        const DisplayGroup& group = DisplayGroups()[g];
        for (size_t i = 0; i < group.switches.size(); ++i) {
            SCOPED_TRACE(std::string(group.label) + " " + group.switches[i].label);
            const bool before = group.switches[i].get();
            Snapshot expected = Snapshot::Take(m_view);
            ClickControl(m_panel->GetSwitches(g)[i]->GetControl());
            EXPECT_EQ(group.switches[i].get(), !before);
            EXPECT_EQ(m_panel->GetSwitches(g)[i]->GetValue(), !before);
            group.switches[i].set(before);
            EXPECT_TRUE(Snapshot::Take(m_view) == expected) << "another setting changed";
        }
        for (size_t i = group.choices.size(); i-- > 0;) {
            SCOPED_TRACE(std::string(group.label) + " " + group.choices[i].label);
            ClickControl(m_panel->GetChoices(g)[i]->GetControl());
            EXPECT_EQ(group.getChoice(), group.choices[i].code);
            for (size_t k = 0; k < group.choices.size(); ++k)
                EXPECT_EQ(m_panel->GetChoices(g)[k]->GetValue(), k == i);
        }
    }
}

// "Canvas Textures" follows the view shown: the 3D view's record, the drill page's, or the 2D one.
TEST_F(ToolDisplayOptionsTest, CanvasTexturesWritesTheRecordOfTheViewShown)
{
    const DisplayGroup& enable = DisplayGroups()[0];
    ASSERT_STREQ(enable.switches[1].label, "Canvas Textures");
    const struct {
        int shown;
        int record;
    } cases[] = {{701, 1}, {700, 2}, {702, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        m_view.shown = c.shown;
        m_panel->UpdateToolDisplay();
        ClickControl(m_panel->GetSwitches(0)[1]->GetControl());
        for (int record = 0; record < 3; ++record)
            EXPECT_EQ(Record(m_view, record).GetCanvasTexturesEnabled(), record != c.record) << record;
        Record(m_view, c.record).SetCanvasTexturesEnabled(true);
    }
}

// A stored code of no button leaves the style group without a choice; a venue of no button shows as the stadium.
TEST_F(ToolDisplayOptionsTest, StoredCodesOfNoButtonShowAsTheyShould)
{
    GlobalSettings::GetInstance()->GetDisplaySettings(0)->SetPerformerStyle(7);
    m_panel->UpdateToolDisplay();
    for (mySkinRadioButton* radio : m_panel->GetChoices(2))
        EXPECT_FALSE(radio->GetValue());
    EXPECT_TRUE(m_panel->GetChoices(1)[1]->GetValue()) << "stadium";
}

}  // namespace
