#pragma once
// The drum-set editor (tool 852, "Drum Editor"): "James" carrying the edited drum set between two banners carrying
// its banner, in the editors' model view, and the panel that edits it. The panel keeps its own history
// (ToolPanelEditor), which the frame's Undo and Redo act on while it is open; what it does lives in the windowless
// DrumSetEditor.
//
// Section "General" (EquipmentPanel); section "Edit Drum": the drum James carries and "Load Texture" for it.

#include "editors/EquipmentPanel.h"
#include "editors/ModelEditorTool.h"

#include <vector>

class wxChoice;

namespace qvt::editors {
class DrumSetEditor;
}

class ToolDEPanel : public EquipmentPanel {
public:
    enum : int { kDrumChoice = 32101, kLoadTexture };

    explicit ToolDEPanel(wxWindow* parent);
    ~ToolDEPanel() override;

    qvt::editors::DrumSetEditor& GetEditor() { return *m_editor; }
    wxChoice* GetDrumChoice() const { return m_drums; }
    wxWindow* GetLoadTextureButton() const { return m_loadTexture; }

protected:
    qvt::editors::EquipmentEditor& Editor() override;
    void RefreshLook() override;
    void EnableLook(bool look) override;

private:
    void OnChoiceEquipment(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);

    std::unique_ptr<qvt::editors::DrumSetEditor> m_editor;
    wxChoice* m_drums = nullptr;
    wxWindow* m_loadTexture = nullptr;
    std::vector<std::pair<int, wxString>> m_drumItems;  // the drum id and item of each row
};

class ToolDrumEditor : public ModelEditorTool {
public:
    ToolPanel* CreatePanel(wxWindow* parent) override;
};
