#include "app/MainFrameBuild.h"

#include "app/ToolRegistry.h"
#include "frame/DrillFrame.h"
#include "performertools/ToolPerformanceDetail.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace qvt::app {

DrillFrame* ReplaceMainFrame(wxWindow* running, bool cascadeEnabled)
{
    if (auto* frame = dynamic_cast<DrillFrame*>(running)) {
        if (!frame->Close(false))
            return nullptr;
        if (!frame->Destroy())
            return nullptr;
        wxTheApp->SetTopWindow(nullptr);
    }
    DrillFrame::SetCascadeToolEnabled(cascadeEnabled);
    ToolPDPanel::SetHoldsShown(cascadeEnabled);
    RegisterTools();
    auto* frame = new DrillFrame(nullptr, wxID_ANY, wxGetTranslation("Quorvant"), wxPoint(0, 0), wxSize(980, 750),
                                 wxDEFAULT_FRAME_STYLE | wxMAXIMIZE | wxFRAME_NO_WINDOW_MENU);
    // Under a window manager the toolkit holds the first show back until the manager has named the frame's
    // decorations, and shows the window from its placeholder size of 2x1 pixels: the menu bar's ten menus were laid
    // into 2 pixels, a GTK-CRITICAL (gtk_distribute_natural_allocation) on stderr at every start. A client size
    // set explicitly shows the frame at once at its own size; the manager maximises it as before.
    frame->SetClientSize(frame->GetClientSize());
    frame->Maximize();
    wxTheApp->SetTopWindow(frame);
    wxLogStatus("Quorvant::OnInit Show the frame.");
    frame->Show();
    wxLogStatus("Quorvant::OnInit Initialize PanelMain.");
    frame->InitializeMainPanel();
    return frame;
}

}  // namespace qvt::app
