#include "performertools/ToolCascadePanel.h"

#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performertools/ToolCascade.h"
#include "performertools/ToolRangeTarget.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/wupdlock.h>

namespace {

constexpr int kBorder = 5;
const wxSize kCascadeSpinSize(66, 20);

// The spins in the order of their ids, 1120 to 1127.
int SpinIndex(int id)
{
    return id - ToolCascade::kFirstArrivalCount;
}

DrillSetListSingleton& CascadeSets()
{
    return *DrillSetListSingleton::GetInstance();
}

SetSubsetCount InSubset(int set, int countInSubset, int subset)
{
    SetSubsetCount position;
    position.MakeNormalised(set, countInSubset, subset);
    return position;
}

// A caption with its value label at the right, in one row.
myStaticText* AddValueRow(wxWindow* panel, wxSizer& section, const wxString& caption, const wxString& initial)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new myStaticText(panel, wxID_ANY, caption), 0, wxALL, kBorder);
    auto* value = new myStaticText(panel, wxID_ANY, initial);
    row->Add(value, 1, wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    section.Add(row, 0, wxEXPAND);
    return value;
}

}  // namespace

ToolCascadePanel::ToolCascadePanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("General"));
    wxBoxSizer& general = *GetSectionSizer(0);
    m_startingSet = AddValueRow(this, general, _("Starting Set:"), "x");
    m_endingSet = AddValueRow(this, general, _("Ending Set:"), "y");
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    m_previous = new myPropertiesButtonHalf(this, wxID_ANY, "<-");
    m_next = new myPropertiesButtonHalf(this, wxID_ANY, "->");
    m_previous->SetToolTip(_("Go to previous subset"));
    m_next->SetToolTip(_("Go to next subset"));
    steps->Add(m_previous, 0, wxALL, kBorder);
    steps->Add(m_next, 0, wxALL, kBorder);
    general.Add(steps, 0, wxALIGN_CENTRE_HORIZONTAL);
    m_selected = AddValueRow(this, general, _("Selected Performers:"), "z");
    m_totalCounts = AddValueRow(this, general, _("Total Count Structure:"), "w");
    m_clear = new myPropertiesButton(this, wxID_ANY, _("Clear Cascade"));
    general.Add(m_clear, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, kBorder);
    m_create = new myPropertiesButton(this, wxID_ANY, _("Create Cascade"));
    general.Add(m_create, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTRE_HORIZONTAL, kBorder);
    general.AddSpacer(10);

    struct SpinRow {
        int id;
        const char* caption;
        int most;
        int initial;
    };
    auto addSpins = [this](wxSizer& section, std::initializer_list<SpinRow> rows) {
        for (const SpinRow& row : rows) {
            section.Add(new myStaticText(this, wxID_ANY, wxGetTranslation(row.caption)), 0,
                        wxLEFT | wxRIGHT | wxTOP, kBorder);
            auto* spin = new mySpinCtrl(this, row.id, wxEmptyString, wxDefaultPosition, kCascadeSpinSize,
                                        wxSP_ARROW_KEYS, 1, row.most, row.initial);
            m_spins[SpinIndex(row.id)] = spin;
            section.Add(spin, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, kBorder);
        }
    };
    auto addRadios = [this](wxSizer& section, std::initializer_list<std::pair<int, const char*>> rows, int chosen) {
        section.Add(new myStaticText(this, wxID_ANY, _("Stepoff Order:")), 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
        auto* column = new wxBoxSizer(wxVERTICAL);
        bool first = true;
        for (const auto& [id, label] : rows) {
            auto* radio = new mySkinRadioButton(this, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize,
                                                first ? wxRB_GROUP : 0);
            radio->SetValue(id == chosen);
            m_radios[id - ToolCascade::kDepartSelection] = radio;
            column->Add(radio, 0, wxTOP, 3);
            first = false;
        }
        section.Add(column, 0, wxALL, 10);
    };

    CreateSection1(_("Departure"));
    wxBoxSizer& departure = *GetSectionSizer(1);
    m_departure = new mySkinCheckBox(this, wxID_ANY, _("Cascade Departure"));
    m_departure->SetValue(true);
    departure.Add(m_departure, 0, wxALL, kBorder);
    addSpins(departure, {{ToolCascade::kCountsBetweenStepoffs, "Counts Between Stepoffs:", 100, 1},
                         {ToolCascade::kFirstStepoffCount, "First Group Leaves on Count:", 100, 5},
                         {ToolCascade::kStepoffGroupSize, "Group Size:", 1000, 4},
                         {ToolCascade::kStepoffGroupCount, "Number of Groups:", 1000, 1}});
    addRadios(departure,
              {{ToolCascade::kDepartSelection, "Selection"}, {ToolCascade::kDepartReverse, "Reverse"}, {ToolCascade::kDepartByDistance, "By Distance"},
               {ToolCascade::kDepartRandom, "Random"}},
              ToolCascade::kDepartByDistance);

    CreateSection2(_("Arrival"));
    wxBoxSizer& arrival = *GetSectionSizer(2);
    m_arrival = new mySkinCheckBox(this, wxID_ANY, _("Cascade Arrival"));
    arrival.Add(m_arrival, 0, wxALL, kBorder);
    addSpins(arrival, {{ToolCascade::kCountsBetweenArrivals, "Counts Between Arrival:", 100, 1},
                       {ToolCascade::kFirstArrivalCount, "First Group Arrives on Count:", 100, 5},
                       {ToolCascade::kArrivalGroupSize, "Group Size:", 1000, 1},
                       {ToolCascade::kArrivalGroupCount, "Number of Groups:", 1000, 1}});
    addRadios(arrival,
              {{ToolCascade::kArriveSelection, "Selection"}, {ToolCascade::kArriveReverse, "Reverse"}, {ToolCascade::kArriveByDistance, "By Distance"},
               {ToolCascade::kArriveRandom, "Random"}, {ToolCascade::kArriveMatchStepoff, "Match Stepoff Order"},
               {ToolCascade::kArriveReverseStepoff, "Reverse Stepoff Order"}},
              ToolCascade::kArriveMatchStepoff);
    for (int id : {ToolCascade::kCountsBetweenArrivals, ToolCascade::kFirstArrivalCount, ToolCascade::kArrivalGroupSize, ToolCascade::kArrivalGroupCount})
        GetSpin(id)->Disable();
    for (int id = ToolCascade::kArriveMatchStepoff; id <= ToolCascade::kArriveRandom; ++id)
        GetRadio(id)->DisableButton();

    for (mySpinCtrl* spin : m_spins)
        spin->Bind(wxEVT_SPINCTRL, &ToolCascadePanel::OnSpin, this);
    m_previous->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonPreviousSet, this);
    m_next->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonNextSet, this);
    m_create->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonCreateCascade, this);
    m_clear->Bind(wxEVT_BUTTON, &ToolCascadePanel::OnButtonClearCascade, this);
    for (int id = ToolCascade::kArriveMatchStepoff; id <= ToolCascade::kArriveRandom; ++id)
        GetRadio(id)->GetControl()->Bind(wxEVT_RADIOBUTTON, &ToolCascadePanel::OnRadioArrivalOrder, this);
    for (int id = ToolCascade::kDepartSelection; id <= ToolCascade::kDepartRandom; ++id)
        GetRadio(id)->GetControl()->Bind(wxEVT_RADIOBUTTON, &ToolCascadePanel::OnRadioStepoffOrder, this);
    m_arrival->GetControl()->Bind(wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckBoxArrival, this);
    m_departure->GetControl()->Bind(wxEVT_CHECKBOX, &ToolCascadePanel::OnCheckBoxDeparture, this);

    // The range's ends sit on any count while the panel is open, and the timeline's sliders move them.
    TimeRange& range = qvt::performertools::ToolRange();
    m_rangeWasSnapped = range.GetSnapToSets();
    m_rangeWasLocked = range.IsLocked();
    range.SetSnapToSets(false);
    range.SetLocked(false);
    LayoutSections();
    Layout();
}

