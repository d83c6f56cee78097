#pragma once
// A host for tools and command handlers without a main window: it records what they ask of the views and answers
// with the drill document, the switcher and the windows a test gives it.

#include "drillfile/DrillDocument.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"

#include <functional>
#include <string>
#include <vector>

namespace qvt::test {

class FakeToolHost : public ToolHost {
public:
    DrillDocument& GetDocument() const override { return *DrillDocument::GetInstance(); }
    ToolSingleton& GetSwitcher() override { return *ToolSingleton::GetInstance(); }
    wxWindow* GetDialogParent() override { return m_dialogParent; }
    void RefreshDisplay() override { ++m_refreshes; }
    void RepaintNow() override { ++m_repaints; }
    void SetViewMode(int mode, bool) override { m_viewModes.push_back(mode); }
    PanelMain* GetPanelMain() const override { return nullptr; }
    DrillPanel* GetDrillPage() const override { return m_drillPage; }
    PanelTimeline* GetTimelinePanel() const override { return nullptr; }
    void UpdateUndoRedoButtons() override { ++m_undoRedoUpdates; }
    void ShowStatus(const wxString& text) override { m_status.push_back(text.ToStdString()); }
    bool AskToSaveChanges() override
    {
        ++m_saveQuestions;
        return m_askToSave ? m_askToSave() : m_saveAnswer;
    }
    bool OpenFromDialog() override { return m_openAnswer; }
    bool SaveDrillAs() override
    {
        ++m_savesAs;
        return m_saveAs ? m_saveAs() : false;
    }

    wxWindow* m_dialogParent = nullptr;
    DrillPanel* m_drillPage = nullptr;
    bool m_saveAnswer = true;
    bool m_openAnswer = false;
    int m_refreshes = 0;
    int m_repaints = 0;
    int m_undoRedoUpdates = 0;
    int m_saveQuestions = 0;
    int m_savesAs = 0;
    // The answers of the save question and of Save As; without them the question goes on and nothing is saved.
    std::function<bool()> m_askToSave;
    std::function<bool()> m_saveAs;
    std::vector<int> m_viewModes;
    std::vector<std::string> m_status;
};

}  // namespace qvt::test
