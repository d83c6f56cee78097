/*
 * Shows the wizard's sections and their uniforms in two list boxes and writes the user's choice
 * back to the shared selections. Entering the page rebuilds both lists; picking a section rebuilds
 * only the uniforms, and picking a uniform changes only the picture. Row n of the left list is
 * section n, and row n of the right list is m_uniforms[n], so each list must be refilled together
 * with what it mirrors. Nothing is stored until a button calls Dress.
 */
#include "wizard/WizardWardrobe.h"

#include "field/EquipmentTexture.h"
#include "foundation/ImageFile.h"
#include "foundation/Misc.h"
#include "performertools/NewPerformers.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {

constexpr int kApplyId = 0;
constexpr int kApplyToAllId = 1;
const wxSize kPreviewSize(80, 180);

}  // namespace

WizardWardrobe::WizardWardrobe(wxWizard* parent) : myWizardPageSimple(parent, true)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeTitle(_("Wardrobe")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->Add(MakeLabel(_("Select Performers"), 190, 11, wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxLEFT | wxRIGHT | wxTOP, 5);
    grid->Add(90, 0, 1, wxEXPAND);
    grid->Add(MakeLabel(_("Select Attire"), 190, 11, wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxALIGN_CENTRE_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    m_sections = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(180, 180), 0, nullptr,
                               wxLB_SINGLE | wxBORDER_STATIC);
    grid->Add(m_sections, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    m_preview = new wxStaticBitmap(this, wxID_ANY, wxBitmap(), wxDefaultPosition, kPreviewSize, wxBORDER_STATIC);
    m_preview->SetMinSize(kPreviewSize);
    grid->Add(m_preview, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    m_attire = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(180, 180), 0, nullptr,
                             wxLB_SINGLE | wxBORDER_STATIC);
    grid->Add(m_attire, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new myPropertiesButton(this, kApplyId, _("Apply")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    buttons->Add(new myPropertiesButton(this, kApplyToAllId, _("Apply To All")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL);
    // The first picture, which stays until FillAttireList has a uniform to show.
    ShowPreview(qvt::misc::GetUniformsDir(true) + "James/Quorvant/Preview.jpg");

    SetInstructions({wxTRANSLATE("Step 4:"), wxTRANSLATE("What should your performers be wearing?"),
                     wxTRANSLATE("Select one or more Groups from the Left,"),
                     wxTRANSLATE("and match it with an outfit from the Right. Apply!")});
    // Added after the grid and the buttons so that the bar stands at the bottom, and before Layout
    // so that the instructions set above count in its height.
    AddButtonBar(sizer);
    SetSizer(sizer);
    Layout();
    // The lists are filled when the page is shown, not here, because the sections can still change
    // while another page is up.
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizardWardrobe::OnPageChanged, this);
    // The buttons' events rise to the page, which tells them apart by id.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Dress(false); }, kApplyId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Dress(true); }, kApplyToAllId);
    m_attire->Bind(wxEVT_LISTBOX, &WizardWardrobe::OnListBoxAttire, this);
    m_sections->Bind(wxEVT_LISTBOX, &WizardWardrobe::OnListBoxPerformers, this);
}

// A count of 12, a display name "Flag" and a uniform "Red" give "12 Flag:  Red". A section without
// equipment passes an empty name on instead of reading through the null pointer.
wxString WizardWardrobe::RowText(const NewDrillWizardSection& section)
{
    const wxString name = section.equipment ? section.equipment->name : wxString();
    return wxString::Format("%d ", section.count) + qvt::performertools::NewPerformers::DisplayName(name) + ":  " +
           section.uniformName;
}

void WizardWardrobe::OnPageChanged(wxWizardEvent&)
{
    // The order matters: FillAttireList reads the row that FillPerformerList selects. Selecting a
    // row from code sends no list box event, so the second call has to be made here.
    FillPerformerList();
    FillAttireList();
}

void WizardWardrobe::FillPerformerList()
{
    const NewDrillWizardSelections& selections = GetSelections();
    m_sections->Clear();
    // Rows are appended in section order without gaps, because FillAttireList and Dress use the
    // row number as the section index.
    for (int i = 0; i < selections.GetSectionCount(); ++i)
        m_sections->Append(RowText(*selections.GetSection(i)));
    if (!m_sections->IsEmpty()) {
        m_sections->SetSelection(0);
        // Chosen before the list has its size, the toolkit scrolls the first row out of sight.
        m_sections->SetFirstItem(0);
    }
}

void WizardWardrobe::FillAttireList()
{
    m_attire->Clear();
    m_uniforms.clear();
    // If no section comes back, the list and m_uniforms both stay empty, and Dress then finds no
    // selection and returns.
    const NewDrillWizardSection* section = GetSelections().GetSection(m_sections->GetSelection());
    if (!section)
        return;
    m_uniforms = NewDrillWizardSelections::UniformsOf(section->modelName);
    // The row to select: with uniforms A, B, C and a section wearing B it becomes 1. If no name
    // matches it stays 0, which selects the first uniform without dressing the section in it.
    int chosen = 0;
    for (size_t i = 0; i < m_uniforms.size(); ++i) {
        m_attire->Append(m_uniforms[i].name);
        if (m_uniforms[i].name == section->uniformName)
            chosen = static_cast<int>(i);
    }
    // False only when there are no uniforms (0 < 0), where row 0 does not exist.
    if (chosen < static_cast<int>(m_uniforms.size())) {
        m_attire->SetSelection(chosen);
        ShowPreview(m_uniforms[static_cast<size_t>(chosen)].previewPath);
    }
}

void WizardWardrobe::ShowPreview(const wxString& path)
{
    // An empty path or an image that cannot be read clears the picture, so the previous uniform's
    // does not linger. A readable one is stretched to 80 by 180 pixels whatever its proportions.
    wxImage image;
    if (!path.empty() && qvt::ReadUserImage(path, image) && image.IsOk()) {
        m_preview->SetBitmap(wxBitmap(image.Scale(kPreviewSize.x, kPreviewSize.y, wxIMAGE_QUALITY_HIGH)));
    } else {
        m_preview->SetBitmap(wxBitmap());
    }
    m_preview->Refresh();
}

void WizardWardrobe::OnListBoxAttire(wxCommandEvent&)
{
    const int chosen = m_attire->GetSelection();
    // The list gives -1 when nothing is selected, which must not become an index.
    if (chosen >= 0 && chosen < static_cast<int>(m_uniforms.size()))
        ShowPreview(m_uniforms[static_cast<size_t>(chosen)].previewPath);
}

void WizardWardrobe::OnListBoxPerformers(wxCommandEvent&)
{
    // The uniforms on offer depend on the section's figure, so another section needs a new list.
    FillAttireList();
}

// Hands the selected section and uniform to the selections, which return the indexes of the
// sections to show anew. For indexes 0 and 2, only rows 0 and 2 get new text. Refilling the list
// instead would move the user's selection back to the first row.
void WizardWardrobe::Dress(bool allOfFigure)
{
    const int chosen = m_attire->GetSelection();
    if (chosen < 0 || chosen >= static_cast<int>(m_uniforms.size()))
        return;
    NewDrillWizardSelections& selections = GetSelections();
    for (const int index : selections.DressSections(m_sections->GetSelection(),
                                                    m_uniforms[static_cast<size_t>(chosen)], allOfFigure))
        m_sections->SetString(static_cast<unsigned>(index), RowText(*selections.GetSection(index)));
}
