#pragma once
// Step 3: who performs. The sections of the selections, one row each and in the same order (the rows are rebuilt
// from the sections after every change, so that they can never drift apart): added from the equipment tree with a
// count, replaced by a preset, or replaced by the instruments of an ensemble file, which locks the list because
// the file's records make the performers.

#include "wizard/myWizardPageSimple.h"

class myPropertiesButtonHalf;
class mySpinCtrl;
class wxChoice;
class wxListBox;
class wxTreeCtrl;
class wxTreeEvent;

class WizardPerformerSections : public myWizardPageSimple {
public:
    explicit WizardPerformerSections(wxWizard* parent);

    // The text of a row: the count, two spaces, the kind's name as the user reads it.
    static wxString RowText(const struct NewDrillWizardSection& section);

    // Recomputes which controls are enabled: with an ensemble file loaded only the preset choice and Load are.
    void Update() override;

private:
    void FillPresetChoice();
    void FillPerformerTree();
    void FillRows(int selected);
    void OnPageChanged(wxWizardEvent& event);
    void OnSpinCount(wxSpinEvent& event);
    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnListBoxSelect(wxCommandEvent& event);
    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);
    // The kind of the tree's selected leaf; null for none, a category or a group.
    const class EquipmentTexture* SelectedKind() const;

    wxChoice* m_presets = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxListBox* m_list = nullptr;
    mySpinCtrl* m_addCount = nullptr;
    mySpinCtrl* m_sectionCount = nullptr;
    myPropertiesButtonHalf* m_add = nullptr;
    myPropertiesButtonHalf* m_remove = nullptr;
    myPropertiesButtonHalf* m_load = nullptr;
};
