#pragma once
// The uniform editor (tool 850, "Uniform Editor"): a figure wearing the edited uniform between two banners
// carrying its logo, in the editors' model view, and the panel that edits it. The panel keeps its own history
// (ToolPanelEditor), which the frame's Undo and Redo act on while it is open; what it does lives in the
// windowless UniformEditor.
//
// Section "General": the figure, the figure's uniforms, New, Delete, Import, Export, Save, Save As, and the name
// and creator of the uniform (typed only after New and Save As, until Accept or Cancel). Section "Edit Uniform":
// an accessory choice per region, the carried item, the region edited, a texture copied from another uniform,
// Load Texture, Color Overlay, the colour and Copy and Paste Color.

#include "editors/ModelEditorTool.h"
#include "tools/Tool.h"
#include "tools/ToolPanelEditor.h"

#include <wx/colour.h>
#include <wx/image.h>

#include <map>
#include <memory>

class GL_Window;
class QvtTextCtrl;
class Tool;
class myPropertiesButton;
class myPropertiesButtonHalf;
class myStaticText;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxSizer;
class UniformPart;

class mySkinCheckBox;

namespace qvt::editors {
class EditorPreview;
}
namespace qvt::uniforms {
class UniformEditor;
}

class ToolUEPanel : public ToolPanelEditor {
public:
    explicit ToolUEPanel(wxWindow* parent);
    ~ToolUEPanel() override;

    void UpdateToolDisplay() override;

    qvt::uniforms::UniformEditor& GetEditor() { return *m_editor; }
    qvt::editors::EditorPreview& GetPreview() { return *m_preview; }
    // Yes saves first; true unless the answer was Cancel or the save failed. Nothing is asked for a read-only
    // uniform or an unchanged one.
    bool PromptSaveChanges(const wxString& question);
    // The preview, in the 3D view's render pass.
    void DrawPreview(unsigned int renderMode);

    // ---- The controls, as the scripted runs reach them -----------------------------------------------------------
    wxChoice* GetFigureChoice() const { return m_figure; }
    wxListBox* GetUniformList() const { return m_list; }
    wxChoice* GetRegionChoice() const { return m_region; }
    wxChoice* GetAccessoryChoice(const wxString& region) const;
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }
    QvtTextCtrl* GetNameField() const { return m_name; }
    wxWindow* GetButton(int id) const;
    bool IsNameEntry() const { return m_nameEntry; }
    bool IsNameWarningShown() const;

    enum : int {
        kNew = 30001, kDelete, kImport, kExport, kSave, kSaveAs, kAccept, kCancel, kLoadTexture, kCopyColour,
        kPasteColour, kFigure, kList, kRegion, kTexture, kEquip, kOverlay, kColour, kName, kCreator,
        kFirstAccessory = 30100
    };

private:
    void BuildGeneral();
    void BuildEdit();
    void FillAccessoryChoices();
    void FillRegionChoice();
    void EnableControls();
    void SetNameEntryMode(bool on);
    void ShowNameWarning(bool show);
    void ShowUniform();
    void RefreshViews();
    // The unsaved-changes step of the commands that replace the uniform shown: false on Cancel.
    bool LeaveUniform();
    void SwitchFigure(const wxString& figure);
    // False when the uniform was not saved (told).
    bool Save();
    void Tell(const wxString& message);
    wxString StartFolder() const;
    // The main 3D view, when the editor's tool has a host.
    GL_Window* MainView() const;
    // The strip of the view that shows the figure, from the editors' viewpoint: the uniform's preview picture.
    wxImage CapturePreviewImage();
    // The uniforms loaded for the editor that no performer wears go with it.
    void UnloadUnusedUniforms();

    void OnChoiceModel(wxCommandEvent& event);
    void OnListActiveUniform(wxCommandEvent& event);
    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnImportUniform(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnNewAccept(wxCommandEvent& event);
    void OnNewCancel(wxCommandEvent& event);
    void OnTextName(wxCommandEvent& event);
    void OnChoiceAccessory(wxCommandEvent& event);
    void OnChoiceEquip(wxCommandEvent& event);
    void OnChoiceRegion(wxCommandEvent& event);
    void OnChoiceTexture(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);
    void OnCheckColourOverlay(wxCommandEvent& event);
    void OnColourChanged(wxColourPickerEvent& event);
    void OnButtonCopyColour(wxCommandEvent& event);
    void OnButtonPasteColour(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::unique_ptr<qvt::editors::EditorPreview> m_preview;
    std::unique_ptr<qvt::uniforms::UniformEditor> m_editor;
    wxColour m_copiedColour{255, 255, 255};
    wxString m_lastFolder;
    bool m_restoreOnCancel = false;
    wxString m_previousUniformName;
    bool m_nameEntry = false;
    bool m_answeredNo = false;

    wxChoice* m_figure = nullptr;
    wxListBox* m_list = nullptr;
    QvtTextCtrl* m_name = nullptr;
    QvtTextCtrl* m_creator = nullptr;
    myStaticText* m_prompt = nullptr;
    myStaticText* m_warning = nullptr;
    std::map<int, wxWindow*> m_buttons;
    std::map<wxString, wxChoice*> m_accessories;
    wxChoice* m_equip = nullptr;
    wxChoice* m_region = nullptr;
    wxChoice* m_texture = nullptr;
    mySkinCheckBox* m_overlay = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
};

class ToolUniformEditor : public ModelEditorTool {
public:
    ToolPanel* CreatePanel(wxWindow* parent) override;
};
