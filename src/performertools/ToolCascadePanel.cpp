/*
 * Shows the cascade settings and turns clicks and typed values into calls on the tool. The
 * constructor builds three sections of controls and frees the shared tool range from snapping and
 * locking until the destructor restores it. A handler stores its change in the tool or the set
 * list and calls UpdateToolDisplay, which has the tool refresh itself for the current subset,
 * range and selection and copies the answer into the controls. The tool arrives after
 * construction, so code that uses m_cascade tests it first.
 */
#include "performertools/ToolCascadePanel.h"

#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performertools/ToolCascade.h"
#include "performertools/ToolRangeTarget.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/wupdlock.h>

#include <tuple>

namespace {

// The spins in the order of their ids, 1120 to 1127.
int SpinIndex(int id)
{
    // 1120 gives 0 and 1127 gives 7. Nothing is checked here; GetSpin turns ids outside that span
    // into null.
    return id - ToolCascade::kFirstArrivalCount;
}

DrillSetListSingleton& CascadeSets()
{
    return *DrillSetListSingleton::GetInstance();
}

// The current subset and the one after it, as the set list has them.
qvt::performertools::CascadeSubset CurrentSubset()
{
    DrillSetListSingleton& sets = CascadeSets();
    qvt::performertools::CascadeSubset at;
    at.set = sets.GetCurrentSet(&at.subset);
    at.counts = sets.GetCountsForSubset(at.set, at.subset);
    // Preset to the subset itself, which is what IsLast tests for, so a GetNextSubset call that
    // leaves both values alone marks the drill's last subset.
    at.nextSet = at.set;
    at.nextSubset = at.subset;
    sets.GetNextSubset(at.set, at.subset, at.nextSet, at.nextSubset);
    at.startInSet = sets.GetCountInSet(at.set, at.subset, 0);
    return at;
}

}  // namespace

