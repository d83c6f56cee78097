#pragma once
// The host of a tool or a command made apart from the main window (a panel built alone, a benchmark): the open
// drill's document and the switcher, no views, no dialog parent; what it is asked to show goes nowhere.

#include "drillfile/DrillDocument.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"

class DocumentHost : public ToolHost {
public:
    DrillDocument& GetDocument() const override { return *DrillDocument::GetInstance(); }
    ToolSingleton& GetSwitcher() override { return *ToolSingleton::GetInstance(); }
    wxWindow* GetDialogParent() override { return nullptr; }
    void RefreshDisplay() override {}
    void RepaintNow() override {}
    void SetViewMode(int, bool) override {}
    PanelMain* GetPanelMain() const override { return nullptr; }
    DrillPanel* GetDrillPage() const override { return nullptr; }
    PanelTimeline* GetTimelinePanel() const override { return nullptr; }
    void UpdateUndoRedoButtons() override {}
    void ShowStatus(const wxString&) override {}
    // Nothing asks: the drill goes on as it is, and no file is opened.
    bool AskToSaveChanges() override { return true; }
    bool OpenFromDialog() override { return false; }
};
