#pragma once
// The 3D view the frame benchmarks draw: an off-screen 1280 x 720 frame buffer, the main panel answering that it
// shows the 3D view, and the camera in the stands looking at the field's centre.

#include "field/Gui.h"
#include "foundation/FreedHeap.h"
#include "foundation/ProgramServices.h"
#include "views/Camera.h"
#include "views/FieldScene.h"
#include "views/OffscreenGLCanvas.h"
#include "support/RatioReport.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <memory>

namespace qvt::bench {

// The main panel shows the 3D view.
class ThreeDServices : public qvt::ProgramServices {
public:
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        mode = 701;
        return true;
    }
};

struct StandsView {
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    ThreeDServices services;
    qvt::ScopedProgramServices installed{services};
    std::unique_ptr<OffscreenGLCanvas> canvas;
    Camera camera;
    Gui* gui = nullptr;

    // Makes the frame buffer and places the camera, once; false when it was made before.
    bool Open()
    {
        if (canvas)
            return false;
        canvas = std::make_unique<OffscreenGLCanvas>(kWidth, kHeight);
        gui = Gui::GetInstance();
        camera.SetFollowQuery([] { return false; });
        camera.SetViewport(kWidth, kHeight);
        camera.SetViewType(701);
        camera.SetLocationAndFocus(VECTOR3(0.0f, -19.0f, 6.5f), VECTOR3(0.0f, 1.0f, 0.0f));
        gui->SetCamera(&camera);
        gui->Reset();
        qvt::views::SetUpViewGLState();
        return true;
    }
};

// The main of a bench of the 3D view: the toolkit started without a window, the benchmarks run and their ratios
// printed, then the field state lets go of its GL names while the view's context is current (before the toolkit
// stops) and the view goes.
inline int RunStandsViewBench(int argc, char** argv, std::vector<Ratio> ratios, StandsView& (*scene)())
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    // The program sets its heap up first thing once the toolkit has started (app/Quorvant.cpp): the renderer's
    // buffers of every frame come from it.
    qvt::misc::GrowHeapInLargePages();
    wxInitAllImageHandlers();
    wxLog::EnableLogging(false);
    const int result = RunWithRatios(argc, argv, std::move(ratios));
    if (scene().canvas && scene().canvas->MakeCurrent())
        Gui::DestroyInstance();
    scene().canvas.reset();
    wxEntryCleanup();
    return result;
}

}  // namespace qvt::bench
