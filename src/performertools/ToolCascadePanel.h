#pragma once
// The cascade tool's panel: which subset the cascade applies to ("Starting Set:", moving towards "Ending Set:"),
// stepping to the previous or next subset, the settings of the step-off cascade ("Departure") and of the arrival
// cascade ("Arrival"), and Create and Clear Cascade for the selection. While it is open the tools' From/Until
// range stands for the first step-off count (its start) and the first arrival count (its end) of the current
// subset: the range moves with the spins, and dragging it in the timeline moves the spins. Every value lives in
// the tool; each refresh recomputes the display from the tool, the current subset, the selection and the range.

#include "tools/ToolPanel.h"

class ToolCascade;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myStaticText;
class wxSpinEvent;
namespace qvt::platform {
class SkinButton;
}

class ToolCascadePanel : public ToolPanel {
public:
    explicit ToolCascadePanel(wxWindow* parent);
    ~ToolCascadePanel() override;

    void SetCascade(ToolCascade* cascade) { m_cascade = cascade; }
    void UpdateToolDisplay() override;
    // Writes the tool's values into the eight spin controls.
    void UpdateSpinControls();

    // The controls, for the tests and the scenario.
    myStaticText* GetStartingSet() const { return m_startingSet; }
    myStaticText* GetEndingSet() const { return m_endingSet; }
    myStaticText* GetSelectedPerformers() const { return m_selected; }
    myStaticText* GetTotalCounts() const { return m_totalCounts; }
    qvt::platform::SkinButton* GetPrevious() const { return m_previous; }
    qvt::platform::SkinButton* GetNext() const { return m_next; }
    qvt::platform::SkinButton* GetCreate() const { return m_create; }
    qvt::platform::SkinButton* GetClear() const { return m_clear; }
    mySkinCheckBox* GetDeparture() const { return m_departure; }
    mySkinCheckBox* GetArrival() const { return m_arrival; }
    // By its id (1120 to 1127).
    mySpinCtrl* GetSpin(int id) const;
    mySkinRadioButton* GetRadio(int id) const;

private:
    void OnSpin(wxSpinEvent& event);
    void OnButtonPreviousSet(wxCommandEvent& event);
    void OnButtonNextSet(wxCommandEvent& event);
    void OnButtonCreateCascade(wxCommandEvent& event);
    void OnButtonClearCascade(wxCommandEvent& event);
    void OnRadioStepoffOrder(wxCommandEvent& event);
    void OnRadioArrivalOrder(wxCommandEvent& event);
    void OnCheckBoxDeparture(wxCommandEvent& event);
    void OnCheckBoxArrival(wxCommandEvent& event);
    // Moves to (set, subset): its count 0 becomes the current moment, the range spans it, the first arrival count
    // is its count total.
    void prv_GoTo(int set, int subset);
    void prv_EnableCascadeSection(int section, mySkinCheckBox* box, bool enable);

    ToolCascade* m_cascade = nullptr;
    myStaticText* m_startingSet = nullptr;
    myStaticText* m_endingSet = nullptr;
    myStaticText* m_selected = nullptr;
    myStaticText* m_totalCounts = nullptr;
    qvt::platform::SkinButton* m_previous = nullptr;
    qvt::platform::SkinButton* m_next = nullptr;
    qvt::platform::SkinButton* m_clear = nullptr;
    qvt::platform::SkinButton* m_create = nullptr;
    mySkinCheckBox* m_departure = nullptr;
    mySkinCheckBox* m_arrival = nullptr;
    mySpinCtrl* m_spins[8] = {};
    mySkinRadioButton* m_radios[10] = {};
    // The tool range as the panel found it: given back when it closes.
    bool m_rangeWasSnapped = true;
    bool m_rangeWasLocked = false;
};
