#pragma once
// The groups tool (802, "Groups"): the drill writer picks, makes, renames, recolours, deletes and splits named
// groups of performers. Its panel has three sections: Select (the drill's own groups in a tree: the instruments
// in use under the equipment list's headings and the user groups; the current subset's groups and forms in a
// list), Create (a group from the selection, for the whole drill or for the current subset) and Edit (the
// current group's name, colour and members, and the cutting of its line into parts).
//
// Cutting: "Split Group Line" turns group editing on (editing mode 1104). The current group is drawn on the field
// as a line through its members in order; a click on a segment of it marks a cut there and hides the segment.
// "Finish Split" turns editing off and cuts the group at the marks into the drill groups "<name>-1",
// "<name>-2", ..., in place of the drill group of its name. Every change of a group is one step of the history.

#include "performertools/GroupChoice.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <wx/treebase.h>

#include <random>
#include <string>

class Group;
class QvtTextCtrl;
class ToolGroups;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinRadioButton;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxTreeCtrl;
class wxTreeEvent;

// An item of the panel's tree: a heading or an instrument's group (type 0) or a user group (type 1), under the
// name it is stored with.
class GroupTreeItemData : public wxTreeItemData {
public:
    static constexpr int kStatic = 0;
    static constexpr int kUser = 1;
    GroupTreeItemData(int groupType, const std::string& name) : m_groupType(groupType), m_name(name) {}
    const std::string& GetName() const { return m_name; }
    int GetGroupType() const { return m_groupType; }

private:
    int m_groupType;
    std::string m_name;
};

class ToolGRPanel : public ToolPanel {
public:
    explicit ToolGRPanel(wxWindow* parent);
    ~ToolGRPanel() override;
    void UpdateToolDisplay() override;

    bool IsGroupEditing() const { return m_groupEditing; }
    // Group editing on or off (the Split Group Line button); leaving it cuts the current group.
    void ToggleGroupEditing();
    // Another editing mode was chosen while group editing was on: editing ends and the marks are dropped.
    void EndGroupEditing();

    wxTreeCtrl* GetTree() const { return m_treeGroups; }
    wxListBox* GetSetGroupList() const { return m_listSetGroups; }
    wxListBox* GetSelectionList() const { return m_listSelection; }
    wxListBox* GetMemberList() const { return m_listMembers; }
    mySkinCheckBox* GetShowStatic() const { return m_checkShowStatic; }
    mySkinCheckBox* GetShowUser() const { return m_checkShowUser; }
    myPropertiesButton* GetSelectPermanentButton() const { return m_buttonSelectPermanent; }
    myPropertiesButton* GetDeletePermanentButton() const { return m_buttonDeletePermanent; }
    myPropertiesButton* GetSelectSetButton() const { return m_buttonSelectSet; }
    myPropertiesButton* GetDeleteSetButton() const { return m_buttonDeleteSet; }
    QvtTextCtrl* GetNewName() const { return m_textNewName; }
    mySkinRadioButton* GetPermanentRadio() const { return m_radioPermanent; }
    mySkinRadioButton* GetSetSpecificRadio() const { return m_radioSetSpecific; }
    myPropertiesButton* GetCreateButton() const { return m_buttonCreate; }
    QvtTextCtrl* GetGroupName() const { return m_textGroupName; }
    myPropertiesButton* GetChangeNameButton() const { return m_buttonChangeName; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colourGroup; }
    myPropertiesButton* GetSplitButton() const { return m_buttonSplit; }
    // The first tree item whose data has the name, a leaf (a group) or not (a heading); or an invalid item.
    wxTreeItemId FindTreeItem(const std::string& name, bool leaf = true) const;

private:
    ToolGroups& Owner() const;
    void BuildSelectSection();
    void BuildCreateSection();
    void BuildEditSection();
    void PopulateGroups();
    void PopulateStaticGroups(const wxTreeItemId& root);
    void PopulateSetGroups();
    void EnablePermanentButtons(bool enableDelete, bool enableSelect);
    void EnableSetButtons(bool enableDelete, bool enableSelect);
    void SelectGroupPermanent(const wxTreeItemId& item);
    void SelectGroupSetSpecific(const std::string& name);
    // The names of the groups of the leaves at and below the item.
    void CollectBranchNames(const wxTreeItemId& item, std::vector<std::string>& names) const;
    // The current group becomes the selection, under its name.
    void SelectCurrentGroup();

