#include "tools/ToolPanel.h"

#include "platform/FocusState.h"
#include "platform/QvtTextCtrl.h"
#include "platform/SkinSlider.h"
#include "field/BitmapSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

namespace {

class PanelWindowTest : public ::testing::Test {
protected:
    PanelWindowTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "panels", wxDefaultPosition, wxSize(300, 300));
        m_frame->Show();
    }
    ~PanelWindowTest() override
    {
        m_frame->Destroy();
        BitmapSingleton::DestroyInstance();
    }

    wxFrame* m_frame;
};

// A panel 160 x 200 whose first section is 400 pixels tall and whose second holds a 50-pixel child.
class ScrollPanelTest : public PanelWindowTest {
protected:
    ScrollPanelTest()
    {
        m_panel = new ToolPanel(m_frame, false, true);
        m_panel->CreateSection0("First");
        m_panel->CreateSection1("Second");
        m_panel->CreateSection1("Ignored");
        m_panel->GetSectionSizer(0)->AddSpacer(400);
        m_child = new wxWindow(m_panel, wxID_ANY, wxDefaultPosition, wxSize(140, 50));
        m_panel->GetSectionSizer(1)->Add(m_child);
        m_panel->SetSize(160, 200);
        m_panel->LayoutSections();
        m_content = 18 + 400 + 18 + 50;
    }

    void Wheel(int rotation)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        m_panel->GetEventHandler()->ProcessEvent(event);
    }
    void Slider(int value)
    {
        wxCommandEvent event(wxEVT_SLIDER, m_panel->GetScrollSlider()->GetId());
        event.SetInt(value);
        event.SetEventObject(m_panel->GetScrollSlider());
        m_panel->GetScrollSlider()->GetEventHandler()->ProcessEvent(event);
    }
    void ClickHeader(int section)
    {
        wxCommandEvent event(wxEVT_BUTTON, section);
        event.SetEventObject(m_panel->GetSectionHeader(section));
        m_panel->GetEventHandler()->ProcessEvent(event);
    }

    ToolPanel* m_panel;
    wxWindow* m_child;
    int m_content;
};

TEST_F(ScrollPanelTest, SectionsAreLaidOutInOrderWithTheirFirstTitle)
{
    EXPECT_EQ(m_panel->GetSectionHeader(1)->GetLabel(), "Second");
    EXPECT_EQ(m_panel->GetSectionHeader(1)->GetId(), 1);
    EXPECT_EQ(m_panel->GetSectionHeader(1)->GetPosition().y, 418);
    EXPECT_EQ(m_child->GetPosition().y, 436);
    EXPECT_EQ(m_panel->GetScrollSlider()->GetPosition(), wxPoint(ToolPanel::kSliderX, 0));
}

TEST_F(ScrollPanelTest, WheelAndSliderMoveTheContentTogether)
{
    const int client = m_panel->GetClientSize().y;
    Wheel(-120);
    EXPECT_EQ(m_panel->GetScrollOffset(), -30);
    EXPECT_EQ(m_child->GetPosition().y, 436 - 30);
    EXPECT_EQ(m_panel->GetScrollSlider()->GetValue(), static_cast<int>(30 / ((m_content - client) / 100.0)));

    Slider(100);
    EXPECT_EQ(m_panel->GetScrollOffset(), -(m_content - client));
    Wheel(-120);
    EXPECT_EQ(m_panel->GetScrollOffset(), -(m_content - client)) << "not past the bottom";
    Slider(0);
    EXPECT_EQ(m_panel->GetScrollOffset(), 0);
    EXPECT_EQ(m_child->GetPosition().y, 436);
    EXPECT_EQ(m_panel->GetScrollSlider()->GetPosition(), wxPoint(ToolPanel::kSliderX, 0)) << "the slider stays";
}