ToolCascadePanel::~ToolCascadePanel()
{
    TimeRange& range = qvt::performertools::ToolRange();
    range.SetSnapToSets(m_rangeWasSnapped);
    range.SetLocked(m_rangeWasLocked);
}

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
    ToolCascade& tool = *m_cascade;
    DrillSetListSingleton& sets = CascadeSets();
    {
        wxWindowUpdateLocker freeze(this);
        int subset = 0;
        const int set = sets.GetCurrentSet(&subset);
        const int counts = sets.GetCountsForSubset(set, subset);
        PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
        const int performers = selection ? selection->GetNumberOfMembers() : 0;
        int nextSet = set;
        int nextSubset = subset;
        sets.GetNextSubset(set, subset, nextSet, nextSubset);
        TimeRange& range = qvt::performertools::ToolRange();

        const bool last = nextSet == set && nextSubset == subset;
        const SetSubsetCount first = InSubset(set, last ? 0 : 1, subset);
        const SetSubsetCount next = last ? first : InSubset(nextSet, 0, nextSubset);
        const SetSubsetCount lastCount = InSubset(set, std::max(0, counts - 1), subset);

        // The range stays inside the subset.
        bool changed = false;
        bool endClamped = false;
        if (range.GetStart() < first) {
            range.SetStart(first);
            changed = true;
        } else if (range.GetStart() > lastCount) {
            range.SetStart(next);
            changed = true;
        }
        if (range.GetEnd() < first) {
            range.SetEnd(first);
            changed = true;
        } else if (range.GetEnd() >= next) {
            range.SetEnd(next);
            endClamped = true;
            changed = true;
        }
        const int subsetStart = sets.GetCountInSet(set, subset, 0);
        auto countInSubset = [&](const SetSubsetCount& at) {
            return at.GetSet() == set ? at.GetCount() - subsetStart : counts;
        };
        const int startCount = countInSubset(range.GetStart());
        const int endCount = endClamped ? counts : countInSubset(range.GetEnd());
        // Where the range stands for the tool's first counts, as each refresh puts it: the first step-off count,
        // and the first arrival count or, for arrivals at the very end (a first count past the subset's counts),
        // the next subset's start; both on the subset's start in the drill's last subset.
        const auto rangeStart = [&] { return last ? first : InSubset(set, tool.GetFirstStepoffCount(), subset); };
        const auto rangeEnd = [&] {
            if (last)
                return first;
            return counts < tool.GetFirstArrivalCount() ? next : InSubset(set, tool.GetFirstArrivalCount(), subset);
        };

        // A changed selection resets the groups; else a range dragged in the timeline moves the first counts. A
        // range that stands where the first counts put it has not moved, and leaves the value the user changed
        // last to the group arithmetic.
        if (tool.GetPerformerCount() != performers) {
            tool.SetPerformerCount(performers);
            tool.SetLastChanged(ToolCascade::kSelectionChanged);
        } else if (range.GetStart() != rangeStart()) {
            changed = true;
            tool.SetFirstStepoffCount(startCount);
            tool.SetFirstArrivalCount(endCount);
            tool.SetLastChanged(ToolCascade::kFirstStepoffCount);
        } else if (range.GetEnd() != rangeEnd()) {
            changed = true;
            tool.SetFirstStepoffCount(startCount);
            tool.SetFirstArrivalCount(endCount);
            tool.SetLastChanged(ToolCascade::kFirstArrivalCount);
        }

        m_departure->Enable(true);
        m_arrival->Enable(true);
        prv_EnableCascadeSection(2, m_arrival, m_arrival->GetValue());
        prv_EnableCascadeSection(1, m_departure, m_departure->GetValue());

        GetSpin(ToolCascade::kFirstStepoffCount)->SetMax(std::max(1, counts));
        GetSpin(ToolCascade::kFirstArrivalCount)->SetMax(counts + 1);
        if (tool.GetFirstArrivalCount() > counts + 1) {
            tool.SetFirstArrivalCount(counts + 1);
            GetSpin(ToolCascade::kFirstArrivalCount)->SetValue(counts + 1);
        }

        wxString ending = sets.GetSetSubsetLabel(nextSet, nextSubset);
        wxString total = wxString::Format("%d", counts);
        wxString selected = wxString::Format("%d", performers);
        m_startingSet->SetLabel(sets.GetSetSubsetLabel(set, subset));
        for (qvt::platform::SkinButton* button : {m_previous, m_next, m_create, m_clear})
            button->Enable(true);
        GetSpin(ToolCascade::kFirstArrivalCount)->SetMin(1);

        // No move leaves the drill's last subset, so nothing new is cascaded there; a cascade left in it (the
        // set after it deleted) still shows and clears.
        if (last) {
            m_next->Enable(false);
            m_create->Enable(false);
            ending = "-";
            total = "-";
            m_departure->Disable();
            m_arrival->Disable();
            EnableSection(1, false);
            EnableSection(2, false);
        }
        if (set == 1 && subset == 0)
            m_previous->Enable(false);

        if (performers > 0) {
            if (!ToolCascade::HasCascade(*selection, set, subset))
                m_clear->Enable(false);
        } else {
            selected = "-";
            m_create->Enable(false);
            m_clear->Enable(false);
        }

        if (performers > 0) {
            tool.BuildStepoffOrder(*selection, set, subset);
            tool.RecalculateGroups(performers, counts);
            changed = true;
        }
        if (changed) {
            range.SetStart(rangeStart());
            range.SetEnd(rangeEnd());
            UpdateSpinControls();
            sets.UpdateTimeline();
            qvt::GetProgramServices().RefreshDisplay();
        }
        if (performers > 0)
            tool.BuildArrivalOrder(*selection, set, subset);
        if (!m_departure->GetValue() && !m_arrival->GetValue())
            m_create->Enable(false);

        m_endingSet->SetLabel(ending);
        m_totalCounts->SetLabel(total);
        m_selected->SetLabel(selected);
    }
    Refresh(false);
    Update();
}

