#pragma once
// The show manager (tool 808, File > Show Manager and its tool-bar button): the show's texts, the list of its
// productions and the fields of the selected one, in three sections of its docked panel. What the controls do is
// ShowManager's (ShowManager.h); the panel shows its State and forwards each control. A production's drill is
// loaded with the tool's loading flag set, which the frame reports as a segment switch: the load keeps the show
// and this tool open (Tool::IsSwitchingSegment, Reset).

#include "show/ShowManager.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <memory>

class QvtTextCtrl;
class mySpinCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class myStaticText;
class wxListBox;
class wxTextCtrl;

class ToolShowManager;

class ToolSMPanel : public ToolPanel {
public:
    ToolSMPanel(wxWindow* parent, ToolShowManager& tool);
    ~ToolSMPanel() override;

    void UpdateToolDisplay() override;

    // The controls, for the tests that press them.
    QvtTextCtrl* GetShowTitleText() const { return m_showTitle; }
    QvtTextCtrl* GetProductionNameText() const { return m_name; }
    wxListBox* GetProductionList() const { return m_list; }
    mySpinCtrl* GetStartingSetSpin() const { return m_startingSet; }
    myStaticText* GetCountLabel() const { return m_count; }
    myStaticText* GetSavedLabel() const { return m_saved; }
    myStaticText* GetLoadedLabel() const { return m_loaded; }
    wxTextCtrl* GetMusicText() const { return m_music; }

    // Window ids of the controls that have their own.
    enum Id {
        kShowTitle = 0, kPerformingUnit = 1, kNotes = 2, kLoad = 4, kName = 5, kWriter = 6, kStartingSet = 7,
        kMusic = 8, kMusicLoad = 9, kMusicClear = 10, kAdd = 11, kAddExternal = 12, kPrefix = 13, kDelete = 14,
        kUpdateFirst = 15, kUpdateLast = 16, kFindQvt = 17,
    };

private:
    void OnClose(wxCloseEvent& event);
    void OnButton(wxCommandEvent& event);
    // After an operation: the views and the panel show what it left.
    void Done();

    ToolShowManager& m_tool;
    QvtTextCtrl* m_showTitle = nullptr;
    QvtTextCtrl* m_unit = nullptr;
    wxTextCtrl* m_notes = nullptr;
    myStaticText* m_count = nullptr;
    myStaticText* m_saved = nullptr;
    myStaticText* m_loaded = nullptr;
    wxListBox* m_list = nullptr;
    myPropertiesButtonHalf* m_up = nullptr;
    myPropertiesButtonHalf* m_down = nullptr;
    myPropertiesButtonHalf* m_load = nullptr;
    myPropertiesButton* m_add = nullptr;
    myPropertiesButton* m_addExternal = nullptr;
    myPropertiesButton* m_prefix = nullptr;
    myPropertiesButton* m_delete = nullptr;
    QvtTextCtrl* m_name = nullptr;
    QvtTextCtrl* m_writer = nullptr;
    mySpinCtrl* m_startingSet = nullptr;
    myPropertiesButtonHalf* m_ensembleLoad = nullptr;
    myPropertiesButtonHalf* m_ensembleSave = nullptr;
    wxTextCtrl* m_music = nullptr;
    myPropertiesButtonHalf* m_musicLoad = nullptr;
    myPropertiesButtonHalf* m_musicClear = nullptr;
    myPropertiesButton* m_updateFirst = nullptr;
    myPropertiesButton* m_updateLast = nullptr;
};

class ToolShowManager : public Tool {
public:
    ToolShowManager() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // Stays open over a drill it loads itself; any other drill closes it.
    bool Reset(ToolResetReason reason) override;
    bool IsSwitchingSegment() const override { return m_manager && m_manager->IsLoading(); }

    // The show manager of the open tool; null before its panel is made.
    qvt::show::ShowManager* GetManager() const { return m_manager.get(); }
    ToolSMPanel* GetSMPanel() const { return m_smPanel; }

private:
    std::unique_ptr<qvt::show::ShowManager> m_manager;
    ToolSMPanel* m_smPanel = nullptr;
};