ToolCascadePanel::ToolCascadePanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    using qvt::tools::PanelRows;
    CreateSection0(_("General"));
    PanelRows general(*this, 0);
    m_startingSet = general.Value(_("Starting Set:"), "x");
    m_endingSet = general.Value(_("Ending Set:"), "y");
    std::tie(m_previous, m_next) = general.HalfButtons(wxID_ANY, "<-", wxID_ANY, "->");
    m_previous->SetToolTip(_("Go to previous subset"));
    m_next->SetToolTip(_("Go to next subset"));
    m_selected = general.Value(_("Selected Performers:"), "z");
    m_totalCounts = general.Value(_("Total Count Structure:"), "w");
    m_clear = general.Button(wxID_ANY, _("Clear Cascade"));
    m_create = general.Button(wxID_ANY, _("Create Cascade"));
    general.Gap(10);

    struct SpinRow {
        int id;
        const char* caption;
        int most;
        int initial;
    };
    // wxTRANSLATE only marks a caption for translation, so the lookup happens here at run time.
    // Rows appear in the order given but are stored by id, where GetSpin finds them.
    auto addSpins = [this](PanelRows& rows, std::initializer_list<SpinRow> spins) {
        for (const SpinRow& row : spins)
            m_spins[SpinIndex(row.id)] = rows.Spin(wxGetTranslation(row.caption), row.id, 1, row.most, row.initial);
    };
    // Buttons are stored by their distance from kDepartSelection, so the ten order codes have to
    // stay contiguous across both lists.
    auto addRadios = [this](PanelRows& rows, std::initializer_list<std::pair<int, const char*>> radios, int chosen) {
        rows.Caption(_("Stepoff Order:"));
        bool first = true;
        for (const auto& [id, label] : radios) {
            mySkinRadioButton* radio = rows.Radio(id, wxGetTranslation(label), first);
            radio->SetValue(id == chosen);
            m_radios[id - ToolCascade::kDepartSelection] = radio;
            first = false;
        }
        rows.Gap(10);
    };

    CreateSection1(_("Departure"));
    PanelRows departure(*this, 1);
    m_departure = departure.Check(wxID_ANY, _("Cascade Departure"));
    // Agrees with the tool's defaults, departure on and arrival off. Refreshes enable or grey the
    // boxes but do not set their ticks, so a changed default needs the same change here.
    m_departure->SetValue(true);
    addSpins(departure, {{ToolCascade::kCountsBetweenStepoffs, wxTRANSLATE("Counts Between Stepoffs:"), 100, 1},
                         {ToolCascade::kFirstStepoffCount, wxTRANSLATE("First Group Leaves on Count:"), 100, 5},
                         {ToolCascade::kStepoffGroupSize, wxTRANSLATE("Group Size:"), 1000, 4},
                         {ToolCascade::kStepoffGroupCount, wxTRANSLATE("Number of Groups:"), 1000, 1}});
    addRadios(departure,
              {{ToolCascade::kDepartSelection, wxTRANSLATE("Selection")},
               {ToolCascade::kDepartReverse, wxTRANSLATE("Reverse")},
               {ToolCascade::kDepartByDistance, wxTRANSLATE("By Distance")},
               {ToolCascade::kDepartRandom, wxTRANSLATE("Random")}},
              ToolCascade::kDepartByDistance);

    CreateSection2(_("Arrival"));
    PanelRows arrival(*this, 2);
    m_arrival = arrival.Check(wxID_ANY, _("Cascade Arrival"));
    addSpins(arrival, {{ToolCascade::kCountsBetweenArrivals, wxTRANSLATE("Counts Between Arrival:"), 100, 1},
                       {ToolCascade::kFirstArrivalCount, wxTRANSLATE("First Group Arrives on Count:"), 100, 5},
                       {ToolCascade::kArrivalGroupSize, wxTRANSLATE("Group Size:"), 1000, 1},
                       {ToolCascade::kArrivalGroupCount, wxTRANSLATE("Number of Groups:"), 1000, 1}});
    addRadios(arrival,
              {{ToolCascade::kArriveSelection, wxTRANSLATE("Selection")},
               {ToolCascade::kArriveReverse, wxTRANSLATE("Reverse")},
               {ToolCascade::kArriveByDistance, wxTRANSLATE("By Distance")},
               {ToolCascade::kArriveRandom, wxTRANSLATE("Random")},
               {ToolCascade::kArriveMatchStepoff, wxTRANSLATE("Match Stepoff Order")},
               {ToolCascade::kArriveReverseStepoff, wxTRANSLATE("Reverse Stepoff Order")}},
              ToolCascade::kArriveMatchStepoff);
    for (int id : {ToolCascade::kCountsBetweenArrivals, ToolCascade::kFirstArrivalCount,
                   ToolCascade::kArrivalGroupSize, ToolCascade::kArrivalGroupCount})
        GetSpin(id)->Disable();
    // The arrival loops rely on codes running without a gap from kArriveMatchStepoff to
    // kArriveRandom; one added outside that span would miss both the disabling and its handler.
    for (int id = ToolCascade::kArriveMatchStepoff; id <= ToolCascade::kArriveRandom; ++id)
        GetRadio(id)->DisableButton();

    for (mySpinCtrl* spin : m_spins)
        spin->Bind(wxEVT_SPINCTRL, &ToolCascadePanel::OnSpin, this);
    m_previous->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonPreviousSet, this);
    m_next->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonNextSet, this);
    m_create->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonCreateCascade, this);
    m_clear->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonClearCascade, this);
    // The radio handlers store the event's id as the order, so the inner control has to carry the
    // code given to Radio.
    for (int id = ToolCascade::kArriveMatchStepoff; id <= ToolCascade::kArriveRandom; ++id)
        GetRadio(id)->GetControl()->Bind(wxEVT_RADIOBUTTON, &ToolCascadePanel::OnRadioArrivalOrder, this);
    for (int id = ToolCascade::kDepartSelection; id <= ToolCascade::kDepartRandom; ++id)
        GetRadio(id)->GetControl()->Bind(wxEVT_RADIOBUTTON, &ToolCascadePanel::OnRadioStepoffOrder, this);
    m_arrival->GetControl()->Bind(wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckBoxArrival, this);
    m_departure->GetControl()->Bind(wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckBoxDeparture, this);

    // The range's ends sit on any count while the panel is open, and the timeline's sliders move them.
    TimeRange& range = qvt::performertools::ToolRange();
    // Read before both settings are overwritten, or the destructor would restore the panel's own
    // values.
    m_rangeWasSnapped = range.GetSnapToSets();
    m_rangeWasLocked = range.IsLocked();
    range.SetSnapToSets(false);
    range.SetLocked(false);
    LayoutSections();
    Layout();
}

// Pairs with the end of the constructor, which assumes one cascade panel at a time on the shared
// range.
ToolCascadePanel::~ToolCascadePanel()
{
    TimeRange& range = qvt::performertools::ToolRange();
    range.SetSnapToSets(m_rangeWasSnapped);
    range.SetLocked(m_rangeWasLocked);
}

// Null for an id outside 1120 to 1127. OnSpin tests for this; the other callers pass fixed codes
// from that span and use the result directly.
mySpinCtrl* ToolCascadePanel::GetSpin(int id) const
{
    const int index = SpinIndex(id);
    return index >= 0 && index < 8 ? m_spins[index] : nullptr;
}

