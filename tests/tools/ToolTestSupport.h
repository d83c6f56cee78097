/*
 * Stands in for the docking, the frame and the tools around the switcher, so a test can read the
 * calls back from public members. FakeTool::CreatePanel builds a FakeToolPanel and links the two;
 * the host files a window under its pane name, and the frame lists requests without carrying them
 * out. FakeTool's statics collect across tools, so their contents survive a tool's deletion until
 * a test clears them.
 */
#pragma once
// Fakes for the tool switcher: a pane host and a frame that record what the switcher asks of them, and tools
// whose panels can refuse to close.

#include "tools/Tool.h"
#include "tools/ToolHost.h"
#include "tools/ToolPanel.h"
#include "tools/ToolSingleton.h"

#include <wx/frame.h>

#include <map>
#include <string>
#include <vector>

namespace qvt::test {

// Keeps panes by name and borrows the window pointers; it never destroys a window.
class FakePaneHost : public ToolPaneHost {
public:
    void AddPane(wxWindow* window, const ToolPaneInfo& info) override
    {
        m_panes[info.name] = {window, info, true};
        m_log.push_back("add " + info.name.ToStdString());
    }
    void DetachPane(wxWindow* window) override
    {
        for (auto it = m_panes.begin(); it != m_panes.end(); ++it) {
            // Callers pass the window while the map is keyed by name, hence the search. The loop
            // returns right after the erase because the iterator is no longer valid.
            if (it->second.window == window) {
                m_log.push_back("detach " + it->first.ToStdString());
                m_detached = it->second;
                m_panes.erase(it);
                return;
            }
        }
    }
    void ReattachPane(wxWindow* window) override
    {
        // One pane is remembered, the last detached, and only its window can come back. Clearing
        // the slot afterwards makes a repeated reattach of that window do nothing.
        if (m_detached.window != window)
            return;
        m_panes[m_detached.info.name] = m_detached;
        m_log.push_back("reattach " + m_detached.info.name.ToStdString());
        m_detached = {};
    }
    void ShowPane(const wxString& name, bool show) override
    {
        auto found = m_panes.find(name);
        if (found != m_panes.end())
            found->second.shown = show;
    }
    bool IsPaneShown(const wxString& name) const override
    {
        auto found = m_panes.find(name);
        return found != m_panes.end() && found->second.shown;
    }
    void Update() override { ++m_updates; }

    bool Has(const wxString& name) const { return m_panes.count(name) != 0; }
    // Throws std::out_of_range for a pane that is not there, so check with Has first.
    const ToolPaneInfo& Info(const wxString& name) { return m_panes.at(name).info; }
    wxWindow* Window(const wxString& name) { return m_panes.at(name).window; }

    // Filled by position, as in {window, info, true}, so the member order matters.
    struct Pane {
        wxWindow* window;
        ToolPaneInfo info;
        bool shown;
    };
    std::map<wxString, Pane> m_panes;
    Pane m_detached{};
    std::vector<std::string> m_log;
    int m_updates = 0;
};

class FakeToolFrame : public ToolFrame {
public:
    explicit FakeToolFrame(wxWindow* parent) : m_parent(parent) {}
    wxWindow* GetToolParent() override { return m_parent; }
    void TogglePanes(int group) override { m_toggled.push_back(group); }
    // Turning tool 5 on adds 5 and turning it off adds -5; for id 0 the two look alike.
    void HighlightTool(int toolId, bool on) override { m_highlights.push_back(on ? toolId : -toolId); }
    void RefreshDisplay() override { ++m_refreshes; }
    void SetSelectionModeToggle(int mode) override { m_modeToggles.push_back(mode); }
    void UpdateToggleToolbar() override { ++m_toggleUpdates; }
    void QueueSetTool(int toolId) override { m_queued.push_back(toolId); }

    wxWindow* m_parent;
    std::vector<int> m_toggled;
    std::vector<int> m_highlights;
    std::vector<int> m_modeToggles;
    std::vector<int> m_queued;
    int m_refreshes = 0;
    int m_toggleUpdates = 0;
};

// A panel that refuses to close while told to.
class FakeToolPanel : public ToolPanel {
public:
    explicit FakeToolPanel(wxWindow* parent) : ToolPanel(parent, false, true)
    {
        // A handler bound at run time is tried before the class's own event table, so a veto here
        // stops the close early. A forced close has CanVeto false and passes on even while
        // m_refuseClose is set.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (m_refuseClose && event.CanVeto())
                event.Veto();
            else
                event.Skip();  // the base destroys the panel
        });
    }
    void UpdateToolDisplay() override { ++m_updates; }

    bool m_refuseClose = false;
    int m_updates = 0;
};

class FakeTool : public Tool {
public:
    explicit FakeTool(ToolId id, bool openedAsDefault = false) : m_id(id), m_openedAsDefault(openedAsDefault)
    {
        ++s_created;
    }
    ~FakeTool() override { ++s_deleted; }
    ToolPanel* CreatePanel(wxWindow* parent) override
    {
        auto* panel = new FakeToolPanel(parent);
        // Both directions are set: the tool finds its panel through GetPanel, and the panel is
        // told its tool.
        SetPanel(panel);
        panel->SetTool(this);
        return panel;
    }
    bool IsRestrictingFunctionality() override { return m_restricting; }
    bool Reset(ToolResetReason reason) override
    {
        s_resets.push_back(reason);
        return m_staysOnReset;
    }
    // The views' input, logged as "<id> press", "<id> drag", ... in s_input.
    bool Press(const views::ToolPointer&) override { return Log("press", m_takesPresses); }
    void Drag(const views::ToolPointer&) override { Log("drag", false); }
    void Release(const views::ToolPointer&) override { Log("release", false); }
    void Hover(const views::ToolPointer&) override { Log("hover", false); }
    // Key 65 at tool 811 is logged as "811 key 65", and is declined unless m_takesKeys is set.
    bool Key(int keyCode) override { return Log("key " + std::to_string(keyCode), m_takesKeys); }
    bool TakePageHit(const views::ToolHit&) override { return Log("page hit", true); }
    bool Log(const std::string& what, bool answer)
    {
        s_input.push_back(std::to_string(m_id) + " " + what);
        return answer;
    }
    // The cast holds because CreatePanel makes nothing but a FakeToolPanel.
    FakeToolPanel* Panel() const { return static_cast<FakeToolPanel*>(GetPanel()); }

    ToolId m_id;
    bool m_openedAsDefault;
    bool m_restricting = false;
    bool m_staysOnReset = false;
    bool m_takesPresses = false;
    bool m_takesKeys = false;
    static int s_created;
    static int s_deleted;
    static std::vector<ToolResetReason> s_resets;
    static std::vector<std::string> s_input;
};

}  // namespace qvt::test