    void OnTreeSelChanged(wxTreeEvent& event);
    void OnTreeItemActivated(wxTreeEvent& event);
    void OnSetGroupChosen(wxCommandEvent& event);
    void OnListBoxSetGroupsDClick(wxCommandEvent& event);
    void OnButtonSelectPermanentGroup(wxCommandEvent& event);
    void OnButtonSelectSetGroup(wxCommandEvent& event);
    void OnCheckBoxShowGroups(wxCommandEvent& event);
    void OnTextNewGroupName(wxCommandEvent& event);
    void OnButtonCreateGroup(wxCommandEvent& event);
    void OnButtonChangeGroupName(wxCommandEvent& event);
    void OnColourPickerGroup(wxColourPickerEvent& event);
    void OnButtonDeleteGroup(wxCommandEvent& event);
    void OnButtonEditGroup(wxCommandEvent& event);

    bool m_groupEditing = false;
    // While the panel refills its tree and list, their events are its own.
    bool m_filling = false;
    std::minstd_rand m_colours{std::random_device{}()};

    wxTreeCtrl* m_treeGroups = nullptr;
    mySkinCheckBox* m_checkShowStatic = nullptr;
    mySkinCheckBox* m_checkShowUser = nullptr;
    myPropertiesButton* m_buttonSelectPermanent = nullptr;
    myPropertiesButton* m_buttonDeletePermanent = nullptr;
    wxListBox* m_listSetGroups = nullptr;
    myPropertiesButton* m_buttonSelectSet = nullptr;
    myPropertiesButton* m_buttonDeleteSet = nullptr;
    wxListBox* m_listSelection = nullptr;
    QvtTextCtrl* m_textNewName = nullptr;
    mySkinRadioButton* m_radioPermanent = nullptr;
    mySkinRadioButton* m_radioSetSpecific = nullptr;
    myPropertiesButton* m_buttonCreate = nullptr;
    QvtTextCtrl* m_textGroupName = nullptr;
    myPropertiesButton* m_buttonChangeName = nullptr;
    wxColourPickerCtrl* m_colourGroup = nullptr;
    wxListBox* m_listMembers = nullptr;
    myPropertiesButton* m_buttonSplit = nullptr;
};

class ToolGroups : public Tool {
public:
    // The tool's own pick names under the view's: its segments (then the segment index).
    static constexpr unsigned int kPickSegments = 0;

    ToolGroups() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The current group's line, wider while the pointer is over it.
    void Draw(unsigned int renderMode) override;
    // While group editing is on, a press on a segment of the current group (from the tool's own drawing, or the
    // group's line among the group lines of editing mode) marks a cut there, and every press on a group line is
    // taken. Without group editing, a press on nothing in form mode lets the current group go.
    bool Press(const qvt::views::ToolPointer& pointer) override;
    // A group's line under the pointer, while group editing is on, widens.
    void Hover(const qvt::views::ToolPointer& pointer) override;
    bool IsLineHovered() const { return m_groupHover; }
    bool Reset(ToolResetReason reason) override;
    bool FollowsSelection() override { return true; }
    void ToolModeChosen(int mode) override;

    // The named group becomes current (see GroupChoice), and the panel shows it.
    void SetCurrentGroup(const std::string& name, bool permanent);
    void SetCurrentGroupCopy(const Group& group);
    Group* GetCurrentGroup() { return m_choice.Current(); }
    bool HasCurrentGroup() { return GetCurrentGroup() != nullptr; }
    qvt::performertools::GroupChoice& GetChoice() { return m_choice; }

private:
    ToolGRPanel* Panel() const;
    bool IsEditing() const;

    qvt::performertools::GroupChoice m_choice;
    bool m_groupHover = false;
};