TEST_F(ScrollPanelTest, CollapsingSectionOneKeepsTheViewWhileOthersReturnToTheTop)
{
    Wheel(-120);
    ClickHeader(1);
    EXPECT_FALSE(m_panel->IsSectionShown(1));
    EXPECT_EQ(m_panel->GetScrollOffset(), -30);
    ClickHeader(1);
    EXPECT_TRUE(m_panel->IsSectionShown(1));
    EXPECT_EQ(m_panel->GetScrollOffset(), -30);

    ClickHeader(0);
    EXPECT_EQ(m_panel->GetScrollOffset(), 0);
    EXPECT_EQ(m_panel->GetSectionHeader(1)->GetPosition().y, 18);
}

TEST_F(ScrollPanelTest, RemovedSectionsHideTheirHeaderUntilExpanded)
{
    m_panel->CollapseSection0(true);
    EXPECT_FALSE(m_panel->GetSectionHeader(0)->IsShown());
    EXPECT_EQ(m_panel->GetSectionHeader(1)->GetPosition().y, 0);
    m_panel->ExpandSection0();
    EXPECT_TRUE(m_panel->GetSectionHeader(0)->IsShown());
    EXPECT_TRUE(m_panel->IsSectionShown(0));
}

// A panel shows some of its windows only at times (a name prompt, a warning): opening their section again, by its
// header or by the panel, leaves them as the panel left them.
TEST_F(ScrollPanelTest, WindowsThePanelHidStayHiddenWhenTheirSectionOpensAgain)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_panel->GetSectionSizer(1)->Add(row);
    auto* prompt = new wxWindow(m_panel, wxID_ANY, wxDefaultPosition, wxSize(40, 20));
    auto* warning = new wxWindow(m_panel, wxID_ANY, wxDefaultPosition, wxSize(40, 20));
    row->Add(prompt);
    row->Add(warning);
    prompt->Hide();
    warning->Hide();

    ClickHeader(1);
    EXPECT_FALSE(m_child->IsShown());
    ClickHeader(1);
    EXPECT_TRUE(m_child->IsShown());
    EXPECT_FALSE(prompt->IsShown()) << "by its header";
    EXPECT_FALSE(warning->IsShown());

    warning->Show();
    m_panel->CollapseSection1(true);
    m_panel->CollapseSection1(false);
    m_panel->ExpandSection1();
    EXPECT_TRUE(m_child->IsShown());
    EXPECT_TRUE(warning->IsShown());
    EXPECT_FALSE(prompt->IsShown()) << "by the panel, collapsed twice";
}

// A slider of the concrete panel (a form tool's slide order) is its own: only the panel's scroll slider scrolls.
TEST_F(ScrollPanelTest, OnlyThePanelsOwnSliderScrollsIt)
{
    auto* other = new mySkinSliderHorz(m_panel, 7, 0, 100);
    m_panel->GetSectionSizer(1)->Add(other);
    wxCommandEvent moved(wxEVT_SLIDER, 7);
    moved.SetInt(100);
    moved.SetEventObject(other);
    other->GetEventHandler()->ProcessEvent(moved);
    EXPECT_EQ(m_panel->GetScrollOffset(), 0);
    Slider(100);
    EXPECT_LT(m_panel->GetScrollOffset(), 0);
}

TEST_F(ScrollPanelTest, ALayoutShowsTheTopAgain)
{
    Wheel(-240);
    ASSERT_NE(m_panel->GetScrollOffset(), 0);
    m_panel->Layout();
    EXPECT_EQ(m_panel->GetScrollOffset(), 0);
    EXPECT_EQ(m_panel->GetScrollSlider()->GetValue(), 0);
    EXPECT_EQ(m_child->GetPosition().y, 436);
}

