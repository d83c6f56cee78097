/*
 * Creates the frame's docked windows, registers them with the wxAuiManager under fixed names, and
 * later shows or hides them by those names. CreatePanes runs first; TogglePanes then finds each
 * pane again through the manager, so the name constants are the only link between the two and no
 * window pointers are kept here. Both functions only change pane descriptions, and nothing moves
 * on screen until the manager's Update runs. The welcome and tool panes are toggled here but not
 * created here, so the lookups tolerate a missing pane.
 */
#include "frame/FramePanes.h"

#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "frame/PanePlaceholder.h"
#include "timeline/PanelTimeline.h"
#include "views/PanelMain.h"

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace qvt::frame {

const char* const kPanelMainPane = "panelMain";
const char* const kTimelinePane = "PanelTimeline";
const char* const kToolbarPane = "tb";
const char* const kToggleToolbarPane = "tbt";
const char* const kInformationPane = "Information";
const char* const kWelcomePane = "Welcome";
const char* const kToolPane = "ToolPane";

namespace {

// The wxAUI toolbar flag is not set on this description, so IsToolbar() is false for both bars and
// the hiding loop in CreatePanes hides them too, until they are shown again by name.
wxAuiPaneInfo ToolbarPane(const wxString& name, const wxString& caption, int row, int minHeight)
{
    return wxAuiPaneInfo()
        .Name(name)
        .Caption(caption)
        .Top()
        .Row(row)
        .Position(0)
        .MinSize(30, minHeight)
        .CloseButton(false)
        .CaptionVisible(false)
        .Dockable(false)
        .Fixed()
        .Movable(false)
        .PaneBorder(false);
}

void Flip(wxAuiManager& manager, const wxString& name)
{
    // For an unknown name GetPane returns a shared empty description, not an error; IsOk is false
    // for it because it holds no window, and the check keeps that shared object from being
    // changed.
    wxAuiPaneInfo& pane = manager.GetPane(name);
    if (pane.IsOk())
        pane.Show(!pane.IsShown());
}

void ShowAs(wxAuiManager& manager, const wxString& name, bool show)
{
    wxAuiPaneInfo& pane = manager.GetPane(name);
    if (pane.IsOk())
        pane.Show(show);
}

}  // namespace

FramePaneWindows CreatePanes(wxFrame* frame, wxAuiManager& manager, bool cascadeEnabled)
{
    wxLogStatus("DrillFrame::CreatePanes");
    FramePaneWindows windows;

    wxLogStatus("DrillFrame::CreatePanelMain");
    windows.panelMain = new PanelMain(frame);
    // CenterPane resets the pane's earlier state flags and turns the border on, so
    // PaneBorder(false) has to come after it.
    manager.AddPane(windows.panelMain, wxAuiPaneInfo().Name(kPanelMainPane).CenterPane().PaneBorder(false));

    windows.timeline = new PanelTimeline(frame);
    manager.AddPane(windows.timeline, wxAuiPaneInfo()
                                          .Name(kTimelinePane)
                                          .Bottom()
                                          .MinSize(800, 76)
                                          .CloseButton(false)
                                          .CaptionVisible(false)
                                          .PaneBorder(false)
                                          .Floatable(false)
                                          .Fixed());

    windows.toolbar = new MainToolbar(frame, cascadeEnabled);
    manager.AddPane(windows.toolbar, ToolbarPane(kToolbarPane, wxGetTranslation("Toolbar"), 0, 39));
    windows.toggleToolbar = new ToggleToolbar(frame);
    manager.AddPane(windows.toggleToolbar,
                    ToolbarPane(kToggleToolbarPane, wxGetTranslation("Toggle Toolbar"), 1, 23));

    windows.information = new InfoPanel(frame);
    windows.information->SetSize(130, 170);
    manager.AddPane(windows.information, wxAuiPaneInfo()
                                             .Name(kInformationPane)
                                             .Left()
                                             .Row(0)
                                             .Position(1)
                                             .BestSize(150, 110)
                                             .CloseButton(false)
                                             .Floatable(false)
                                             .Fixed()
                                             .CaptionVisible(false));

    // Hides every pane the manager holds that is not flagged as a toolbar, including any added
    // before this call, so that the list below alone decides what is visible.
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (!panes[i].IsToolbar())
            panes[i].Hide();
    }
    for (const char* name : {kTimelinePane, kPanelMainPane, kInformationPane, kToolbarPane, kToggleToolbarPane})
        ShowAs(manager, name, true);
    return windows;
}

void TogglePanes(wxAuiManager& manager, int group, bool welcomeOpen)
{
    const char* const toolPane = welcomeOpen ? kWelcomePane : kToolPane;
    // The group is compared as a whole value and not as a bit mask: 16 + 64 = 80 matches no case
    // and changes nothing.
    switch (group) {
    case PANES_INFORMATION:
        // Each pane flips from its own state, so if one of the two is shown and the other hidden,
        // they swap instead of ending up alike.
        Flip(manager, kInformationPane);
        Flip(manager, toolPane);
        break;
    case PANES_TOOLBARS:
        Flip(manager, kToolbarPane);
        Flip(manager, kToggleToolbarPane);
        break;
    case PANES_TIMELINE:
        Flip(manager, kTimelinePane);
        break;
    case PANES_ALL: {
        // One decision, taken from the timeline, applies to all five, which brings panes that are
        // out of step back together: with the timeline shown and the tool bars hidden, the first
        // call hides everything and the second shows everything. The main view is not in the list
        // and stays visible.
        const bool show = !manager.GetPane(kTimelinePane).IsShown();
        for (const char* name : {kTimelinePane, kToolbarPane, kToggleToolbarPane, kInformationPane, toolPane})
            ShowAs(manager, name, show);
        break;
    }
    default:
        break;
    }
}

}  // namespace qvt::frame
