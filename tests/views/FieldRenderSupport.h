#pragma once
// Renders the field off-screen through the views' own drawing, with a fresh field state and camera, and probes
// or saves what came out. Screenshots go to <build>/tests/screenshots.

#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"
#include "views/ToolLink.h"
#include "views/FieldScene.h"
#include "views/OffscreenGLCanvas.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace qvt::test {

// The main panel's display mode (and, when a test sets it, the tool mode) as the views would answer it.
class DisplayModeServices : public ProgramServices {
public:
    std::function<int()> mode;
    std::function<int()> toolMode;
    int GetToolMode() const override { return toolMode ? toolMode() : ProgramServices::GetToolMode(); }
    bool GetMainPanelDisplayMode(int& displayMode) const override
    {
        if (!mode)
            return false;
        displayMode = mode();
        return true;
    }
};

class FieldRenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override
    {
        m_canvas = std::make_unique<OffscreenGLCanvas>(kWidth, kHeight);
        if (!m_canvas->IsOk())
            GTEST_SKIP() << "no off-screen GL context here";
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        m_services.mode = [this] { return camera.GetViewType() == 701 ? 701 : 702; };
        camera.SetFollowQuery([] { return false; });
        camera.SetViewport(kWidth, kHeight);
        gui->SetCamera(&camera);
        gui->Reset();
        qvt::views::SetUpViewGLState();
    }

    void TearDown() override
    {
        if (m_canvas && m_canvas->IsOk()) {
            m_canvas->MakeCurrent();
            Gui::DestroyInstance();
        }
        m_canvas.reset();
    }

    // The top view centred on a field point at a zoom in field units per pixel.
    void LookDown(float x, float y, float zoom)
    {
        camera.SetViewType(702);
        camera.SetOrthoZoom(zoom);
        camera.SetLocationAndFocus(VECTOR3(), VECTOR3(x, y, 0.0f));
        gui->CreateGrid();
        gui->CreateField();
    }

    void LookFrom(const VECTOR3& eye, const VECTOR3& focus)
    {
        camera.SetViewType(701);
        camera.SetLocationAndFocus(eye, focus);
        gui->CreateSkyboxTextures();
        gui->CreateGrid();
        gui->CreateField();
    }

    // One display pass of the field, plus whatever the test draws after it. With scenery, the stands or the
    // stadium of the settings too, as the 3D view draws them: kept with the field where they can be, else last.
    wxImage Render(const std::function<void()>& after = nullptr, bool scenery = false)
    {
        camera.ApplyProjection();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT);
        sceneryKept = qvt::views::DrawFieldBackground(*gui, camera, scenery);
        if (after)
            after();
        if (scenery && !sceneryKept)
            gui->DrawVenueProps(GL_RENDER);
        m_canvas->Finish();
        return m_canvas->ReadImage();
    }

    // The pixel under a field point.
    wxColour At(const wxImage& image, float x, float y) const
    {
        double px, py, depth;
        EXPECT_TRUE(camera.Project(VECTOR3(x, y, 0.0f), px, py, depth));
        const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
        if (ix < 0 || iy < 0 || ix >= image.GetWidth() || iy >= image.GetHeight())
            return wxColour();
        return wxColour(image.GetRed(ix, iy), image.GetGreen(ix, iy), image.GetBlue(ix, iy));
    }

    // The share of pixels inside a field rectangle whose darkest channel is at least `level`.
    double BrightShare(const wxImage& image, float x0, float y0, float x1, float y1, int level = 170) const
    {
        double ax, ay, bx, by, depth;
        camera.Project(VECTOR3(x0, y0, 0.0f), ax, ay, depth);
        camera.Project(VECTOR3(x1, y1, 0.0f), bx, by, depth);
        int bright = 0, total = 0;
        const int top = std::max(0, static_cast<int>(std::min(ay, by)) + 1);
        const int bottom = std::min(image.GetHeight(), static_cast<int>(std::max(ay, by)));
        const int left = std::max(0, static_cast<int>(std::min(ax, bx)) + 1);
        const int right = std::min(image.GetWidth(), static_cast<int>(std::max(ax, bx)));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                ++total;
                if (std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) >= level)
                    ++bright;
            }
        return total ? static_cast<double>(bright) / total : 0.0;
    }

    static void SaveScreenshot(const wxImage& image, const std::string& name) { KeepScreenshot(image, name); }

    Camera camera;
    Gui* gui = nullptr;
    // Whether the last Render with scenery kept the scenery with the field.
    bool sceneryKept = false;

    DisplayModeServices m_services;

private:
    std::unique_ptr<OffscreenGLCanvas> m_canvas;
    ScopedProgramServices m_installed{m_services};
};

// A drill of `setCount` sets of 8 counts at set 1, count 0, over the field render, then the test's own scene
// (SetUpScene, not called where there is no GL context); the drill goes with the test.
class DrillRenderTest : public FieldRenderTest {
protected:
    explicit DrillRenderTest(int setCount) : m_setCount(setCount) {}

    virtual void SetUpScene() {}
    void SetUp() override
    {
        FieldRenderTest::SetUp();
        if (IsSkipped())
            return;
        sets = DrillSetListSingleton::GetInstance();
        for (int i = 0; i < m_setCount; ++i)
            sets->AddNewSet(8, -1, false, true);
        sets->SetCurrentSetAndCount(1, 0);
        SetUpScene();
    }
    void TearDown() override
    {
        FieldRenderTest::TearDown();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        UndoSingleton::DestroyInstance();
    }

    DrillSetListSingleton* sets = nullptr;
    qvt::views::ToolLink link;

private:
    int m_setCount;
};

inline bool IsTurf(const wxColour& c)
{
    return c.Green() > c.Red() + 10 && c.Green() > c.Blue() + 20 && c.Green() < 190;
}

inline bool IsLinePaint(const wxColour& c)
{
    return std::min({c.Red(), c.Green(), c.Blue()}) > 170;
}

} // namespace qvt::test
