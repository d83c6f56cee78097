// The field state's GL resources, with a real context current (Xvfb and Mesa).

#include "field/FieldTestSupport.h"
#include "field/CanvasGridIterator.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GLContext.h"
#include "performers/PerformerMarker.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>

namespace {

class GuiGLTest : public qvt::test::FieldTest {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "GL", wxDefaultPosition, wxSize(64, 64));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        m_canvas = new wxGLCanvas(m_frame, attributes);
        m_frame->Show();
        for (int i = 0; i < 20 && !m_canvas->IsShownOnScreen(); ++i)
            wxYield();
        m_context = new wxGLContext(m_canvas);
        m_current = m_context->IsOK() && m_canvas->SetCurrent(*m_context) && qvt::gl::HasCurrentContext();
        FieldTest::SetUp();
    }
    void TearDown() override
    {
        FieldTest::TearDown();  // the field state releases its GL names while the context is current
        delete m_context;
        m_frame->Destroy();
        wxYield();
    }

    wxFrame* m_frame = nullptr;
    wxGLCanvas* m_canvas = nullptr;
    wxGLContext* m_context = nullptr;
    bool m_current = false;
};

TEST_F(GuiGLTest, ListsAndFloorTextureExistOnlyWhileTheContextHoldsThem)
{
    if (!m_current)
        GTEST_SKIP() << "no GL context can be made current here";

    ASSERT_NE(gui->GetGridList(), 0u);
    EXPECT_EQ(glIsList(gui->GetGridList()), GL_TRUE);
    EXPECT_EQ(glIsList(gui->GetFieldList()), GL_TRUE);
    EXPECT_NE(Gui::glActiveTextureARB, nullptr);

    qvt::test::TempDir dir;
    wxImage image(300, 200);
    image.SaveFile(dir.File("floor.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(gui->LoadFloorTexture(dir.File("floor.png")));
    const GLuint floor = gui->GetFloorTexture();
    ASSERT_NE(floor, 0u);
    EXPECT_EQ(glIsTexture(floor), GL_TRUE);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, floor);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 512);

    // Without the skybox images the faces are reported and left as they were.
    const unsigned int face = gui->GetSkyboxTexture(0);
    EXPECT_EQ(glIsTexture(face), GL_TRUE);
    qvt::test::TempDir missing;
    qvt::test::ScopedResources resources(missing.Path());
    qvt::test::LogCapture log;
    gui->SetFieldType(FIELD_CUSTOM, false);
    EXPECT_TRUE(log.Contains("Gui::CreateSkyboxTextures: UNABLE TO LOAD Skybox file: " + missing.Path()
                                 + "/bitmaps/Skybox/IndoorBox/posz.jpg",
                             wxLOG_Error));
    EXPECT_EQ(gui->GetSkyboxTexture(0), face);

    gui->Reset();
    EXPECT_EQ(gui->GetFloorTexture(), 0u);
    EXPECT_EQ(glIsTexture(floor), GL_FALSE);
    EXPECT_EQ(glIsList(gui->GetGridList()), GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Rebuilds asked for under (nested) holds compile each list once, when the last hold ends; a hold under which
// nothing was asked compiles nothing.
TEST_F(GuiGLTest, HeldListRebuildsCompileOnceWhenTheLastHoldEnds)
{
    if (!m_current)
        GTEST_SKIP() << "no GL context can be made current here";

    const auto gridCompiles = [](const qvt::test::LogCapture& log) {
        int count = 0;
        for (const auto& line : log.Lines())
            count += line.text.find("Gui::CreateGrid: _gridList is valid.") != std::string::npos ? 1 : 0;
        return count;
    };
    qvt::test::LogCapture log;
    {
        Gui::ListRebuildHold outer(*gui);
        {
            Gui::ListRebuildHold inner(*gui);
            gui->ResetCanvasColours();
            gui->ResetPaperColours();
        }
        gui->CreateGrid();
        gui->CreateField();
        EXPECT_EQ(gridCompiles(log), 0);
    }
    EXPECT_EQ(gridCompiles(log), 1);
    EXPECT_EQ(glIsList(gui->GetGridList()), GL_TRUE);
    EXPECT_EQ(glIsList(gui->GetFieldList()), GL_TRUE);

    log.Clear();
    { Gui::ListRebuildHold idle(*gui); }
    EXPECT_EQ(gridCompiles(log), 0);
    // Without a hold every rebuild compiles at once again.
    gui->CreateGrid();
    EXPECT_EQ(gridCompiles(log), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The grid list of a custom floor draws its markers' texts in glyphs: each glyph is made, with its texture, before
// the list compiles (GL makes no texture while a list compiles; a glyph first made then drew nothing in the list
// and was built later in the middle of the labels' drawing, which it spoiled for the rest of the run).
TEST_F(GuiGLTest, TheCustomFloorsGridMarkerGlyphsAreMadeBeforeItsListCompiles)
{
    if (!m_current)
        GTEST_SKIP() << "no GL context can be made current here";
    // As the program starts: the slow textures, the glyphs' warm-up among them, wait for the first paint, and a
    // drill opened by its path sets its floor before that.
    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->DeferSlowTextures();
    gui->InitializeGL();
    ASSERT_TRUE(gui->HasDeferredTextures());
    DisplaySettings* settings = GetCurrentDisplaySettings();
    ASSERT_NE(settings, nullptr);
    const bool grid = settings->GetShowGrid();
    settings->SetShowGrid(true);
    gui->SetFieldType(FIELD_CUSTOM, false);

    wxString characters;
    for (CanvasGridIterator* axis : {gui->GetGridIteratorDepth(), gui->GetGridIteratorWidth()}) {
        axis->Reset();
        while (axis->HasNext()) {
            axis->GetNext();
            wxString marker;
            axis->GetGridMarkerPruned(marker);
            characters += marker;
        }
    }
    ASSERT_FALSE(characters.empty()) << "the custom floor's grid shows no markers";
    for (const wxUniChar character : characters) {
        PerformerMarker* glyph = gui->FindCharMarker(character);
        ASSERT_NE(glyph, nullptr) << wxString(character);
        EXPECT_EQ(glIsTexture(glyph->GetTexture()), GL_TRUE) << "glyph " << wxString(character);
    }
    settings->SetShowGrid(grid);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