mySkinRadioButton* ToolCascadePanel::GetRadio(int id) const
{
    const int index = id - ToolCascade::kDepartSelection;
    return index >= 0 && index < 10 ? m_radios[index] : nullptr;
}

// Writes all eight values, since one typed value can change others: asking for 4 groups of 10
// performers also sets the size to 2.
void ToolCascadePanel::UpdateSpinControls()
{
    if (!m_cascade)
        return;
    const ToolCascade& tool = *m_cascade;
    const std::pair<int, int> values[] = {
        {ToolCascade::kCountsBetweenStepoffs, tool.GetCountsBetweenStepoffs()},
        {ToolCascade::kFirstStepoffCount, tool.GetFirstStepoffCount()},
        {ToolCascade::kStepoffGroupSize, tool.GetStepoffGroupSize()},
        {ToolCascade::kStepoffGroupCount, tool.GetStepoffGroupCount()},
        {ToolCascade::kCountsBetweenArrivals, tool.GetCountsBetweenArrivals()},
        {ToolCascade::kFirstArrivalCount, tool.GetFirstArrivalCount()},
        {ToolCascade::kArrivalGroupSize, tool.GetArrivalGroupSize()},
        {ToolCascade::kArrivalGroupCount, tool.GetArrivalGroupCount()},
    };
    for (const auto& [id, value] : values) {
        GetSpin(id)->SetValue(value);
        GetSpin(id)->UpdateText();
    }
}

// A section whose cascade is off is greyed, all but the box that turns it on again.
void ToolCascadePanel::prv_EnableCascadeSection(int section, mySkinCheckBox* box, bool enable)
{
    EnableSection(section, enable);
    if (!enable)
        box->Enable(true);
}

void ToolCascadePanel::UpdateToolDisplay()
{
    if (!m_cascade)
        return;
    DrillSetListSingleton& sets = CascadeSets();
    {
        // The locker thaws the panel when this block ends, so the control changes appear together
        // and the repaint below is not asked of a frozen window.
        wxWindowUpdateLocker freeze(this);
        const qvt::performertools::CascadeSubset at = CurrentSubset();
        PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
        // Runs ahead of the control changes, as it may alter the group values and the range that
        // they show.
        const qvt::performertools::CascadeDisplay shown =
            m_cascade->Refresh(at, qvt::performertools::ToolRange(), selection);

        m_departure->Enable(shown.cascades);
        m_arrival->Enable(shown.cascades);
        prv_EnableCascadeSection(1, m_departure, shown.cascades && m_cascade->GetDepartureEnabled());
        prv_EnableCascadeSection(2, m_arrival, shown.cascades && m_cascade->GetArrivalEnabled());
        // prv_EnableCascadeSection has just enabled the box of each greyed section again, so in
        // the drill's last subset the boxes have to be disabled after it.
        if (!shown.cascades) {
            m_departure->Disable();
            m_arrival->Disable();
        }
        m_previous->Enable(shown.previous);
        m_next->Enable(shown.next);
        m_create->Enable(shown.create);
        m_clear->Enable(shown.clear);
        // Limits go in before values, so that a first arrival of 9 in a subset of 8 counts is
        // written into a spin that already allows it.
        GetSpin(ToolCascade::kFirstStepoffCount)->SetMax(shown.firstStepoffMost);
        GetSpin(ToolCascade::kFirstArrivalCount)->SetMax(shown.firstArrivalMost);
        GetSpin(ToolCascade::kFirstArrivalCount)->SetMin(1);
        if (shown.spinsChanged)
            UpdateSpinControls();
        if (shown.rangeMoved) {
            sets.UpdateTimeline();
            qvt::GetProgramServices().RefreshDisplay();
        }

        m_startingSet->SetLabel(sets.GetSetSubsetLabel(at.set, at.subset));
        m_endingSet->SetLabel(shown.showCounts ? sets.GetSetSubsetLabel(at.nextSet, at.nextSubset) : "-");
        m_totalCounts->SetLabel(shown.showCounts ? wxString::Format("%d", at.counts) : "-");
        // No null test is needed here: Refresh clears showSelected for a missing or empty
        // selection.
        m_selected->SetLabel(shown.showSelected ? wxString::Format("%d", selection->GetNumberOfMembers()) : "-");
    }
    // The window's own repaint, not the tool's Refresh: false leaves the background unerased, and
    // Update paints at once instead of waiting for the event loop.
    Refresh(false);
    Update();
}

