#pragma once
// The new-performers tool: a panel that adds performers to the bull pen, an amount of one performer type picked
// in a tree of categories, groups and types, or every performer of an ensemble file. The work is NewPerformers'
// (performertools/NewPerformers.h); the tool has no input on the field and keeps nothing of the drill.

#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include "field/EquipmentConfiguration.h"

#include <wx/treebase.h>

class mySpinCtrl;
class myPropertiesButtonHalf;
class wxTreeCtrl;

// The type a leaf of the tree stands for: a copy of its record, so that the leaf outlives any reload of the field
// state's equipment list.
class EquipmentTextureData : public wxTreeItemData {
public:
    explicit EquipmentTextureData(const EquipmentRecord& record) : m_record(record) {}
    const EquipmentRecord& GetRecord() const { return m_record; }

private:
    EquipmentRecord m_record;
};

class ToolNPPanel : public ToolPanel {
public:
    explicit ToolNPPanel(wxWindow* parent);

    wxTreeCtrl* GetTypeTree() const { return m_tree; }
    mySpinCtrl* GetAmount() const { return m_amount; }
    myPropertiesButtonHalf* GetAddButton() const { return m_add; }
    myPropertiesButtonHalf* GetLoadButton() const { return m_load; }
    // The type of the selected leaf; null when no leaf is selected.
    const EquipmentRecord* GetSelectedType() const;

private:
    void PopulatePerformerTypeTree();
    void OnTreePerformerTypeSelChanged(wxTreeEvent& event);
    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);

    wxTreeCtrl* m_tree = nullptr;
    mySpinCtrl* m_amount = nullptr;
    myPropertiesButtonHalf* m_add = nullptr;
    myPropertiesButtonHalf* m_load = nullptr;
};

class ToolNewPerformer : public Tool {
public:
    ToolNewPerformer() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The tree keeps copies of the types: the panel stays as it is.
    bool Reset(ToolResetReason) override { return true; }
};