// Every window moves with the content, wherever the scrolling takes it: one just above the top by a pixel (the
// toolkit's "keep where it is" coordinate) as much as any other.
TEST_F(PanelWindowTest, EveryWindowMovesWithTheContent)
{
    auto* panel = new ToolPanel(m_frame, false, true);
    panel->CreateSection0("First");
    wxSizer& section = *panel->GetSectionSizer(0);
    section.AddSpacer(11);
    auto* near = new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(140, 20));
    section.Add(near);
    section.AddSpacer(400);
    auto* far = new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(140, 20));
    section.Add(far);
    panel->SetSize(160, 200);
    panel->LayoutSections();
    ASSERT_EQ(near->GetPosition().y, 18 + 11);
    const int farTop = far->GetPosition().y;
    // Scrolled by 30, then by 1 and by 29 more: the nearer window passes y -1 on either way.
    for (int delta : {-30, 30, -1, -29, -30, 60}) {
        panel->ScrollContent(delta);
        SCOPED_TRACE(panel->GetScrollOffset());
        EXPECT_EQ(near->GetPosition().y, 29 + panel->GetScrollOffset());
        EXPECT_EQ(far->GetPosition().y, farTop + panel->GetScrollOffset());
        EXPECT_EQ(panel->GetSectionHeader(0)->GetPosition().y, panel->GetScrollOffset());
    }
}

// A text that grows after the panel was laid out ("Number of Dots:" and its count) gets the room for its whole
// text, wrapped where the panel is too narrow for it, and the panel stays where it was scrolled to.
TEST_F(PanelWindowTest, ATextThatGrowsKeepsItsWholeTextAndThePanelItsPlace)
{
    auto* panel = new ToolPanel(m_frame, false, true);
    panel->CreateSection0("First");
    auto* dots = new myStaticText(panel, wxID_ANY, "Number of Dots:");
    panel->GetSectionSizer(0)->Add(dots, 0, wxLEFT | wxTOP, 10);
    panel->GetSectionSizer(0)->AddSpacer(600);
    auto* below = new myStaticText(panel, wxID_ANY, "Below");
    panel->GetSectionSizer(0)->Add(below, 0, wxLEFT, 10);
    panel->SetSize(160, 200);
    panel->LayoutSections();
    panel->ScrollContent(-40);
    const int belowAt = below->GetPosition().y;

    for (const char* text : {"Number of Dots: 110", "Number of Dots: 110 in 12 ranks of 9 and one of 2", "Dots"}) {
        SCOPED_TRACE(text);
        dots->SetLabel(text);
        EXPECT_GE(dots->GetSize().x, dots->GetBestSize().x);
        EXPECT_GE(dots->GetSize().y, dots->GetBestSize().y);
        EXPECT_LT(dots->GetRect().GetRight(), ToolPanel::kSliderX) << "inside the panel";
        EXPECT_EQ(panel->GetScrollOffset(), -40);
        EXPECT_EQ(below->GetPosition().y - belowAt, dots->GetSize().y - wxClientDC(dots).GetCharHeight())
            << "what stands below moves down by the lines the text gained";
    }
}

// The wheel over a choice of a panel scrolls the panel; only the keys or the opened list change the choice.
TEST_F(PanelWindowTest, TheWheelOverAChoiceScrollsThePanel)
{
    auto* panel = new ToolPanel(m_frame, false, true);
    panel->CreateSection0("First");
    const wxString items[] = {"All Performers", "Selected Performers"};
    auto* choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxSize(132, -1), 2, items);
    choice->SetSelection(0);
    panel->GetSectionSizer(0)->Add(choice);
    panel->GetSectionSizer(0)->AddSpacer(600);
    panel->SetSize(160, 200);
    panel->LayoutSections();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(choice);
    EXPECT_TRUE(choice->GetEventHandler()->ProcessEvent(wheel)) << "taken, so the choice never sees it turn";
    EXPECT_EQ(panel->GetScrollOffset(), -30);
    EXPECT_EQ(choice->GetSelection(), 0);
}

// Spin controls: only the user's changes reach the panel, as wxEVT_SPINCTRL with the control's id.
class SpinControlTest : public PanelWindowTest {
protected:
    SpinControlTest()
    {
        m_frame->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& event) { m_sent.push_back(event.GetId()); });
    }

    static void Press(wxWindow* control, int buttonId)
    {
        wxWindow* button = control->FindWindow(buttonId);
        wxCommandEvent event(wxEVT_BUTTON, buttonId);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    template <class Spin>
    static void Enter(Spin* spin, const wxString& text)
    {
        spin->GetText()->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, spin->GetText()->GetId());
        event.SetEventObject(spin->GetText());
        spin->GetText()->GetEventHandler()->ProcessEvent(event);
    }

    std::vector<int> m_sent;
};

