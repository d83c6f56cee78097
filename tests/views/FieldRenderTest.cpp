// The field as the 3D view draws it, rendered off-screen (Xvfb and Mesa) and probed pixel by pixel.

#include "views/FieldRenderSupport.h"

#include "field/VenueProps.h"
#include "forms/RasterFont.h"
#include "setdata/PropUDArena.h"
#include "support/ImageDifference.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <wx/dcmemory.h>

#include <vector>

namespace {

using qvt::test::FieldRenderTest;
using qvt::test::IsLinePaint;
using qvt::test::IsTurf;

// A minor grid line lies every 0.1875 field units from the front sideline (y = -8): this y is between two.
constexpr float kBetweenGridRows = -3.03125f;

TEST_F(FieldRenderTest, CollegeFieldFromAboveShowsLinesGrassAndNumbersWhereTheyBelong)
{
    LookDown(-7.5f, -2.5f, 0.012f);
    const wxImage image = Render([this] {
        // A performer's marker, in its colour.
        glPushMatrix();
        glTranslatef(-7.125f, -0.75f, 0.0f);
        glColor4f(0.85f, 0.1f, 0.15f, 1.0f);
        gui->DrawPerformerMarker("X3.png", VECTOR3());
        glPopMatrix();
    });
    SaveScreenshot(image, "college-top-detail.png");
    const wxColour marker = At(image, -7.125f, -0.75f);
    EXPECT_GT(marker.Red(), marker.Green() + 80) << marker.GetAsString();

    for (float x = -15.0f; x <= -1.4f; x += 1.5f) {
        EXPECT_TRUE(IsLinePaint(At(image, x, kBetweenGridRows))) << "yard line at x = " << x;
        // Halfway between two minor grid lines after the yard line: turf.
        EXPECT_TRUE(IsTurf(At(image, x + 0.46875f, kBetweenGridRows))) << "grass after x = " << x;
    }
    // The hash marks on the front hash line cross each yard line.
    EXPECT_TRUE(IsLinePaint(At(image, -6.0f + 0.15f, -2.0f)));
    EXPECT_TRUE(IsTurf(At(image, -6.0f + 0.46875f, -2.0f + 0.09375f)));

    // Yard numbers read from the front: the tens digit left of the yard line, a zero right of it, between 5.3 and
    // 5.9 field units in front of the centre line; nothing bright a yard further in.
    for (int tens = 1; tens <= 4; ++tens) {
        const float x = -15.0f + 3.0f * tens;
        EXPECT_GT(BrightShare(image, x + 0.13f, -5.85f, x + 0.37f, -5.35f), 0.25) << "the 0 of " << tens << "0";
        EXPECT_GT(BrightShare(image, x - 0.35f, -5.85f, x - 0.11f, -5.35f), 0.15) << "the " << tens << " of " << tens;
        EXPECT_LT(BrightShare(image, x + 0.13f, -4.85f, x + 0.37f, -4.35f), 0.01) << "no number above " << tens;
    }
}

TEST_F(FieldRenderTest, TheWholeFieldFromAboveAndFromTheStands)
{
    LookDown(0.0f, 0.0f, 0.031f);
    const wxImage top = Render();
    SaveScreenshot(top, "college-top.png");
    EXPECT_TRUE(IsTurf(At(top, 0.75f + 0.09375f, 5.0f + 0.09375f)));
    // Beyond the field the ground of the sky box, not turf.
    EXPECT_FALSE(IsTurf(At(top, 0.0f, 10.5f)));

    LookFrom(VECTOR3(0.0f, -19.0f, 6.5f), VECTOR3(0.0f, 1.0f, 0.0f));
    const wxImage stands = Render([this] {
        // A block of performers on the 40, drawn as the marquee style draws them.
        for (int row = 0; row < 8; ++row)
            for (int file = 0; file < 12; ++file) {
                glPushMatrix();
                glTranslatef(-4.5f + file * 0.375f, -3.0f + row * 0.375f, 0.02f);
                glColor4f(0.85f, 0.1f, 0.15f, 1.0f);
                gui->DrawPerformerMarker("X3.png", VECTOR3());
                glPopMatrix();
            }
    });
    SaveScreenshot(stands, "college-3d.png");
    // The sky above the stands, the turf in front of the camera.
    const wxColour sky(stands.GetRed(640, 5), stands.GetGreen(640, 5), stands.GetBlue(640, 5));
    EXPECT_GT(sky.Blue(), sky.Red() + 20) << sky.GetAsString();
    EXPECT_TRUE(IsTurf(At(stands, 1.0f + 0.09375f, -6.5f + 0.09375f)));
}

// Seen from the end zone, the goal post stands on the end line: a yellow crossbar ten feet up and two uprights
// rising from its ends, with the sky between them.
TEST_F(FieldRenderTest, GoalPostsStandOnTheEndLines)
{
    LookFrom(VECTOR3(11.0f, -1.5f, 1.8f), VECTOR3(18.0f, 0.0f, 1.8f));
    const wxImage view = Render([this] { gui->DrawGoalPosts(); });
    SaveScreenshot(view, "goal-post-3d.png");
    const auto yellow = [&](const VECTOR3& point) {
        double x = 0, y = 0, depth = 0;
        EXPECT_TRUE(camera.Project(point, x, y, depth));
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (ix < 0 || iy < 0 || ix >= view.GetWidth() || iy >= view.GetHeight())
            return false;
        const int r = view.GetRed(ix, iy), g = view.GetGreen(ix, iy), b = view.GetBlue(ix, iy);
        return r > 150 && g > 110 && b < 90;
    };
    EXPECT_TRUE(yellow(VECTOR3(18.0f, 0.3f, 1.0f))) << "the crossbar";
    EXPECT_TRUE(yellow(VECTOR3(18.0f, -0.925f, 2.5f))) << "the near upright";
    EXPECT_TRUE(yellow(VECTOR3(18.0f, 0.925f, 3.2f))) << "the far upright";
    EXPECT_FALSE(yellow(VECTOR3(18.0f, 0.0f, 2.5f))) << "between the uprights";
}

TEST_F(FieldRenderTest, CustomFloorShowsItsColourAndGridWithoutFootballMarkings)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldSize(100.0f, 60.0f);
    gui->SetGridDistanceBetweenMajorLines(10.0f, GRID_AXIS_WIDTH);
    gui->SetGridDistanceBetweenMajorLines(10.0f, GRID_AXIS_DEPTH);
    gui->SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_WIDTH);
    gui->SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_DEPTH);
    gui->SetColour(COLOUR_CANVAS, VECTOR4(0.78f, 0.62f, 0.42f, 1.0f));
    gui->SetColour(COLOUR_MINOR, VECTOR4(0.25f, 0.2f, 0.15f, 1.0f));
    gui->SetColour(COLOUR_STEP, VECTOR4(0.6f, 0.48f, 0.32f, 1.0f));
    LookDown(0.0f, 0.0f, 0.01f);
    const wxImage image = Render();
    SaveScreenshot(image, "custom-floor-top.png");

    auto near = [](const wxColour& c, int r, int g, int b) {
        return std::abs(c.Red() - r) < 12 && std::abs(c.Green() - g) < 12 && std::abs(c.Blue() - b) < 12;
    };
    // Between the lines the floor colour itself; major lines every 10 ft, minor lines halfway.
    EXPECT_TRUE(near(At(image, 2.25f, -2.25f), 199, 158, 107)) << At(image, 2.25f, -2.25f).GetAsString();
    EXPECT_TRUE(near(At(image, 2.0f, -2.25f), 64, 51, 38)) << At(image, 2.0f, -2.25f).GetAsString();
    // A one-pixel minor line falls on the edge between two pixels here: each shows half of it.
    EXPECT_TRUE(near(At(image, 2.5f, -2.25f), (199 + 153) / 2, (158 + 122) / 2, (107 + 82) / 2))
        << At(image, 2.5f, -2.25f).GetAsString();
    // No yard lines, hashes or numbers on a floor; the grid's numbering in white glyphs beyond its edges.
    EXPECT_EQ(BrightShare(image, -4.9f, -2.9f, 4.9f, 2.9f), 0.0);
    EXPECT_GT(BrightShare(image, 1.7f, 3.3f, 2.3f, 3.7f), 0.02);
}