void ToolCascadePanel::OnSpin(wxSpinEvent& event)
{
    if (!m_cascade)
        return;
    ToolCascade& tool = *m_cascade;
    const int id = event.GetId();
    mySpinCtrl* spin = GetSpin(id);
    if (!spin)
        return;
    const int value = spin->GetValue();
    int subset = 0;
    const int set = CascadeSets().GetCurrentSet(&subset);
    switch (id) {
    case ToolCascade::kFirstStepoffCount:
        qvt::performertools::ToolRange().SetStart(InSubset(set, value, subset));
        qvt::performertools::ToolRange().Normalize();
        tool.SetFirstStepoffCount(value);
        break;
    case ToolCascade::kFirstArrivalCount:
        qvt::performertools::ToolRange().SetEnd(InSubset(set, value, subset));
        qvt::performertools::ToolRange().Normalize();
        tool.SetFirstArrivalCount(value);
        break;
    case ToolCascade::kCountsBetweenStepoffs:
        tool.SetCountsBetweenStepoffs(value);
        break;
    case ToolCascade::kCountsBetweenArrivals:
        tool.SetCountsBetweenArrivals(value);
        break;
    case ToolCascade::kStepoffGroupSize:
        tool.SetStepoffGroupSize(value);
        break;
    case ToolCascade::kStepoffGroupCount:
        tool.SetStepoffGroupCount(value);
        break;
    case ToolCascade::kArrivalGroupSize:
        tool.SetArrivalGroupSize(value);
        break;
    case ToolCascade::kArrivalGroupCount:
        tool.SetArrivalGroupCount(value);
        break;
    default:
        return;
    }
    tool.SetLastChanged(id);
    UpdateToolDisplay();
}