TEST_F(SpinControlTest, UpAtTheMaximumStopsOrWraps)
{
    auto* plain = new mySpinCtrl(m_frame, 21, "", wxDefaultPosition, wxSize(60, 20), 0, 0, 10, 10);
    auto* wrap = new mySpinCtrl(m_frame, 22, "", wxDefaultPosition, wxSize(60, 20), wxSP_WRAP, 0, 10, 10);
    Press(plain, 0);
    EXPECT_EQ(plain->GetValue(), 10);
    EXPECT_TRUE(m_sent.empty());
    Press(wrap, 0);
    EXPECT_EQ(wrap->GetValue(), 0);
    EXPECT_EQ(wrap->GetText()->GetValue(), "0");
    Press(plain, 1);
    EXPECT_EQ(plain->GetValue(), 9);
    EXPECT_EQ(m_sent, (std::vector<int>{22, 21}));
}

TEST_F(SpinControlTest, TypedTextIsClampedAtEnterOrAfterThePause)
{
    auto* spin = new mySpinCtrl(m_frame, 23, "", wxDefaultPosition, wxSize(60, 20), 0, 0, 10, 3);
    Enter(spin, "25");
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_EQ(spin->GetText()->GetValue(), "10");
    Enter(spin, "letters");
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_EQ(spin->GetText()->GetValue(), "letters") << "text that is no number stays as typed";

    spin->GetText()->SetValue("4");  // as typed: a text event, which starts the pause
    spin->ApplyTypedText();
    EXPECT_EQ(spin->GetValue(), 4);
    EXPECT_EQ(m_sent, (std::vector<int>{23, 23}));
}

TEST_F(SpinControlTest, ValuesSetByTheProgramSendNothingEvenWhenShownRounded)
{
    auto* spin = new mySpinCtrlFloat(m_frame, 24, "", wxDefaultPosition, wxSize(60, 20), 0, 0.0f, 10.0f, 1.0f);
    spin->SetValue(5.0f / 3.0f);
    EXPECT_EQ(spin->GetText()->GetValue(), "1.67");
    spin->ApplyTypedText();
    EXPECT_FLOAT_EQ(spin->GetValue(), 5.0f / 3.0f);
    EXPECT_TRUE(m_sent.empty());

    Enter(spin, "2.75");
    EXPECT_FLOAT_EQ(spin->GetValue(), 2.75f);
    EXPECT_EQ(m_sent, (std::vector<int>{24}));
}

// A panel refresh while the user types: the program's value replaces the text, and nothing comes back from it as
// the user's change.
TEST_F(SpinControlTest, ARefreshWhileTheUserTypesSendsNothing)
{
    auto* spin = new mySpinCtrlFloat(m_frame, 25, "", wxDefaultPosition, wxSize(60, 20), 0, 0.0f, 10.0f, 1.0f);
    spin->GetText()->SetValue("7");  // as typed
    ASSERT_TRUE(spin->IsTypingPending());
    spin->SetValue(10.0f / 3.0f);
    EXPECT_FALSE(spin->IsTypingPending());
    spin->ApplyTypedText();
    EXPECT_FLOAT_EQ(spin->GetValue(), 10.0f / 3.0f);
    EXPECT_TRUE(m_sent.empty());
}