// SetValue records the id as the value changed last, and the refresh then adjusts the other values
// to it.
void ToolCascadePanel::OnSpin(wxSpinEvent& event)
{
    mySpinCtrl* spin = GetSpin(event.GetId());
    if (!m_cascade || !spin)
        return;
    if (m_cascade->SetValue(event.GetId(), spin->GetValue(), CurrentSubset(), qvt::performertools::ToolRange()))
        UpdateToolDisplay();
}

// The set list moves first, because CurrentSubset reads the subset back from it. EnterSubset has
// to precede the refresh: on a step forward to a subset other than the last, both ends of the old
// range would lie before its count 1 and be clamped onto it.
void ToolCascadePanel::prv_GoTo(int set, int subset)
{
    DrillSetListSingleton& sets = CascadeSets();
    sets.SetCurrentSetSubsetAndCount(set, subset, 0);
    if (m_cascade)
        m_cascade->EnterSubset(CurrentSubset(), qvt::performertools::ToolRange());
    sets.UpdateTimeline();
    qvt::GetProgramServices().RefreshDisplay();
    UpdateToolDisplay();
}

void ToolCascadePanel::OnButtonNextSet(wxCommandEvent&)
{
    int subset = 0;
    const int set = CascadeSets().GetCurrentSet(&subset);
    // Preset to the current subset, so a call that leaves both alone enters the same subset again.
    int nextSet = set;
    int nextSubset = subset;
    CascadeSets().GetNextSubset(set, subset, nextSet, nextSubset);
    prv_GoTo(nextSet, nextSubset);
}

// Mirrors OnButtonNextSet; the refresh disables this button in subset 0 of set 1.
void ToolCascadePanel::OnButtonPreviousSet(wxCommandEvent&)
{
    int subset = 0;
    const int set = CascadeSets().GetCurrentSet(&subset);
    int previousSet = set;
    int previousSubset = subset;
    CascadeSets().GetPreviousSubset(set, subset, previousSet, previousSubset);
    prv_GoTo(previousSet, previousSubset);
}

void ToolCascadePanel::OnButtonCreateCascade(wxCommandEvent&)
{
    PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    if (m_cascade && selection) {
        int subset = 0;
        const int set = CascadeSets().GetCurrentSet(&subset);
        // Uses the lists of the last refresh, so a random order is written as drawn then. The
        // refresh afterwards may draw a new one without touching the holds.
        m_cascade->CreateCascade(set, subset, CascadeSets().GetCountsForSubset(set, subset), *selection);
        qvt::GetProgramServices().RefreshDisplay();
    }
    UpdateToolDisplay();
}

void ToolCascadePanel::OnButtonClearCascade(wxCommandEvent&)
{
    PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    if (m_cascade && selection) {
        int subset = 0;
        const int set = CascadeSets().GetCurrentSet(&subset);
        m_cascade->ClearCascadeStep(set, subset, *selection);
        qvt::GetProgramServices().RefreshDisplay();
    }
    // Once the holds are gone, this refresh finds none and disables the Clear button.
    UpdateToolDisplay();
}

void ToolCascadePanel::OnRadioStepoffOrder(wxCommandEvent& event)
{
    // The refresh rebuilds the step-off list in the new order, and with it an arrival list that
    // follows or reverses it.
    if (m_cascade)
        m_cascade->SetDepartureOrder(event.GetId());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnRadioArrivalOrder(wxCommandEvent& event)
{
    // With both cascades on, this can also move the first arrival: for first step-off 1, interval
    // 2 and 4 groups, going from Match Stepoff Order to Reverse Stepoff Order raises the earliest
    // arrival from 3 to 9.
    if (m_cascade)
        m_cascade->SetArrivalOrder(event.GetId());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnCheckBoxDeparture(wxCommandEvent&)
{
    // Stored first, since UpdateToolDisplay greys the section by the tool's flag. The direct call
    // in between covers a panel without a tool, where UpdateToolDisplay returns at once.
    if (m_cascade)
        m_cascade->SetDepartureEnabled(m_departure->GetValue());
    prv_EnableCascadeSection(1, m_departure, m_departure->GetValue());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnCheckBoxArrival(wxCommandEvent&)
{
    // Turning arrivals on beside departures brings in the earliest-arrival check of
    // RecalculateGroups, so the refresh may show a later first arrival and a different number of
    // groups.
    if (m_cascade)
        m_cascade->SetArrivalEnabled(m_arrival->GetValue());
    prv_EnableCascadeSection(2, m_arrival, m_arrival->GetValue());
    UpdateToolDisplay();
}
