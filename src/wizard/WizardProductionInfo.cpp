/*
 * Lays out four labelled text fields and copies them to and from the ProductionInfo in the
 * selections. Entering the page overwrites the fields from there, and leaving it writes them back
 * with no check and no veto.
 */
#include "wizard/WizardProductionInfo.h"

#include "platform/QvtTextCtrl.h"
#include "setdata/ProductionSegment.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"
#include "wizard/NewDrillWizardSelections.h"

#include <wx/intl.h>
#include <wx/sizer.h>

WizardProductionInfo::WizardProductionInfo(wxWizard* parent) : myWizardPageSimple(parent, true)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeTitle(_("Show Info")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto* labels = new wxBoxSizer(wxVERTICAL);
    auto* fields = new wxBoxSizer(wxVERTICAL);
    // Labels and fields stand in two separate columns, so each label gets a minimum height to
    // match its field and keep the rows level: 24 for a field of 22, 82 for the Notes field of 80.
    auto row = [&](const char* label, long style, int height) {
        myStaticText* text = MakeLabel(wxGetTranslation(label), 200, 11, wxALIGN_RIGHT);
        text->SetMinSize(wxSize(200, height + 2));
        labels->Add(text, 0, wxALL, 5);
        auto* field = new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, height), style);
        fields->Add(field, 0, wxALL, 5);
        return field;
    };
    m_title = row(wxTRANSLATE("Show Title"), 0, 22);
    m_ensemble = row(wxTRANSLATE("Performing Ensemble"), 0, 22);
    m_writer = row(wxTRANSLATE("Drill Writer"), 0, 22);
    m_notes = row(wxTRANSLATE("Notes"), wxTE_MULTILINE, 80);
    grid->Add(labels, 1, wxEXPAND | wxALL, 5);
    grid->Add(fields, 1, wxEXPAND | wxALL, 5);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    SetInstructions({wxTRANSLATE("Step 1:"), wxTRANSLATE("Show Info helps organize your work flow."),
                     wxTRANSLATE("This information can be edited later"), wxTRANSLATE("using the Show Manager tool.")});
    AddButtonBar(sizer);
    SetSizer(sizer);
    Layout();
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizardProductionInfo::OnPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizardProductionInfo::OnPageChanging, this);
}

void WizardProductionInfo::OnPageChanged(wxWizardEvent&)
{
    const ProductionInfo& production = GetSelections().GetProduction();
    // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not look like
    // typing.
    m_title->ChangeValue(production.GetName());
    m_ensemble->ChangeValue(production.GetEnsemble());
    m_notes->ChangeValue(production.GetNotes());
    // The writer is kept per segment, not on the production. The first segment stands for the
    // whole show, and a show without segments gives an empty field.
    const ProductionSegment* first = production.GetSegment(0);
    m_writer->ChangeValue(first ? first->GetWriter() : wxString());
    // Checked on entry because the neighbouring pages are linked only after this page has been
    // constructed.
    m_backButton->Enable(GetPrev() != nullptr);
}

void WizardProductionInfo::OnPageChanging(wxWizardEvent&)
{
    ProductionInfo& production = GetSelections().GetProduction();
    production.SetName(m_title->GetValue());
    production.SetEnsemble(m_ensemble->GetValue());
    production.SetWriterForAll(m_writer->GetValue());
    production.SetNotes(m_notes->GetValue());
}
