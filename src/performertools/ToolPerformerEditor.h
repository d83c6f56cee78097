#pragma once
// The performer editor (825, "Performer Editor"): the name and tag of one selected performer at a time (the
// current one, stepped through the selection with the arrows and marked in the field views), and the
// instrument, chair, relative ability, base uniform, marker style and marker colour of every selected performer.
// Names and tags are shown and stored as they are (Unicode, tags kept in UTF-8); showing them never writes them
// back. Every edit is one undo step, so the drill counts as changed; typing on in the same box extends its step.

#include "edits/EditCommit.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <string>

class Performer;
class PerformerGroup;
class QvtTextCtrl;
class myPropertiesButtonHalf;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxTreeCtrl;
class wxTreeEvent;

namespace qvt::performertools {

// The editor's state and edits without the panel.
class PerformerEditing {
public:
    // -1: no current performer.
    int GetCurrentIndex() const { return m_current; }
    // The refresh's rule: -1 without a selection, else 0 when -1 or past the last member.
    void Normalise();
    // The next (previous) member, wrapping; -1 without a selection, when the answer is false (nothing to show).
    // Previous leaves -1 as it is, for the refresh to make it 0.
    bool Next();
    bool Previous();
    // Null unless there is a selection and the index lies in it.
    std::shared_ptr<Performer> Current() const;

    // The current performer's display name and tag; typing on in the same box amends the step of its last key.
    bool SetName(const wxString& text);
    bool SetTag(const wxString& text);
    // Every selected performer of the current performer's figure model takes the equipment as its instrument.
    bool SetInstrument(const wxString& equipment);
    bool SetChair(const wxString& chair);
    bool SetAbility(int ability);
    // False, with nothing changed, when the current performer's figure has no uniform of that name.
    bool SetBaseUniform(const wxString& uniform);
    // Every selected performer, whether or not there is a current one.
    bool SetMarker(const wxString& marker);
    bool SetColour(const wxColour& colour);

private:
    static PerformerGroup* Selection();
    // One step over the selected performers that pass the filter (all when null).
    template <class Change, class Filter>
    bool prv_EditSelection(const char* label, Change change, Filter filter, bool colour = false);
    // The step of a box being typed into, and the performer it is typed for.
    struct Typing {
        std::unique_ptr<edits::EditCommit> commit;
        std::string performer;
    };
    bool prv_EditCurrent(Typing& typing, const char* label, void (*change)(Performer&, const wxString&),
                         const wxString& text);

    int m_current = -1;
    Typing m_nameTyping;
    Typing m_tagTyping;
};

}  // namespace qvt::performertools

class ToolPEPanel : public ToolPanel {
public:
    explicit ToolPEPanel(wxWindow* parent);
    ~ToolPEPanel() override;
    void UpdateToolDisplay() override;

    qvt::performertools::PerformerEditing& GetEditing() { return m_editing; }
    QvtTextCtrl* GetNameBox() const { return m_name; }
    QvtTextCtrl* GetTagBox() const { return m_tag; }
    QvtTextCtrl* GetEquipmentBox() const { return m_equipment; }
    wxTreeCtrl* GetEquipmentTree() const { return m_tree; }
    myPropertiesButtonHalf* GetChangeButton() const { return m_change; }
    wxChoice* GetChairChoice() const { return m_chair; }
    wxChoice* GetAbilityChoice() const { return m_ability; }
    wxChoice* GetUniformChoice() const { return m_uniform; }
    wxChoice* GetMarkerChoice() const { return m_marker; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }

private:
    void FillMarkerStyles();
    void FillBaseUniforms();
    void FillEquipmentTree(const Performer* current);
    void UpdateChangeButton();
    void prv_Edited(bool refreshPanel);

    void OnButtonPrevious(wxCommandEvent& event);
    void OnButtonNext(wxCommandEvent& event);
    void OnTextName(wxCommandEvent& event);
    void OnTextLabel(wxCommandEvent& event);
    void OnTreeEquipmentSelChanged(wxTreeEvent& event);
    void OnButtonPrimaryEquipment(wxCommandEvent& event);
    void OnChoiceChair(wxCommandEvent& event);
    void OnChoiceRelativeAbility(wxCommandEvent& event);
    void OnChoiceBaseUniform(wxCommandEvent& event);
    void OnChoiceMarkerStyle(wxCommandEvent& event);
    void OnColourPickerMarker(wxColourPickerEvent& event);

    qvt::performertools::PerformerEditing m_editing;
    QvtTextCtrl* m_name = nullptr;
    QvtTextCtrl* m_tag = nullptr;
    QvtTextCtrl* m_equipment = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    myPropertiesButtonHalf* m_change = nullptr;
    wxChoice* m_chair = nullptr;
    wxChoice* m_ability = nullptr;
    wxChoice* m_uniform = nullptr;
    wxChoice* m_marker = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
};

class ToolPerformerEditor : public Tool {
public:
    ToolPerformerEditor() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The current performer's white diamond, in the render pass only.
    void Draw(unsigned int renderMode) override;
    // The panel reads the selection afresh at every refresh.
    bool Reset(ToolResetReason) override { return true; }
    // The selection shown changes while a rubber band runs.
    bool FollowsSelection() override { return true; }
};