void ToolCascadePanel::prv_GoTo(int set, int subset)
{
    DrillSetListSingleton& sets = CascadeSets();
    sets.SetCurrentSetSubsetAndCount(set, subset, 0);
    int afterSet = set;
    int afterSubset = subset;
    sets.GetNextSubset(set, subset, afterSet, afterSubset);
    SetSubsetCount start = InSubset(set, 1, subset);
    if (afterSet == set && afterSubset == subset)
        start = InSubset(set, 0, subset);
    qvt::performertools::ToolRange().SetStart(start);
    qvt::performertools::ToolRange().SetEnd(InSubset(afterSet, 0, afterSubset));
    if (m_cascade)
        m_cascade->SetFirstArrivalCount(sets.GetCountsForSubset(set, subset));
    sets.UpdateTimeline();
    qvt::GetProgramServices().RefreshDisplay();
    UpdateToolDisplay();
}

void ToolCascadePanel::OnButtonNextSet(wxCommandEvent&)
{
    int subset = 0;
    const int set = CascadeSets().GetCurrentSet(&subset);
    int nextSet = set;
    int nextSubset = subset;
    CascadeSets().GetNextSubset(set, subset, nextSet, nextSubset);
    prv_GoTo(nextSet, nextSubset);
}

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
    UpdateToolDisplay();
}

void ToolCascadePanel::OnRadioStepoffOrder(wxCommandEvent& event)
{
    if (m_cascade)
        m_cascade->SetDepartureOrder(event.GetId());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnRadioArrivalOrder(wxCommandEvent& event)
{
    if (m_cascade)
        m_cascade->SetArrivalOrder(event.GetId());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnCheckBoxDeparture(wxCommandEvent&)
{
    if (m_cascade)
        m_cascade->SetDepartureEnabled(m_departure->GetValue());
    prv_EnableCascadeSection(1, m_departure, m_departure->GetValue());
    UpdateToolDisplay();
}

void ToolCascadePanel::OnCheckBoxArrival(wxCommandEvent&)
{
    if (m_cascade)
        m_cascade->SetArrivalEnabled(m_arrival->GetValue());
    prv_EnableCascadeSection(2, m_arrival, m_arrival->GetValue());
    UpdateToolDisplay();
}
