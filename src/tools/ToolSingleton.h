#pragma once
// The tool switcher: opens and closes tools, one at a time. It owns the open tool, docks its panel as the pane
// "ToolPane", keeps the Welcome tool (899) in its own pane "Welcome" for the whole run, holds the editing mode
// of the field views and the main panel's display mode, and is the single door through which the views, the
// frame and the playback reach the open tool.
//
// The views talk to it through its link (Link, the views' ToolLink): a picked press goes to the open tool first
// and, when it leaves it, to the default tool (TOOL_SELECT, the select-and-drag, kept for the whole run like the
// Welcome tool and never docked); the drag and the release go to the one that took the press. What the views ask
// of the window around them goes to the frame (ToolFrame).
//
// SetTool holds a lock while it runs: a SetTool from inside it (from a handler run while the old panel closes)
// is refused, and every forwarding operation does nothing, so that no event reaches a half-replaced tool.
// What a tool is (title, mode, close button) and what builds it come from the tool catalog (ToolCatalog.h); ids
// whose class is not registered are refused before the open tool is closed.

#include "tools/ToolHost.h"
#include "foundation/ToolIds.h"
#include "views/ToolLink.h"

#include <memory>

class Tool;
class wxAuiManager;

class ToolSingleton {
public:
    static ToolSingleton* GetInstance();
    static ToolSingleton* Instance() { return GetInstance(); }
    static bool HasInstance() { return s_instance != nullptr; }
    static void DestroyInstance();

    // Docks through the frame's docking manager.
    void SetAuiManager(wxAuiManager* manager);
    // Docks through another host (tests); not owned.
    void SetPaneHost(ToolPaneHost* host);
    void SetFrame(ToolFrame* frame);
    ToolFrame* GetFrame() const { return m_frame; }
    // The host that every tool the switcher opens is given (Tool::GetHost); not owned.
    void SetHost(ToolHost* host);
    ToolHost* GetHost() const { return m_toolHost; }

    bool SetTool(ToolId id);
    // The tool's command was chosen: the tool opens (or stays open) and is told so (Tool::CommandChosen).
    bool OpenFromCommand(ToolId id);
    void PostSetTool(ToolId id);
    // The drill under the open tool changed: the tool lets go of the old drill and stays open with its panel
    // refreshed, or, when it cannot, is closed (without asking its panel) and the default tool opens. Nothing
    // happens while a switch runs.
    void ResetTool(ToolResetReason reason);
    void SetToolMode(int mode);
    // The user's choice of a mode: the open tool is told first (Tool::ToolModeChosen); path mode opens the Paths
    // tool, any other mode closes it; then SetToolMode.
    void ChooseToolMode(int mode);
    ToolMode GetToolMode() const { return m_toolMode; }
    ToolId GetCurrentToolId() const { return m_currentId; }
    Tool* GetCurrentTool() const { return m_tool; }
    bool HasActiveTool() const { return m_currentId != TOOL_DEFAULT && !m_locked; }
    bool IsCurrentTool(ToolId id) const { return id == m_currentId && !m_locked; }
    void SetDisplayMode(int displayMode) { m_displayMode = displayMode; }
    int GetDisplayMode() const { return m_displayMode; }

    void UpdateToolDisplay();
    bool IsFunctionalityRestricted();
    // The open tool is loading another drill of the open production (Tool::IsSwitchingSegment).
    bool IsSwitchingSegment() const;
    void DrawTool(unsigned int renderMode);
    bool TakesLeftMouseDown();

    // ---- The views' input ------------------------------------------------------------------------------------
    // The views' one link to the switcher, for the frame to install on them: each call goes to the switcher that
    // lives when it is made.
    static qvt::views::ToolLink& Link();
    // A press before picking, for the open tool that takes presses.
    bool PressBeforePick(const qvt::views::ToolPointer& pointer);
    // A picked press: the open tool (while one is active), then the default tool.
    bool Press(const qvt::views::ToolPointer& pointer);
    // The drag and the release, to the tool that took the press.
    void Drag(const qvt::views::ToolPointer& pointer);
    void Release(const qvt::views::ToolPointer& pointer);
    // The open tool, then the default tool.
    void Hover(const qvt::views::ToolPointer& pointer);
    // The open tool; then Delete and Backspace close it and go to the default tool.
    bool Key(int keyCode);
    // The drag that follows a press the open tool consumed, from its catalog row.
    qvt::views::PressDrag GetPressDrag() const;
    // Opens the tool whose catalog row takes the hit and hands it over; true when the tool took it.
    bool TakePageHit(const qvt::views::ToolHit& hit);
    bool HoldsPage();
    bool FollowsSelection();
    // The select-and-drag, made at its first need; null while no class is registered for it.
    Tool* GetDefaultTool();

    void Lock() { m_locked = true; }
    void Unlock() { m_locked = false; }
    bool IsLocked() const { return m_locked; }

private:
    ToolSingleton();
    ~ToolSingleton();

    bool prv_SetToolLocked(ToolId id);
    ToolId prv_ResolveDefault(ToolId id) const;
    void prv_CreateWelcome();
    void prv_RefreshSameTool(ToolId id);
    bool prv_CloseOpenTool(bool force = false);
    void prv_OpenTool(ToolId id, bool openedAsDefault);
    void prv_CloseForShutdown();
    // The tool that took the last press, while it is still the one it was.
    Tool* prv_PressOwner();

    static ToolSingleton* s_instance;

    std::unique_ptr<ToolPaneHost> m_ownedHost;
    ToolPaneHost* m_host = nullptr;
    ToolFrame* m_frame = nullptr;
    ToolHost* m_toolHost = nullptr;
    ToolId m_currentId = TOOL_DEFAULT;
    Tool* m_tool = nullptr;  // the current tool: m_openTool or the Welcome tool
    std::unique_ptr<Tool> m_openTool;
    std::unique_ptr<Tool> m_welcome;
    std::unique_ptr<Tool> m_default;
    // Counts the tools opened, so that a press taken by a tool that has been replaced since reaches nothing.
    unsigned long m_opened = 0;
    // Who took the last press: none, the open tool (opened as number m_pressOpened) or the default tool.
    enum class PressOwner { None, Open, Default };
    PressOwner m_pressOwner = PressOwner::None;
    unsigned long m_pressOpened = 0;
    ToolMode m_toolMode = TOOL_MODE_PERFORMER;
    int m_displayMode = 0;
    bool m_locked = false;
};