// Typed text waits for its pause only while the user stays in the field: a press anywhere else (the skinned
// buttons take no keyboard focus) or the field losing the focus applies it first, so that a value typed and
// followed at once by Add is the value added.
TEST_F(SpinControlTest, TypingCountsAtOnceWhenTheUserGoesOnElsewhere)
{
    auto* spin = new mySpinCtrl(m_frame, 26, "", wxDefaultPosition, wxSize(60, 20), 0, 0, 10, 1);
    auto* elsewhere = new wxPanel(m_frame, wxID_ANY, wxPoint(100, 100), wxSize(40, 40));
    auto press = [](wxWindow* window) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(window);
        return window->GetEventHandler()->ProcessEvent(down);
    };

    spin->GetText()->SetValue("6");  // as typed
    press(spin->GetText());
    EXPECT_TRUE(spin->IsTypingPending()) << "a press in the field itself goes on typing";
    EXPECT_EQ(spin->GetValue(), 1);
    press(elsewhere);
    EXPECT_FALSE(spin->IsTypingPending());
    EXPECT_EQ(spin->GetValue(), 6);
    EXPECT_EQ(m_sent, (std::vector<int>{26}));

    spin->GetText()->SetValue("8");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, spin->GetText()->GetId());
    leave.SetEventObject(spin->GetText());
    spin->GetText()->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(spin->GetValue(), 8);
    EXPECT_EQ(m_sent, (std::vector<int>{26, 26}));
    press(elsewhere);
    EXPECT_EQ(m_sent.size(), 2u) << "nothing waits, nothing is sent again";

    // The value applied takes the pressed window away (a panel that rebuilds its rows): the press goes nowhere.
    spin->Bind(wxEVT_SPINCTRL, [&](wxSpinEvent& event) {
        if (elsewhere) {
            elsewhere->Destroy();
            elsewhere = nullptr;
        }
        event.Skip();
    });
    spin->GetText()->SetValue("2");
    EXPECT_TRUE(press(elsewhere)) << "taken, never handed to the window that is gone";
    EXPECT_EQ(spin->GetValue(), 2);
    EXPECT_EQ(elsewhere, nullptr);
}

TEST_F(PanelWindowTest, TextFieldSelectsAllOnTheFirstClickOnly)
{
    auto* field = new QvtTextCtrl(m_frame, wxID_ANY, "Trumpet 4");
    field->SetSelection(2, 2);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(field);
    {
        qvt::platform::ScopedFocusState focusElsewhere(nullptr, true);
        field->GetEventHandler()->ProcessEvent(press);
    }
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 9);

    field->SetSelection(2, 2);
    {
        qvt::platform::ScopedFocusState focused(field, true);
        field->GetEventHandler()->ProcessEvent(press);
    }
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, to) << "a click into the focused field only places the caret";

    wxFocusEvent focus(wxEVT_SET_FOCUS, field->GetId());
    focus.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(focus);
    field->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 9);
}

