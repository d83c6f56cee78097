#pragma once
// The base of every tool. A tool is a pair: the tool holds its state and reacts to the field views, its panel
// (a ToolPanel) is docked by the tool switcher as the pane "ToolPane". Undo, redo and the refresh of the panel
// are forwarded to the panel, so that a tool whose panel keeps its own undo stack answers Undo and Redo while it
// is open. The panel is a child window of the main frame; the tool never deletes it, it destroys itself when
// it is closed.

#include "foundation/ToolIds.h"
#include "foundation/Vector.h"
#include "views/ToolLink.h"

#include <cstdint>
#include <vector>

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
    virtual void ResetHits();
    // Called with GL_RENDER when the view paints and GL_SELECT during its pick pass.
    virtual void Draw(unsigned int renderMode);
    // True when the click was consumed, so that the view picks nothing.
    virtual bool OnLeftMouseDown(VECTOR3 point);
    virtual void OnMouseMotion(VECTOR3 point);
    virtual void OnLeftMouseUp(VECTOR3 point);
    // Replaces the hit names with the count names given.
    virtual void ProcessHits(int count, const unsigned int* names);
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

    // The views' input as the tool link brings it (the view, the field and page points, the modifier keys); by
    // default the press, drag and release of the field point above.
    virtual bool Press(const qvt::views::ToolPointer& pointer) { return OnLeftMouseDown(pointer.field); }
    virtual void Drag(const qvt::views::ToolPointer& pointer) { OnMouseMotion(pointer.field); }
    virtual void Release(const qvt::views::ToolPointer& pointer) { OnLeftMouseUp(pointer.field); }
    // A press on the drill page that opened this tool (its catalog row takes that kind of hit); true when the
    // tool took it, so that the drag and release that follow come to it.
    virtual bool TakePageHit(const qvt::views::PageHit& /*hit*/) { return false; }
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
    const std::vector<uint32_t>& GetHitNames() const { return m_hitNames; }

protected:
    // Concrete tools keep the panel they create here.
    void SetPanel(ToolPanel* panel) { m_panel = panel; }

    ToolPanel* m_panel = nullptr;
    std::vector<uint32_t> m_hitNames;

private:
    bool m_takesLeftMouseDown;
    ToolHost* m_host = nullptr;
};
