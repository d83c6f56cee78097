#pragma once
// The set-properties tool: the current set and subset, their counts, tempo, type (set or subset), halt,
// rehearsal mark, measures, focus and notes, read and edited in its docked panel; it has no input on the field.
// The panel shows what SetProperties reads and hands every change of a control to SetProperties
// (performertools/SetProperties.h); a refresh fills the controls without sending their events. "Delete Set"
// carries the frame's Delete command (301), which closes this tool: the click reaches the frame only after it
// has returned from the panel.

#include "tools/Tool.h"
#include "tools/ToolPanel.h"

class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class myStaticText;
class wxChoice;
class wxTextCtrl;

namespace qvt::performertools {
struct SetPropertiesState;
}

class ToolSPPanel : public ToolPanel {
public:
    static constexpr int kCountsId = 900;
    static constexpr int kTempoId = 918;
    static constexpr int kDeleteSetId = 301;  // the frame's Delete command

    explicit ToolSPPanel(wxWindow* parent);
    ~ToolSPPanel() override;

    void UpdateToolDisplay() override;

    // The controls, for the tests that press them.
    myStaticText* GetSetLabel() const { return m_setLabel; }
    myPropertiesButtonHalf* GetPreviousButton() const { return m_previous; }
    myPropertiesButtonHalf* GetNextButton() const { return m_next; }
    wxChoice* GetLetterChoice() const { return m_letter; }
    mySkinCheckBox* GetRehearsalCheck() const { return m_rehearsal; }
    wxTextCtrl* GetOverrideText() const { return m_override; }
    wxTextCtrl* GetMeasuresText() const { return m_measures; }
    mySkinCheckBox* GetHaltCheck() const { return m_halt; }
    mySpinCtrl* GetCountsSpin() const { return m_counts; }
    mySpinCtrl* GetTempoSpin() const { return m_tempo; }
    mySkinRadioButton* GetSetRadio() const { return m_setRadio; }
    mySkinRadioButton* GetSubsetRadio() const { return m_subsetRadio; }
    wxChoice* GetPrimaryFocus() const { return m_focus1; }
    wxChoice* GetSecondaryFocus() const { return m_focus2; }
    wxTextCtrl* GetNotesText() const { return m_notes; }
    myPropertiesButton* GetDeleteButton() const { return m_delete; }

private:
    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnSpinCounts(wxCommandEvent& event);
    void OnSpinTempo(wxCommandEvent& event);
    void OnRadioSet(wxCommandEvent& event);
    void OnRadioSubset(wxCommandEvent& event);
    void OnCheckHalt(wxCommandEvent& event);
    void OnCheckRehearsalMark(wxCommandEvent& event);
    void OnTextRehearsalOverride(wxCommandEvent& event);
    void OnChoiceRehearsalLetter(wxCommandEvent& event);
    void OnTextMeasures(wxCommandEvent& event);
    void OnChoicePrimaryFocus(wxCommandEvent& event);
    void OnChoiceSecondaryFocus(wxCommandEvent& event);
    void OnTextNotes(wxCommandEvent& event);

    // After an edit: the views redraw when it changed the drill, and the panel shows what the drill made of it.
    void AfterEdit(bool changed, bool redraw);
    void ShowFocus(wxChoice* choice, const qvt::performertools::SetPropertiesState& state, const wxString& name);
    static void ShowText(wxTextCtrl* text, const wxString& value);
    static void ShowLabel(myStaticText* label, const wxString& text);

    myStaticText* m_setLabel = nullptr;
    myPropertiesButtonHalf* m_previous = nullptr;
    myPropertiesButtonHalf* m_next = nullptr;
    wxChoice* m_letter = nullptr;
    mySkinCheckBox* m_rehearsal = nullptr;
    wxTextCtrl* m_override = nullptr;
    myStaticText* m_measuresCaption = nullptr;
    wxTextCtrl* m_measures = nullptr;
    mySkinCheckBox* m_halt = nullptr;
    mySpinCtrl* m_counts = nullptr;
    mySpinCtrl* m_tempo = nullptr;
    mySkinRadioButton* m_setRadio = nullptr;
    mySkinRadioButton* m_subsetRadio = nullptr;
    wxChoice* m_focus1 = nullptr;
    wxChoice* m_focus2 = nullptr;
    wxTextCtrl* m_notes = nullptr;
    myPropertiesButton* m_delete = nullptr;
};

class ToolSetProperties : public Tool {
public:
    ToolSetProperties() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // It holds nothing of the drill: every refresh reads the current one.
    bool Reset(ToolResetReason) override { return true; }
};