TEST_F(FieldRenderTest, MissingArtworkIsLoggedAndLeavesAPlainField)
{
    Gui::DestroyInstance();
    qvt::test::TempDir empty;
    qvt::test::ScopedResources resources(empty.Path());
    qvt::test::LogCapture log;
    gui = Gui::GetInstance();
    m_services.mode = [] { return 702; };
    gui->SetCamera(&camera);
    gui->Reset();
    LookDown(0.0f, 0.0f, 0.02f);
    const wxImage image = Render([this] { gui->DrawPerformerMarker("X3.png", VECTOR3()); });

    EXPECT_TRUE(log.Contains("Gui::CreateSkyboxTextures: UNABLE TO LOAD Skybox file:", wxLOG_Error));
    EXPECT_TRUE(log.Contains("Diffuse field texture did not load", wxLOG_Error));
    EXPECT_TRUE(log.Contains("Diffuse Clouds Image did not load", wxLOG_Error));
    // The surface is the plain canvas colour; the lines still stand in their colour.
    const wxColour grass = At(image, 0.75f + 0.09375f, 3.0f + 0.09375f);
    EXPECT_NEAR(grass.Red(), 115, 4);
    EXPECT_NEAR(grass.Green(), 128, 4);
    EXPECT_NEAR(grass.Blue(), 31, 4);
    EXPECT_TRUE(IsLinePaint(At(image, -6.0f, 3.0f + 0.09375f)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FieldRenderTest, ImagesWithoutAlphaAreGivenOne)
{
    qvt::test::TempDir dir;
    wxImage rgb(16, 16);
    rgb.SetRGB(wxRect(0, 0, 16, 16), 255, 255, 255);
    rgb.SetRGB(wxRect(4, 4, 8, 8), 0, 0, 0);
    ASSERT_FALSE(rgb.HasAlpha());
    rgb.SaveFile(dir.File("shape.png"), wxBITMAP_TYPE_PNG);

    // A shape without alpha: its dark part becomes the shape.
    wxImage loaded;
    unsigned int texture = 0, list = 0;
    ASSERT_TRUE(gui->CreateSelectionTexture(loaded, dir.File("shape.png"), texture, list, 0.2f));
    std::vector<unsigned char> alpha(16 * 16);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    EXPECT_EQ(alpha[8 * 16 + 8], 255);
    EXPECT_EQ(alpha[0], 0);

    // A marble without alpha: opaque.
    ASSERT_TRUE(gui->CreateMarbleTexture(dir.File("shape.png"), texture, list, 0.1f));
    std::vector<unsigned char> rgba(16 * 16 * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FieldRenderTest, MarblesFloatAboveTheFieldInTheirColour)
{
    LookDown(0.0f, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(gui->GetMarbleLift(), 0.1f * 65.0f * 0.01f);
    const wxImage image = Render([this] {
        glPushMatrix();
        glTranslatef(1.0f, 1.0f, 0.0f);
        gui->DrawOrangeMarble(VECTOR3(1.0f, 1.0f, 0.0f));
        glPopMatrix();
    });
    const wxColour marble = At(image, 1.0f, 1.0f);
    EXPECT_GT(marble.Red(), marble.Blue() + 100) << marble.GetAsString();
    EXPECT_GT(marble.Red(), marble.Green()) << marble.GetAsString();

    // In the perspective view the lift is a hundredth of the camera's distance.
    LookFrom(VECTOR3(0.0f, -10.0f, 10.0f), VECTOR3());
    EXPECT_NEAR(gui->GetMarbleLift(), 0.01f * camera.GetDistance(), 1e-6f);
}

// The program's first paint leaves the highlight shapes, the form dot and the marbles for later: a drill opened at
// start-up draws them before then, and they look as they do when made at once. The drill page's red selection
// circle needs no GL at all.
TEST_F(FieldRenderTest, MarkerShapesMadeAtTheirFirstDrawLookAsMadeAtOnce)
{
    const auto shapes = [this] {
        LookDown(0.0f, 0.0f, 0.01f);
        return Render([this] {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glColor4f(0.9f, 0.2f, 0.1f, 1.0f);
            const struct {
                float x;
                std::function<void()> draw;
            } drawn[] = {{-4.0f, [this] { gui->DrawDot(); }},
                         {-2.0f, [this] { gui->DrawOrangeMarble(VECTOR3(-2.0f, 0.0f, 0.0f)); }},
                         {-0.5f, [this] { gui->DrawBlueMarble(VECTOR3(-0.5f, 0.0f, 0.0f)); }},
                         {1.0f, [this] { gui->DrawHighlightCircle(); }},
                         {2.5f, [this] { gui->DrawHighlightDiamond(); }},
                         {4.0f, [this] { gui->DrawHighlightTriangle(); }}};
            for (const auto& shape : drawn) {
                glPushMatrix();
                glTranslatef(shape.x, 0.0f, 0.0f);
                glColor4f(0.9f, 0.2f, 0.1f, 1.0f);
                shape.draw();
                glPopMatrix();
            }
        });
    };
    const wxImage atOnce = shapes();
    SaveScreenshot(atOnce, "marker-shapes-at-once.png");
    // Each shape stands out of the cleared window around its place.
    wxImage cleared(kWidth, kHeight);
    cleared.SetRGB(wxRect(0, 0, kWidth, kHeight), atOnce.GetRed(0, 0), atOnce.GetGreen(0, 0), atOnce.GetBlue(0, 0));
    for (float x : {-4.0f, -2.0f, -0.5f, 1.0f, 2.5f, 4.0f}) {
        const wxRect around(static_cast<int>(kWidth / 2 + x / 0.01f) - 20, kHeight / 2 - 20, 41, 41);
        EXPECT_GT(qvt::test::ShareOfDifferingPixels(atOnce, cleared, around, 60), 0.02) << "nothing drawn at x = " << x;
    }

    // A new field state whose first frame leaves them out.
    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->SetCamera(&camera);
    gui->DeferSlowTextures();
    gui->Reset();
    ASSERT_TRUE(gui->HasDeferredTextures());
    wxBitmap page(60, 60);
    {
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        gui->DrawHighlightBitmap(dc, wxPoint(30, 30));
    }
    const wxImage circle = page.ConvertToImage();
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            red += circle.GetRed(x, y) > 200 && circle.GetGreen(x, y) < 80 && circle.GetBlue(x, y) < 80;
    EXPECT_GT(red, 40) << "no red circle on the drill page";

    const wxImage atFirstDraw = shapes();
    SaveScreenshot(atFirstDraw, "marker-shapes-at-first-draw.png");
    EXPECT_TRUE(gui->HasDeferredTextures()) << "drawing them made the slow textures too";
    EXPECT_EQ(qvt::test::ShareOfDifferingPixels(atFirstDraw, atOnce, wxRect(0, 0, kWidth, kHeight), 0), 0.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FieldRenderTest, VenueSetsAreMadeOnceAndTheArenaFollowsTheCameraZoom)
{
    const struct {
        float fraction, alpha;
    } fades[] = {{0.0f, 0.0f}, {0.04f, 0.0f}, {0.14f, 0.5f}, {0.24f, 1.0f}, {0.8f, 1.0f}};
    for (const auto& f : fades)
        EXPECT_NEAR(PropUDArena::OutsideAlpha(f.fraction), f.alpha, 1e-6f) << f.fraction;

    // The sets (and the models they load) are made at the first draw of the venue.
    VenueProps& venue = gui->GetVenueProps();
    EXPECT_FALSE(venue.HasProps());
    LookFrom(VECTOR3(0.0f, -40.0f, 30.0f), VECTOR3());
    venue.Draw(GL_RENDER, true);
    EXPECT_TRUE(venue.HasProps());
    PropUDArena* arena = venue.GetArena();
    EXPECT_FLOAT_EQ(arena->GetLastZoomFraction(), camera.GetZoomFraction());
    venue.Draw(GL_RENDER, false);  // stands or stadium by the venue setting
    EXPECT_EQ(venue.GetArena(), arena);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FieldRenderTest, RasterFontPrintsCapitalsDigitsAndColons)
{
    const RasterFont font;
    auto print = [&](const std::string& text) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glRasterPos2i(100, 100);
        font.PrintString(text);
        glFinish();
        std::vector<unsigned char> pixels(kWidth * kHeight);
        glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    // (column, row) from the raster position; the glyph hangs two rows below it.
    const auto lit = [](const std::vector<unsigned char>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(98 + y) * kWidth + 100 + x] > 128;
    };
    const auto time = print("12:30");
    // The colon, third glyph (20 pixels on): two 2 x 2 dots in columns 3-4, rows 4-5 and 9-10.
    for (int column : {3, 4})
        for (int row : {4, 5, 9, 10})
            EXPECT_TRUE(lit(time, 20 + column, row)) << column << "," << row;
    EXPECT_FALSE(lit(time, 20 + 3, 7));
    EXPECT_FALSE(lit(time, 20 + 1, 4));
    // The 1 of "12:30" matches its glyph row by row; the 0 is the fifth glyph, 40 pixels on.
    const unsigned char* one = RasterFont::GetGlyph('1');
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(lit(time, column, row), ((one[row] >> (7 - column)) & 1) != 0) << column << "," << row;
    EXPECT_TRUE(lit(time, 40 + 1, 4));

    // Lower case and other punctuation print nothing and do not advance.
    EXPECT_EQ(print("a;1"), print("1"));
    glClearColor(0.2f, 0.2f, 0.3f, 0.0f);
}

} // namespace
