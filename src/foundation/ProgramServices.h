#pragma once
// What the model asks of the program's windows: the main frame, the information panel, the tool switcher, the
// drill page, the 3D view and the timeline panel. The main frame installs its implementation once, when it is
// built, and takes it back when it goes; until then (and in tests that do not install a fake) the defaults below
// stand for a program without windows.
//
// Model code calls qvt::GetProgramServices() and never holds a window. Questions to the user (message boxes and
// file dialogs) go through qvt::platform::GetPrompt, long work through qvt::platform::MakeProgress, and what the
// model asks of the field state through qvt::GetFieldServices (FieldServices.h).

#include "foundation/InstalledServices.h"
#include "foundation/ToolIds.h"
#include "foundation/Vector.h"

#include <wx/string.h>

#include <memory>

class Selection;
class wxWindow;

namespace qvt {

// The texts of the information panel.
enum class InfoLabel { SetCount, Tempo, HorizontalPosition, VerticalPosition, LargestStep, SelectedCount, Rotation };

class ProgramServices {
public:
    virtual ~ProgramServices() = default;

    // ---- The main window and its information panel ---------------------------------------------------------
    // The window title shown for the open drill ("Quorvant ~ " + its file name).
    virtual void SetWindowTitle(const wxString& /*title*/) {}
    // Marks the drill page for redraw and lets the main panel update the visible view.
    virtual void RefreshDisplay() {}
    virtual void SetInfoLabel(InfoLabel /*label*/, const wxString& /*text*/) {}
    // The system beep.
    virtual void Beep();

    // ---- Tools ---------------------------------------------------------------------------------------------
    // The tool switcher's editing mode (1101 performer, 1102 form, 1103 path, 1104 group); 0 without one.
    virtual int GetToolMode() const { return 0; }
    virtual void SetToolMode(int /*mode*/) {}
    // Closes the open tool and opens the one with that id (0: the default tool); false when the open tool
    // refuses to close.
    virtual bool SetTool(int /*tool*/) { return true; }
    // The drill under the open tool changed: the tool lets go of the old drill, or is closed.
    virtual void ResetTool(ToolResetReason /*reason*/) {}
    virtual bool HasActiveTool() const { return true; }
    // The id of the open tool; 0 when none is open.
    virtual int GetCurrentToolId() const { return 0; }
    // The open tool restricts the rest of the program.
    virtual bool IsFunctionalityRestricted() const { return false; }
    // Refreshes the open tool's panel.
    virtual void UpdateToolDisplay() {}
    // The rubber-band selection shape of a selection type (1150 rectangle, 1151 lasso, 1152 proximity); none
    // without the tool framework.
    virtual std::shared_ptr<Selection> CreateSelection(int /*selectionType*/) { return nullptr; }

    // ---- Views ---------------------------------------------------------------------------------------------
    // The view mode (700 drill page, 701 3D, 702 top view, ...); closeEditors closes an open editor tool first.
    virtual void SetViewMode(int /*mode*/, bool /*closeEditors*/) {}
    // The main panel's display mode and the 3D camera's view type; false while there is no such window.
    virtual bool GetMainPanelDisplayMode(int& /*mode*/) const { return false; }
    virtual bool GetCameraViewType(int& /*viewType*/) const { return false; }
    // The arm of the rotate handle, sized from the camera's zoom.
    virtual double GetRotateArmLength() const { return 0.75; }
    // The drill page keeps that set for drawing, and is marked for redraw.
    virtual void SetDrillPageSet(int /*set*/) {}
    virtual void SetDrillPageRedrawFlag(bool /*redraw*/) {}
    // The drill page redraws, lays its text boxes out again and takes the focus (after a subset's content
    // changed under it).
    virtual void RelayoutDrillPage() {}
    // The window that holds the text boxes' native controls (the drill page); null without one.
    virtual wxWindow* GetTextBoxParent() const { return nullptr; }

    // ---- Drill loads ---------------------------------------------------------------------------------------
    // The show manager is switching to another drill of the open production: a drill load keeps the production
    // and the tool.
    virtual bool IsSwitchingSegment() const { return false; }
    // After a drill was read: the camera back at the origin, the toggles, the drill page's draw functions, the
    // camera settled and the music window hidden.
    virtual void OnDrillLoaded() {}
    // Music was loaded for the drill: the main frame shows its media window.
    virtual void OnMusicLoaded() {}
};

// The installed services, else the defaults.
ProgramServices& GetProgramServices();
// Installs services (not owned; nullptr goes back to the defaults) and returns the ones it replaces.
ProgramServices* SetProgramServices(ProgramServices* services);

// Installs services for the lifetime of the object, then puts the previous ones back.
using ScopedProgramServices = ScopedServices<ProgramServices>;

}  // namespace qvt