// The controls take their looks from the drawn artwork: a wrong group, row or index shows as a missing image, a
// wrong size or the wrong picture.
// A half-width button keeps every word of its caption whole: words that fit wrap between them at the button's font,
// a word wider than the face by itself ("Verwijderen", the Dutch "Delete") takes a smaller size of the font, and a
// shorter label set later takes the button's own font back.
TEST_F(PanelWindowTest, AWordTooWideForAButtonIsDrawnSmallerRatherThanCut)
{
    auto* half = new myPropertiesButtonHalf(m_frame, wxID_ANY, "Load");
    const wxFont own = half->GetFont();
    const struct {
        const char* label;
        bool smaller;
    } rows[] = {{"Load", false}, {"Guardar como", false}, {"Verwijderen", true}, {"Gecombineerd bewerken", true},
                {"Save", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        half->SetLabel(row.label);
        const wxFont font = half->CaptionFont();
        EXPECT_EQ(font.GetFractionalPointSize() < own.GetFractionalPointSize(), row.smaller);
        wxClientDC dc(half);
        dc.SetFont(font);
        const wxArrayString lines = half->CaptionLines(dc);
        EXPECT_EQ(wxJoin(wxStringTokenize(wxJoin(lines, ' ', '\0')), ' ', '\0').utf8_string(), row.label)
            << "no word cut";
        for (const wxString& line : lines)
            EXPECT_LE(dc.GetTextExtent(line).x, half->GetSize().x - 6) << line;
    }
}

TEST_F(PanelWindowTest, SkinnedControlsShowTheDrawnArtworkInEveryState)
{
    using qvt::platform::SkinImage;
    const SkinImage allStates[] = {SkinImage::Normal, SkinImage::Second, SkinImage::Hover, SkinImage::Disabled};

    std::vector<wxImage> arrows;
    for (auto direction : {myButtonArrow::kUp, myButtonArrow::kDown, myButtonArrow::kLeft, myButtonArrow::kRight,
                           myButtonArrow::kPlain}) {
        auto* arrow = new myButtonArrow(m_frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, direction);
        for (SkinImage state : allStates) {
            ASSERT_TRUE(arrow->GetImage(state).IsOk()) << direction << "/" << static_cast<int>(state);
            EXPECT_EQ(arrow->GetImage(state).GetSize(), wxSize(20, 18));
        }
        arrows.push_back(arrow->GetImage(SkinImage::Normal).ConvertToImage());
    }
    for (size_t a = 0; a < arrows.size(); ++a)
        for (size_t b = a + 1; b < arrows.size(); ++b)
            EXPECT_FALSE(std::equal(arrows[a].GetData(), arrows[a].GetData() + 20 * 18 * 3, arrows[b].GetData()))
                << "arrows " << a << " and " << b << " look the same";

    // The highlighted look is the green one; the plain look is not.
    auto* button = new myPropertiesButton(m_frame, wxID_ANY, "Apply");
    EXPECT_EQ(button->GetSize(), wxSize(132, 18));
    for (SkinImage state : allStates)
        EXPECT_TRUE(button->GetImage(state).IsOk()) << static_cast<int>(state);
    const auto greenness = [&] {
        const wxImage face = button->GetImage(SkinImage::Normal).ConvertToImage();
        return face.GetGreen(66, 9) - face.GetRed(66, 9);
    };
    EXPECT_LT(greenness(), 20);
    button->SetHighlighted(true);
    EXPECT_GT(greenness(), 60);
    auto* half = new myPropertiesButtonHalf(m_frame, wxID_ANY, "Half");
    EXPECT_EQ(half->GetSize(), wxSize(66, 18));
    EXPECT_EQ(half->GetImage(SkinImage::Disabled).GetSize(), wxSize(66, 18));

    // Check boxes and radio buttons: off, ticked, disabled; a ticked box differs from an unticked one.
    auto* check = new mySkinCheckBox(m_frame, wxID_ANY, "Lock");
    auto* radio = new mySkinRadioButton(m_frame, wxID_ANY, "Side 1");
    auto* row = new wxBoxSizer(wxHORIZONTAL);  // owns the labelled sizers
    row->Add(check);
    row->Add(radio);
    m_frame->SetSizer(row);
    for (qvt::platform::SkinWindow* toggle : {static_cast<qvt::platform::SkinWindow*>(check->GetControl()),
                                              static_cast<qvt::platform::SkinWindow*>(radio->GetControl())}) {
        for (SkinImage state : {SkinImage::Normal, SkinImage::Second, SkinImage::Disabled})
            ASSERT_TRUE(toggle->GetImage(state).IsOk()) << static_cast<int>(state);
        EXPECT_NE(toggle->GetImage(SkinImage::Normal).ConvertToImage().GetRed(7, 7),
                  toggle->GetImage(SkinImage::Second).ConvertToImage().GetRed(7, 7));
    }

    // A panel's scroll slider and section headers, which turn from minus to plus when collapsed.
    auto* panel = new ToolPanel(m_frame, false, true);
    panel->CreateSection0("Shape");
    panel->LayoutSections();
    for (SkinImage state : {SkinImage::Normal, SkinImage::Second, SkinImage::Hover})
        EXPECT_TRUE(panel->GetScrollSlider()->GetImage(state).IsOk()) << static_cast<int>(state);
    const wxImage expanded = panel->GetSectionHeader(0)->GetImage(SkinImage::Normal).ConvertToImage();
    ASSERT_TRUE(expanded.IsOk());
    EXPECT_EQ(expanded.GetSize(), wxSize(142, 18));
    panel->CollapseSection0(false);
    const wxImage collapsed = panel->GetSectionHeader(0)->GetImage(SkinImage::Normal).ConvertToImage();
    ASSERT_TRUE(collapsed.IsOk());
    EXPECT_FALSE(std::equal(expanded.GetData(), expanded.GetData() + 142 * 18 * 3, collapsed.GetData()));
}

}  // namespace
