#pragma once
// What the model asks of the program's windows: the main frame, the tool switcher, the views and the timeline
// panel. The main frame installs its implementation once, when it is built, and takes it back when it goes;
// until then (and in tests that do not install a fake) the defaults below stand for a program without windows.
//
// Model code calls qvt::GetProgramServices() and never holds a window. Questions to the user (message boxes and
// file dialogs) go through qvt::platform::GetPrompt, long work through qvt::platform::MakeProgress.

#include <wx/string.h>

namespace qvt {

class ProgramServices {
public:
    virtual ~ProgramServices() = default;

    // ---- The main window -----------------------------------------------------------------------------------
    // The window title shown for the open drill ("Quorvant ~ " + its file name).
    virtual void SetWindowTitle(const wxString& /*title*/) {}
    // Marks the drill page for redraw and lets the main panel update the visible view.
    virtual void RefreshDisplay() {}

    // ---- Tools and views -----------------------------------------------------------------------------------
    // The tool switcher's editing mode (1101 performer, 1102 form, 1103 path, 1104 group); 0 without one.
    virtual int GetToolMode() const { return 0; }
    virtual void SetToolMode(int /*mode*/) {}
    // Closes the open tool and opens the one with that id (0: the default tool); false when the open tool
    // refuses to close.
    virtual bool SetTool(int /*tool*/) { return true; }
    // The view mode (700 drill page, 701 3D, 702 top view, ...); closeEditors closes an open editor tool first.
    virtual void SetViewMode(int /*mode*/, bool /*closeEditors*/) {}
    // The show manager is switching to another drill of the open production: a drill load keeps the production
    // and the tool.
    virtual bool IsSwitchingSegment() const { return false; }
    // After a drill was read: the camera back at the origin, the toggles, the drill page's draw functions, the
    // camera settled and the music window hidden.
    virtual void OnDrillLoaded() {}
};

// The installed services, else the defaults.
ProgramServices& GetProgramServices();
// Installs services (not owned; nullptr goes back to the defaults) and returns the ones it replaces.
ProgramServices* SetProgramServices(ProgramServices* services);

// Installs services for the lifetime of the object, then puts the previous ones back.
class ScopedProgramServices {
public:
    explicit ScopedProgramServices(ProgramServices& services) : m_previous(SetProgramServices(&services)) {}
    ~ScopedProgramServices() { SetProgramServices(m_previous); }
    ScopedProgramServices(const ScopedProgramServices&) = delete;
    ScopedProgramServices& operator=(const ScopedProgramServices&) = delete;

private:
    ProgramServices* m_previous;
};

}  // namespace qvt
