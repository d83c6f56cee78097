#pragma once
// The base of every tool. A tool is a pair: the tool holds its state and reacts to the field views, its panel
// (a ToolPanel) is docked by the tool switcher as the pane "ToolPane". Undo, redo and the refresh of the panel
// are forwarded to the panel, so that a tool whose panel keeps its own undo stack answers Undo and Redo while it
// is open. The panel is a child window of the main frame; the tool never deletes it, it destroys itself when
// it is closed.

#include "foundation/ToolIds.h"
#include "views/ToolLink.h"

class ToolHost;
class ToolPanel;
class wxWindow;

class Tool {
public:
    explicit Tool(bool takesLeftMouseDown = false);
    virtual ~Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    virtual bool CanRedo();
    virtual bool CanUndo();
    // Creates the tool's panel as a child of parent, keeps it and returns it.
    virtual ToolPanel* CreatePanel(wxWindow* parent) = 0;
    // The tool's one overlay: called with GL_RENDER when the view paints and GL_SELECT during its pick pass, in
    // which its handles carry the names that come back as a ToolHandle hit (the first one its own).
    virtual void Draw(unsigned int renderMode);
    virtual bool IsRestrictingFunctionality();
    virtual bool HasLocalUndo();
    // True when the undo (redo) was handled by the tool.
    virtual bool Undo();
    virtual bool Redo();
    virtual void UpdateToolDisplay();
    // The drill under the tool was replaced or switched, or the program closes: the tool lets go of everything it
    // holds of the old drill. True when it stays open over the new drill (its panel refreshed); false when the
    // switcher must close it. The base answers false: a tool that keeps nothing of the drill says so itself.
    virtual bool Reset(ToolResetReason reason);
    // The tool is loading another drill of the open production (the show manager): that load keeps the production
    // and the tool.
    virtual bool IsSwitchingSegment() const { return false; }

    // ---- The views' input, as the tool link brings it -------------------------------------------------------------
    // A press: the view, the field and page points, the modifier keys and what it hit. A tool that takes presses
    // (TakesLeftMouseDown) sees them before anything is picked, with no hit and the field point on the grid;
    // otherwise it sees the picked press first and the default tool gets what it leaves. True when the tool took
    // the press: the drag and the release that follow come to it.
    virtual bool Press(const qvt::views::ToolPointer& /*pointer*/) { return false; }
    virtual void Drag(const qvt::views::ToolPointer& /*pointer*/) {}
    virtual void Release(const qvt::views::ToolPointer& /*pointer*/) {}
    // The pointer moves over a field view without a drag; pointer.hit is what it is over.
    virtual void Hover(const qvt::views::ToolPointer& /*pointer*/) {}
    // A key in a field view; true when the tool handled it.
    virtual bool Key(int /*keyCode*/) { return false; }
    // A press on the drill page that opened this tool (its catalog row takes that kind of hit); true when the
    // tool took it, so that the drag and release that follow come to it.
    virtual bool TakePageHit(const qvt::views::ToolHit& /*hit*/) { return false; }
    // A box the tool edits lies over the drill page, which must not pan under it.
    virtual bool HoldsPage() { return false; }
    // The panel lists the selection: it is refreshed while a rubber band runs.
    virtual bool FollowsSelection() { return false; }
    // The tool's own command (its menu item, button or key) was chosen: it runs once the tool is open, whether
    // the command opened it or it was open already (a form tool then starts a new form).
    virtual void CommandChosen() {}
    // The user chose an editing mode (ToolMode); it runs before the mode is set.
    virtual void ToolModeChosen(int /*mode*/) {}

    ToolPanel* GetPanel() const { return m_panel; }
    // The window the tool works in, given by the switcher that opened it; null for a tool made apart from one.
    ToolHost* GetHost() const { return m_host; }
    void SetHost(ToolHost* host) { m_host = host; }
    // Asks the panel to close (the request may be refused unless forced); true when there is no panel any more.
    bool ClosePanel(bool force = false);
    bool TakesLeftMouseDown() const { return m_takesLeftMouseDown; }
    void SetTakesLeftMouseDown(bool takes) { m_takesLeftMouseDown = takes; }

protected:
    // Concrete tools keep the panel they create here.
    void SetPanel(ToolPanel* panel) { m_panel = panel; }

    ToolPanel* m_panel = nullptr;

private:
    bool m_takesLeftMouseDown;
    ToolHost* m_host = nullptr;
};
