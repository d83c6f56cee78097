#pragma once
// The panel the drum-set and flag editors share: its preview (editors/EditorPreview) and section "General", the
// list of the folder's items, New, Delete, Import, Export, Save and Save As, the name and creator (typed only
// after New and Save As, until Accept or Cancel) with the prompt to name the item and the warning of a name that
// may not be used; the unsaved-changes question before the item shown is left and before the editor closes. What
// it does lives in the windowless EquipmentEditor; each kind adds the sections that edit its look.

#include "tools/Tool.h"
#include "tools/ToolPanelEditor.h"

#include <functional>
#include <map>
#include <memory>

class GL_Window;
class QvtTextCtrl;
class myStaticText;
class wxListBox;
class wxSizer;
class VECTOR3;

namespace qvt::editors {
class EditorPreview;
class EquipmentEditor;
}

class EquipmentPanel : public ToolPanelEditor {
public:
    // What the panel of one kind says.
    struct Texts {
        wxString general, list, name, creator, prompt, warning, question, deletion, importTitle, importWildcard,
          exportTitle;
    };

    enum : int { kNew = 32001, kDelete, kImport, kExport, kSave, kSaveAs, kList, kName, kCreator, kAccept, kCancel };

    EquipmentPanel(wxWindow* parent, const Texts& texts, const wxString& figure, const wxString& item,
                   const VECTOR3& viewpoint);
    ~EquipmentPanel() override;

    void UpdateToolDisplay() override;
    // The preview, in the 3D view's render pass.
    virtual void DrawPreview(unsigned int renderMode);

    qvt::editors::EditorPreview& GetPreview() { return *m_preview; }
    // ---- The controls, as the scripted runs reach them -----------------------------------------------------------
    wxListBox* GetList() const { return m_list; }
    QvtTextCtrl* GetNameField() const { return m_name; }
    wxWindow* GetButton(int id) const;
    bool IsNameWarningShown() const;

protected:
    // The kind's editor, made by the kind's constructor after this one.
    virtual qvt::editors::EquipmentEditor& Editor() = 0;
    // The kind's own controls shown from the item, and enabled (look: the item's look may change).
    virtual void RefreshLook() = 0;
    virtual void EnableLook(bool look) = 0;

    // Builds "General" and binds it; the kind builds its own sections after it, then calls FinishBuilding.
    void BuildGeneral();
    void FinishBuilding();
    void RefreshViews();
    void Tell(const wxString& message);
    // The unsaved-changes question: wxYES, wxNO or wxCANCEL.
    int AskToSaveChanges();
    GL_Window* MainView() const;
    // The 3D view's GL context made current, so that a texture made now goes into it.
    void MakeViewCurrent();
    // A picture chosen in the content folder, the view's context then current; empty when cancelled.
    wxString ChoosePicture();
    wxString ContentFolder();

private:
    void ShowControls();
    void LayoutKeepingScroll();

    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnList(wxCommandEvent& event);
    void OnTextName(wxCommandEvent& event);
    void OnNewAccept(wxCommandEvent& event);
    void OnNewCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    Texts m_texts;
    std::unique_ptr<qvt::editors::EditorPreview> m_preview;
    wxListBox* m_list = nullptr;
    QvtTextCtrl* m_name = nullptr;
    QvtTextCtrl* m_creator = nullptr;
    myStaticText* m_prompt = nullptr;
    myStaticText* m_warning = nullptr;
    wxSizer* m_entry = nullptr;
    std::map<int, wxWindow*> m_buttons;
};
