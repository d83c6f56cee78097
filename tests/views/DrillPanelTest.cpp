#include "views/DrillPageFixture.h"

#include "support/ImageDifference.h"

#include "foundation/Bezier.h"
#include "platform/KeyState.h"
#include "foundation/PdfDocument.h"
#include "views/DrillPagePdf.h"
#include "views/DrillPrintout.h"
#include "views/DrillPanelStripSource.h"
#include "views/HighlightTextCtrl.h"
#include "tools/ToolSingleton.h"
#include "views/ToolLink.h"
#include "views/SetCountStrip.h"
#include "platform/ScreenReader.h"

#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <chrono>
#include <set>
#include <cmath>

namespace qvt::test {

namespace {

// The page as the window paints it: through a graphics context, at the panel's client size.
wxImage RenderScreen(DrillPanel& panel)
{
    wxBitmap bitmap(panel.GetClientSize(), 24);
    {
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        panel.DrawDrillPage(dc);
    }
    return bitmap.ConvertToImage();
}

int Brightness(const wxImage& image, int x, int y)
{
    return (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
}

// The darkest pixel within radius of the point.
int DarkestNear(const wxImage& image, const wxPoint& p, int radius)
{
    int darkest = 255;
    for (int y = p.y - radius; y <= p.y + radius; ++y)
        for (int x = p.x - radius; x <= p.x + radius; ++x)
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight())
                darkest = std::min(darkest, Brightness(image, x, y));
    return darkest;
}

void Send(DrillPanel& panel, wxEventType type, const wxPoint& at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(&panel);
    if (type == wxEVT_LEFT_UP || type == wxEVT_MOTION)
        event.m_leftDown = false;
    panel.GetEventHandler()->ProcessEvent(event);
}

// A pan: the right button pressed, dragged and let go.
void RightDrag(DrillPanel& panel, const wxPoint& from, const wxPoint& to)
{
    Send(panel, wxEVT_RIGHT_DOWN, from);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetPosition(to);
    drag.m_rightDown = true;
    panel.GetEventHandler()->ProcessEvent(drag);
    Send(panel, wxEVT_RIGHT_UP, to);
}

void Wheel(DrillPanel& panel, int notches)
{
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelRotation = 120 * notches;
    event.m_wheelDelta = 120;
    event.SetEventObject(&panel);
    panel.GetEventHandler()->ProcessEvent(event);
}

// Records what the page hands over; a tool takes every hit. Presses on performers go on to the tools.
class RecordingTools : public qvt::views::ToolLink {
public:
    using Kind = qvt::views::ToolHit::Kind;
    bool Press(const qvt::views::ToolPointer& pointer) override { return ToolSingleton::Link().Press(pointer); }
    bool TakePageHit(const qvt::views::ToolHit& hit) override
    {
        kind = hit.kind;
        ++hits;
        if (hit.kind == Kind::Label)
            labelIndex = hit.index;
        else if (hit.kind == Kind::ArrowNode) {
            arrowNode = hit.node;
            arrow = hit.arrow;
        }
        else {
            boxId = hit.box ? hit.box->GetId() : 0;
            boxHandle = hit.boxHandle;
        }
        return true;
    }
    void Release(const qvt::views::ToolPointer& pointer) override
    {
        ++releases;
        if (moveArrowNode && arrow)
            arrow->MoveNodeTo(VECTOR3(pointer.field.x, pointer.field.y, 0.0f), arrowNode);
    }

    Kind kind = Kind::Label;
    int hits = 0;
    int releases = 0;
    int labelIndex = -1;
    int arrowNode = -1;
    std::shared_ptr<Bezier> arrow;
    // Moves the arrow node it took to where the release is, as the arrow tool would.
    bool moveArrowNode = false;
    int boxId = -1;
    int boxHandle = -1;
};

} // namespace

class DrillPanelTest : public DrillPageFixture {
protected:
    wxPoint At(float x, float y) { return panel->FieldToPanelPoint(x, y); }
    std::pair<double, double> Scale() { return sets->GetSubset(1, 0)->GetPrintUserScale(); }
};

TEST_F(DrillPanelTest, ThePageShowsYardLinesPerformersAndTheStripWhereTheGeometrySays)
{
    const wxImage page = RenderScreen(*panel);
    ASSERT_TRUE(page.IsOk());
    page.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page.png", wxBITMAP_TYPE_PNG);

    // The 50 and the goal lines, between the hashes; a point between grid lines stays white.
    EXPECT_LT(DarkestNear(page, At(0.0f, 3.0f), 1), 200);
    EXPECT_LT(DarkestNear(page, At(-15.0f, 1.0f), 1), 200);
    EXPECT_GT(Brightness(page, At(0.46875f, 3.0f).x, At(0.46875f, 3.0f).y), 200);

    // Each performer's dot in its own colour, at its place.
    for (int i = 0; i < kPerformers; ++i) {
        const wxPoint p = At(-5.0f + 2.0f * i, -2.0f);
        EXPECT_GT(page.GetRed(p.x, p.y), 150) << "performer " << i + 1;
        EXPECT_LT(page.GetBlue(p.x, p.y), 100) << "performer " << i + 1;
    }

    // The strip's set ticks stand where its layout puts them.
    const DrillPageGeometry& geometry = panel->GetGeometry();
    const double unit = geometry.GetStripUnit();
    const wxPoint origin = geometry.GetStripOrigin();
    const DrillPanelStripSource source;
    const StripLayout strip =
        SetCountStrip(source, [](const wxString& t, StripFont) { return wxSize(8 * t.length(), 10); })
            .Layout(1, 0, unit, geometry.HeaderMm(1.0));
    int ticks = 0;
    for (const StripLine& line : strip.lines) {
        if (line.to.y != static_cast<int>(unit * -3))
            continue;
        ++ticks;
        EXPECT_LT(DarkestNear(page, origin + wxPoint(line.from.x, static_cast<int>(-unit)), 1), 80);
    }
    EXPECT_EQ(ticks, 2);
}

// A text box is a note on the chart: a performer standing under it is drawn over its paper, and a press on the
// dot picks the performer. A page nobody framed (each set of a drill written without page views) shows the whole
// field in the middle of its area, as a fitted page does, and leaves the view the set stores alone.
TEST_F(DrillPanelTest, PerformersShowOverTextBoxesAndAnUnframedPageShowsTheWholeField)
{
    DrillTextCtrlObj box(true);
    box.SetCorners(VECTOR2(-6, -3), VECTOR2(-2, -1));
    box.CenterRotateWidget();
    box.SetFontFieldSize(0.45f);
    sets->GetSubset(1, 0)->AddTextCtrl(box);
    const wxImage page = RenderScreen(*panel);
    page.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-box-over-performers.png", wxBITMAP_TYPE_PNG);
    for (int i : {0, 1}) {
        const wxPoint p = At(-5.0f + 2.0f * i, -2.0f);
        EXPECT_GT(page.GetRed(p.x, p.y), 150) << "performer " << i + 1 << " under the box";
        EXPECT_LT(page.GetBlue(p.x, p.y), 100) << "performer " << i + 1 << " under the box";
    }
    Send(*panel, wxEVT_LEFT_DOWN, At(-3.0f, -2.0f));
    Send(*panel, wxEVT_LEFT_UP, At(-3.0f, -2.0f));
    EXPECT_TRUE(list->IsSelected("2"));

    const wxPoint fittedMiddle = At(0.0f, 0.0f);
    sets->SetCurrentSetAndCount(2, 0);
    panel->SetDrillSet(-1);
    Subset* second = sets->GetSubset(2, 0);
    second->SetPrintUserScale(0.1, 0.1);  // what every subset starts with
    second->SetPrintOrigin(VECTOR2());
    panel->ComputePageLayout(panel->GetClientSize());
    const wxRect area = panel->GetGeometry().GetFieldArea(false);
    const float halfWidth = Gui::GetInstance()->GetHalfSize().x;
    const float halfDepth = Gui::GetInstance()->GetHalfSize().y;
    for (float x : {-halfWidth, halfWidth})
        for (float y : {-halfDepth, halfDepth})
            EXPECT_TRUE(area.Contains(At(x, y))) << "the field's corner " << x << "," << y << " at " << At(x, y).x
                                                 << "," << At(x, y).y;
    EXPECT_NEAR(At(0.0f, 0.0f).x, fittedMiddle.x, 1);
    EXPECT_NEAR(At(0.0f, 0.0f).y, fittedMiddle.y, 1);
    EXPECT_EQ(second->GetPrintUserScale(), std::make_pair(0.1, 0.1)) << "the stored view is left alone";
    EXPECT_EQ(second->GetPrintOrigin(), VECTOR2());
    // A pan moves on from the view shown, and the set keeps that view from then on.
    RightDrag(*panel, fittedMiddle, fittedMiddle + wxPoint(40, 25));
    EXPECT_NEAR(At(0.0f, 0.0f).x, fittedMiddle.x + 40, 1);
    EXPECT_NEAR(At(0.0f, 0.0f).y, fittedMiddle.y + 25, 1);
    EXPECT_EQ(second->GetPrintUserScale(), sets->GetSubset(1, 0)->GetPrintUserScale());
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(sets->GetSubset(2, 0)->GetPrintOrigin(), VECTOR2()) << "the pan undone";
    EXPECT_NEAR(At(0.0f, 0.0f).x, fittedMiddle.x, 1);

    // The paper stands in the middle of the window, the desk on either side.
    const DrillPageGeometry& geometry = panel->GetGeometry();
    EXPECT_GT(geometry.GetPageLeft(), 0);
    EXPECT_NEAR(geometry.GetPageLeft() * 2 + geometry.GetPageWidth(), panel->GetClientSize().x, 1);
    const wxImage unframed = RenderScreen(*panel);
    unframed.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-unframed.png", wxBITMAP_TYPE_PNG);
    EXPECT_LT(Brightness(unframed, geometry.GetPageLeft() / 2, 300), 200) << "the desk left of the paper";
    EXPECT_GT(Brightness(unframed, geometry.GetPageLeft() + 5, 300), 240) << "the paper's margin";

    // With no performer to show, the page's red note stands on the paper, not on the desk beside it.
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        performer->SetVisible(false);
    const wxImage empty = RenderScreen(*panel);
    empty.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-no-performers.png", wxBITMAP_TYPE_PNG);
    const int noteTop = static_cast<int>(geometry.GetStripUnit() * 50);
    const int noteBottom = std::min(noteTop + static_cast<int>(geometry.GetStripUnit() * 8), empty.GetHeight());
    const auto redPixels = [&](int left, int right) {
        int red = 0;
        for (int y = noteTop; y < noteBottom; ++y)
            for (int x = std::max(0, left); x < std::min(right, empty.GetWidth()); ++x)
                red += empty.GetRed(x, y) > 200 && empty.GetGreen(x, y) < 60 && empty.GetBlue(x, y) < 60;
        return red;
    };
    EXPECT_EQ(redPixels(0, geometry.GetPageLeft()), 0) << "the note runs over the desk";
    EXPECT_GT(redPixels(geometry.GetPageLeft(), geometry.GetPageLeft() + geometry.GetPageWidth()), 50) << "no note";
}

TEST_F(DrillPanelTest, APdfHasOnePagePerPrintableSubsetWithItsLabelsSetsAndNotes)
{
    const wxString path = wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page.pdf";
    DrillPagePdf writer(*panel);
    ASSERT_TRUE(writer.Write(path)) << writer.GetError();
    EXPECT_EQ(sets->GetCurrentSet(), 1) << "the moment is put back";

    wxArrayString info;
    wxExecute("pdfinfo \"" + path + "\"", info, wxEXEC_SYNC);
    EXPECT_TRUE(wxJoin(info, '\n').Matches("*Pages: *3\n*")) << wxJoin(info, '\n');
    for (int page = 1; page <= 3; ++page) {
        wxArrayString text;
        wxExecute(wxString::Format("pdftotext -layout -f %d -l %d \"%s\" -", page, page, path), text, wxEXEC_SYNC);
        const wxString all = wxJoin(text, '\n');
        EXPECT_NE(all.Find(wxString::Format("Set %d", page)), wxNOT_FOUND) << "page " << page << ":\n" << all;
        EXPECT_NE(all.Find(wxString::Format("Notes of set %d", page)), wxNOT_FOUND) << "page " << page;
        for (int i = 1; i <= kPerformers; ++i)
            EXPECT_NE(all.Find(wxString::Format("A%d", i)), wxNOT_FOUND) << "page " << page << " label " << i;
        EXPECT_EQ(all.Find("Horns face the box") != wxNOT_FOUND, page == 1) << "page " << page;
    }
    wxExecute("pdftoppm -png -r 60 \"" + path + "\" \"" + wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-pdf\"",
              wxEXEC_SYNC);
}

// A picture shown on every page is one image of the file, however many pages show it: the logo, and the marker
// of performers who share its colour (they share one tinted image). Six performers in two colours over three
// pages: three images, where there were a logo per page and a marker per performer.
TEST_F(DrillPanelTest, APdfHoldsEachPictureOnceWhateverThePagesAndPerformersShowingIt)
{
    for (int i = 0; i < kPerformers; ++i)
        list->GetPerformers()[i]->SetColour(i < 3 ? wxColour(200, 30, 30) : wxColour(30, 60, 200));
    const wxString path = wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-pictures.pdf";
    DrillPagePdf writer(*panel);
    ASSERT_TRUE(writer.Write(path)) << writer.GetError();

    wxArrayString rows;
    wxExecute("pdfimages -list \"" + path + "\"", rows, wxEXEC_SYNC);
    std::set<long> images;
    int shown = 0;
    for (const wxString& row : rows) {
        const wxArrayString cells = wxStringTokenize(row, " ", wxTOKEN_STRTOK);
        long object = 0;
        if (cells.size() > 10 && cells[2] == "image" && cells[10].ToLong(&object)) {
            images.insert(object);
            ++shown;
        }
    }
    EXPECT_EQ(shown, 3 * (1 + kPerformers)) << wxJoin(rows, '\n');
    EXPECT_EQ(images.size(), 3u) << wxJoin(rows, '\n');
}

// Performers close enough for each marker to lie over the leader line of the one before: on a PDF page, where
// the leader lines wait to be drawn together, the page is the one the performers drawn one after another make.
TEST_F(DrillPanelTest, CrowdedPerformersLieOverTheLeaderLinesBeforeThemOnAPdfPage)
{
    for (int i = 0; i < kPerformers; ++i) {
        P(i + 1)->SetPosition(VECTOR3(-1.0f + 0.45f * i, 0.1f * (i % 2), 0), 1, 0);
        // Labels to the right, their leaders reaching under the next performer's marker.
        P(i + 1)->SetLabel(VECTOR2(-1, 0.2f), 60.0f, 1, 0);
    }
    sets->SetCurrentSetAndCount(1, 0);
    auto render = [&](const wxString& name, bool oneByOne) {
        const wxString path = wxString(QUORVANT_TEST_BINARY_DIR) + "/" + name;
        qvt::PdfDocument document;
        EXPECT_TRUE(document.Open(path + ".pdf"));
        auto* dc = static_cast<wxGCDC*>(document.BeginPage(100, 60));
        dc->SetDeviceOrigin(260, 180);
        dc->SetUserScale(1.2, 1.2);
        PerformerPage page;
        page.printing = true;
        page.pdf = true;
        page.graphics = dc->GetGraphicsContext();
        if (!oneByOne)
            list->DrawPerformersOnPage(*dc, 1, 0, page, nullptr);
        for (int shown = 0; oneByOne && shown < kPerformers; ++shown) {
            for (int i = 0; i < kPerformers; ++i)
                P(i + 1)->SetVisible(i == shown);
            list->DrawPerformersOnPage(*dc, 1, 0, page, nullptr);
        }
        for (int i = 0; i < kPerformers; ++i)
            P(i + 1)->SetVisible(true);
        document.EndPage();
        EXPECT_TRUE(document.Close()) << document.GetError();
        wxExecute("pdftoppm -png -r 200 -singlefile \"" + path + ".pdf\" \"" + path + "\"", wxEXEC_SYNC);
        return wxImage(path + ".png");
    };
    const wxImage together = render("drill-page-crowded-leaders", false);
    const wxImage alone = render("drill-page-crowded-one-by-one", true);
    ASSERT_TRUE(together.IsOk() && alone.IsOk());
    ASSERT_EQ(together.GetSize(), alone.GetSize());
    EXPECT_EQ(qvt::test::ShareOfDifferingPixels(together, alone, wxRect(together.GetSize()), 0), 0.0);
}

TEST_F(DrillPanelTest, ABurstOfWheelNotchesIsOneUndoStepThatRestoresScaleAndOrigin)
{
    const auto scale = Scale();
    const VECTOR2 origin = sets->GetSubset(1, 0)->GetPrintOrigin();
    UndoSingleton* undo = UndoSingleton::GetInstance();
    for (int i = 0; i < 3; ++i)
        Wheel(*panel, 1);
    EXPECT_TRUE(panel->IsZoomInProgress());
    EXPECT_NEAR(Scale().first, 0.07 * std::pow(1 + 1.0 / 15, 3), 1e-9);
    EXPECT_EQ(undo->GetUndoCount(), 1);

    // The gesture ends 200 ms after its last notch.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (panel->IsZoomInProgress() && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    EXPECT_FALSE(panel->IsZoomInProgress());
    Wheel(*panel, -1);
    EXPECT_EQ(undo->GetUndoCount(), 2) << "a later notch is a new step";
    panel->EndZoomGesture();

    undo->Undo();
    undo->Undo();
    EXPECT_EQ(Scale(), scale);
    EXPECT_EQ(sets->GetSubset(1, 0)->GetPrintOrigin(), origin);

    // A locked page does not zoom, nor record anything.
    panel->SetLocked(true);
    Wheel(*panel, 2);
    EXPECT_EQ(Scale(), scale);
    EXPECT_EQ(undo->GetUndoCount(), 0);
}

TEST_F(DrillPanelTest, ARightPressThatMovesNothingKeepsTheHistoryAndARightDragIsOneStep)
{
    UndoSingleton* undo = UndoSingleton::GetInstance();
    Wheel(*panel, 1);
    panel->EndZoomGesture();
    undo->Undo();
    ASSERT_EQ(undo->GetRedoCount(), 1);

    const wxPoint at = At(0, 0);
    Send(*panel, wxEVT_RIGHT_DOWN, at);
    Send(*panel, wxEVT_RIGHT_UP, at);
    EXPECT_EQ(undo->GetUndoCount(), 0);
    EXPECT_EQ(undo->GetRedoCount(), 1);

    const VECTOR2 origin = sets->GetSubset(1, 0)->GetPrintOrigin();
    RightDrag(*panel, at, at + wxPoint(40, 25));
    EXPECT_NE(sets->GetSubset(1, 0)->GetPrintOrigin(), origin);
    EXPECT_EQ(undo->GetUndoCount(), 1);
    undo->Undo();
    EXPECT_EQ(sets->GetSubset(1, 0)->GetPrintOrigin(), origin);
}

TEST_F(DrillPanelTest, AClickHandsALabelAnArrowNodeOrATextBoxToItsToolAndSelectsAPerformer)
{
    RecordingTools tools;
    panel->SetToolLink(&tools);
    sets->GetSubset(1, 0)->GetPrintArrows().push_back(
        std::make_shared<Bezier>(std::vector<VECTOR3>{{10, -6, 0}, {14, -6, 0}}));
    UndoSingleton* undo = UndoSingleton::GetInstance();
    auto click = [&](float x, float y) {
        Send(*panel, wxEVT_LEFT_DOWN, At(x, y));
        Send(*panel, wxEVT_LEFT_UP, At(x, y));
    };

    // Performer 3 stands at (-1, -2); its label sits 0.45 field units above it.
    click(-1.0f, -1.55f);
    EXPECT_EQ(tools.hits, 1);
    EXPECT_EQ(tools.kind, RecordingTools::Kind::Label);
    EXPECT_EQ(tools.releases, 1) << "the tool that took the press gets its release";
    EXPECT_EQ(tools.labelIndex, 2);
    EXPECT_EQ(list->GetSelection(false), nullptr) << "a label click selects nobody";

    click(14.0f, -6.0f);
    EXPECT_EQ(tools.kind, RecordingTools::Kind::ArrowNode);
    EXPECT_EQ(tools.arrowNode, 1);
    EXPECT_EQ(undo->GetUndoCount(), 0) << "a press that moves no node records nothing";
    // A drag of the node (the arrow tool moves it) is one step, which puts the node back.
    tools.moveArrowNode = true;
    Send(*panel, wxEVT_LEFT_DOWN, At(14.0f, -6.0f));
    Send(*panel, wxEVT_LEFT_UP, At(15.0f, -5.0f));
    tools.moveArrowNode = false;
    EXPECT_NE(*sets->GetSubset(1, 0)->GetPrintArrows().front()->GetNodePosition(1), VECTOR3(14.0f, -6.0f, 0.0f));
    EXPECT_EQ(undo->GetUndoCount(), 1) << "the drag of the node";
    undo->Undo();
    EXPECT_EQ(*sets->GetSubset(1, 0)->GetPrintArrows().front()->GetNodePosition(1), VECTOR3(14.0f, -6.0f, 0.0f));
    EXPECT_EQ(undo->GetUndoCount(), 0);

    // Inside the box, away from its handles (the pivot is at its centre).
    click(-14.0f, 6.2f);
    EXPECT_EQ(tools.kind, RecordingTools::Kind::TextBox);
    EXPECT_EQ(tools.boxId, sets->GetSubset(1, 0)->GetTextCtrls().front().GetId());
    EXPECT_EQ(tools.boxHandle, 0);

    click(3.0f, -2.0f);
    ASSERT_NE(list->GetSelection(false), nullptr);
    EXPECT_TRUE(list->IsSelected("5"));
    EXPECT_EQ(undo->GetUndoCount(), 0) << "a press that moves nobody records nothing";
    {
        qvt::platform::ScopedKeyState ctrl({WXK_CONTROL});
        click(5.0f, -2.0f);
    }
    EXPECT_TRUE(list->IsSelected("5"));
    EXPECT_TRUE(list->IsSelected("6"));

    // Empty paper clears the selection and runs a selection square until the release.
    Send(*panel, wxEVT_LEFT_DOWN, At(10.0f, 6.0f));
    EXPECT_EQ(list->GetSelection(false), nullptr);
    EXPECT_TRUE(panel->HasDrawFunction(DrillPanel::kSelectionSquare));
    Send(*panel, wxEVT_LEFT_UP, At(10.0f, 6.0f));
    EXPECT_FALSE(panel->HasDrawFunction(DrillPanel::kSelectionSquare));
    panel->SetToolLink(nullptr);
}

TEST_F(DrillPanelTest, ASelectionSquareSelectsThePerformersStrictlyInside)
{
    Send(*panel, wxEVT_LEFT_DOWN, At(-6.0f, 0.0f));
    wxMouseEvent drag(wxEVT_MOTION);
    drag.m_leftDown = true;
    drag.SetPosition(At(0.0f, -4.0f));
    panel->GetEventHandler()->ProcessEvent(drag);
    EXPECT_TRUE(list->IsSelected("1"));
    EXPECT_TRUE(list->IsSelected("3"));
    EXPECT_FALSE(list->IsSelected("4"));
    // Shrinking the square lets go of those that left it.
    drag.SetPosition(At(-4.0f, -4.0f));
    panel->GetEventHandler()->ProcessEvent(drag);
    EXPECT_TRUE(list->IsSelected("1"));
    EXPECT_FALSE(list->IsSelected("3"));
    Send(*panel, wxEVT_LEFT_UP, At(-4.0f, -4.0f));
    EXPECT_TRUE(list->IsSelected("1"));
    EXPECT_EQ(list->GetPerformerGroups().GetGroup("SELECTION2"), nullptr);
}

// The box of the dark pixels in a part of an image.
wxRect DarkBox(const wxImage& image, const wxRect& part)
{
    wxRect box;
    for (int y = part.GetTop(); y <= part.GetBottom(); ++y)
        for (int x = part.GetLeft(); x <= part.GetRight(); ++x)
            if (Brightness(image, x, y) < 128)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

TEST_F(DrillPanelTest, TextAndFieldLandOnAPdfPageWhereTheBitmapPutsThem)
{
    const wxString path = wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-compare.pdf";
    DrillPagePdf writer(*panel);
    ASSERT_TRUE(writer.Write(path, 0, 0)) << writer.GetError();
    const wxString prefix = wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-compare";
    wxExecute(wxString::Format("pdftoppm -png -r %d -singlefile \"%s\" \"%s\"",
                               static_cast<int>(qvt::PdfDocument::kUnitsPerInch), path, prefix),
              wxEXEC_SYNC);
    wxImage pdf(prefix + ".png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(pdf.IsOk());

    DrillPrintout printout;
    printout.SetDrillPanel(panel);
    const wxImage bitmap = printout.RenderPage(1, pdf.GetSize()).ConvertToImage();
    ASSERT_EQ(bitmap.GetSize(), pdf.GetSize());
    const DrillPageGeometry& geometry = panel->GetGeometry();
    // The header's text (production name, date) and the strip, then the field with its performers.
    const wxRect header(0, 0, pdf.GetWidth(), geometry.GetFieldArea(false).GetTop() - 4);
    const wxRect field = geometry.GetFieldArea(false).Deflate(4);
    for (const wxRect& part : {header, field}) {
        const wxRect a = DarkBox(pdf, part);
        const wxRect b = DarkBox(bitmap, part);
        ASSERT_FALSE(a.IsEmpty());
        EXPECT_NEAR(a.GetLeft(), b.GetLeft(), 3) << part.y;
        EXPECT_NEAR(a.GetTop(), b.GetTop(), 3) << part.y;
        EXPECT_NEAR(a.GetRight(), b.GetRight(), 3) << part.y;
        EXPECT_NEAR(a.GetBottom(), b.GetBottom(), 3) << part.y;
    }
}

// The notes under the field and a text box's text are typed on the page without an undo step. Typing either
// leaves the drill unsaved, so that closing it asks before the words are lost; the page's own writes into those
// fields (a drawing of the page puts its set's notes into the notes field in the page's font, a read of the drill
// gives a box its text) leave the drill as saved as it was.
TEST_F(DrillPanelTest, TypingNotesOrATextBoxOnThePageLeavesTheDrillUnsaved)
{
    UndoSingleton* undo = UndoSingleton::GetInstance();
    // Drawn, the page writes each set's notes into its field in the page's font: nothing is typed.
    for (int set : {1, 2, 1}) {
        sets->SetCurrentSetAndCount(set, 0);
        panel->SetDrillSet(-1);
        RenderScreen(*panel);
    }
    ASSERT_NE(panel->GetNotesCtrl(), nullptr);
    EXPECT_EQ(panel->GetNotesCtrl()->GetValue(), "Notes of set 1: hold the arc, eyes up");
    EXPECT_EQ(sets->GetSubset(2, 0)->GetNotes(), "Notes of set 2: hold the arc, eyes up");
    EXPECT_TRUE(undo->IsSaved());
    DrillTextCtrlObj& box = sets->GetSubset(1, 0)->GetTextCtrls().front();
    box.CreateTextCtrl();
    box.UpdateTextCtrl();
    ASSERT_NE(box.GetTextCtrl(), nullptr);
    const std::pair<const char*, wxTextCtrl*> fields[] = {{"notes", panel->GetNotesCtrl()},
                                                          {"text box", box.GetTextCtrl()}};
    for (const auto& [name, field] : fields) {
        undo->SetSaved(true);
        // As a key typed into it does, the value changes with a text event.
        field->SetValue(field->GetValue() + " and turn");
        EXPECT_FALSE(undo->IsSaved()) << name;
        EXPECT_FALSE(undo->CanUndo()) << name;
    }
    EXPECT_EQ(sets->GetSubset(1, 0)->GetNotes(), "Notes of set 1: hold the arc, eyes up and turn");
    EXPECT_EQ(box.GetText(), "Horns face the box on count 5 and turn");

    undo->SetSaved(true);
    rapidjson::Document stored(rapidjson::kObjectType);
    box.EmitJsonRapid(stored, stored.GetAllocator());
    DrillTextCtrlObj read(true);
    read.ImportJsonRapid(stored);
    ASSERT_NE(read.GetTextCtrl(), nullptr);
    EXPECT_EQ(read.GetText(), "Horns face the box on count 5 and turn");
    EXPECT_TRUE(undo->IsSaved());
}

TEST_F(DrillPanelTest, TheShownWindowPaintsThePage)
{
    frame->Show();
    panel->RequestRedraw();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    wxImage shot;
    const wxPoint p = At(-5.0f, -2.0f);
    // Waits for the window to reach the screen with the first performer's dot on it.
    while (std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        const wxRect area(panel->GetScreenPosition(), panel->GetClientSize());
        shot = qvt::platform::ReadScreen(area);
        if (shot.GetRed(p.x, p.y) > 150 && shot.GetBlue(p.x, p.y) < 100)
            break;
        wxMilliSleep(20);
    }
    shot.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/drill-page-window.png", wxBITMAP_TYPE_PNG);
    EXPECT_GT(shot.GetRed(p.x, p.y), 150);
    EXPECT_LT(shot.GetBlue(p.x, p.y), 100);
    // The notes field is made with the page's first drawing.
    ASSERT_NE(panel->GetNotesCtrl(), nullptr);
    EXPECT_TRUE(panel->GetNotesCtrl()->IsShown());
}

} // namespace qvt::test
