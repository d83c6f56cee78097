/*
 * Builds the wizard's canvas page and, when the page is left, writes its choices into the
 * selections record. The field comes either from a canvas file or from a preset whose six numbers
 * can be customized; choosing a preset refills the number boxes and remembers its field type. The
 * Load and Browse buttons only put a path into a text box. Everything is read and checked in
 * OnPageChanging, which prefers an existing canvas file and otherwise refuses to leave the page
 * while the numbers cannot be read.
 */
#include "wizard/WizardCanvasSize.h"

#include "foundation/ImageFile.h"
#include "foundation/Misc.h"
#include "platform/FontHeight.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "platform/RegularFile.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"
#include "wizard/CanvasChoices.h"
#include "wizard/NewDrillWizardSelections.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stdpaths.h>

namespace {

constexpr int kLoadId = 1000;
constexpr int kBrowseId = 1001;
// The picker starts on this colour and its value is stored along with the numbers, so a page left
// untouched paints the canvas in it.
const wxColour kDefaultCanvas(115, 120, 31);

// Whether the text names a regular file that exists.
bool NamesFile(const wxString& path)
{
    return !path.empty() && wxFileExists(path);
}

}  // namespace

WizardCanvasSize::WizardCanvasSize(wxWizard* parent) : myWizardPageSimple(parent, true)
{
    const wxFont plain = qvt::platform::WithPixelHeight(
        wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxGetTranslation("Tahoma")),
        11);
    auto plainLabel = [this, &plain](const char* text) {
        auto* label = new myStaticText(this, wxID_ANY, wxGetTranslation(text));
        label->SetFont(plain);
        return label;
    };
    auto numberText = [this]() { return new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(50, -1)); };

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeTitle(_("Canvas")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);

    auto* top = new wxFlexGridSizer(2, 0, 0);
    top->AddGrowableCol(0, 1);
    top->AddGrowableCol(1, 1);
    top->Add(MakeLabel(_("Preset"), -1, 11, wxALIGN_RIGHT), 0, wxALIGN_RIGHT | wxALL, 5);
    m_preset = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(220, -1));
    for (const CanvasPreset& preset : CanvasChoices::Presets())
        m_preset->Append(wxGetTranslation(preset.label));
    m_preset->SetSelection(0);
    top->Add(m_preset, 0, wxALL, 5);
    auto* orRow = new wxBoxSizer(wxHORIZONTAL);
    orRow->AddStretchSpacer(1);
    orRow->Add(MakeLabel(_("or"), -1, 11, 0), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    orRow->Add(new myPropertiesButtonHalf(this, kLoadId, _("Load")), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    top->Add(orRow, 0, wxEXPAND | wxALIGN_RIGHT);
    m_canvasFile = new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
    top->Add(m_canvasFile, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    sizer->Add(top, 0, wxEXPAND);

    auto* customize = new wxBoxSizer(wxVERTICAL);
    customize->Add(new wxStaticBitmap(this, wxID_ANY, qvt::ReadResourceBitmap("bitmaps/Wizard/wizDivider.gif")), 0,
                   wxALIGN_CENTRE_HORIZONTAL);
    customize->Add(MakeLabel(_("Customize"), -1, 11, wxALIGN_CENTRE_HORIZONTAL, true), 0,
                   wxALIGN_CENTRE_HORIZONTAL | wxALL, 3);
    sizer->Add(customize, 0, wxALIGN_CENTRE_HORIZONTAL);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(1, 1);
    // Takes the two pointers by reference and fills them with the boxes it creates. The slots are
    // fixed by the calls below: 0 and 1 are the size, 2 and 3 the major grid, 4 and 5 the minor
    // grid, each as width then depth. The preset texts and CanvasChoices::Read use the same order.
    auto pairRow = [&](const char* caption, QvtTextCtrl*& wide, QvtTextCtrl*& deep) {
        grid->Add(MakeLabel(wxGetTranslation(caption), 190, 11, wxALIGN_RIGHT), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        wide = numberText();
        deep = numberText();
        row->Add(wide, 0, wxALL, 3);
        row->Add(plainLabel(wxTRANSLATE("Wide, by")), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
        row->Add(deep, 0, wxALL, 3);
        row->Add(plainLabel(wxTRANSLATE("Deep")), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
        grid->Add(row);
    };
    pairRow(wxTRANSLATE("Size of Area in feet:"), m_numbers[0], m_numbers[1]);
    grid->Add(MakeLabel(_("Flooring Image or Color:"), 190, 11, wxALIGN_RIGHT), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    auto* flooring = new wxBoxSizer(wxHORIZONTAL);
    m_flooringFile = new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    flooring->Add(m_flooringFile, 0, wxALL, 3);
    flooring->Add(new myPropertiesButtonHalf(this, kBrowseId, _("Browse")), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    flooring->Add(plainLabel("/"), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    m_colour = new wxColourPickerCtrl(this, wxID_ANY, kDefaultCanvas, wxDefaultPosition, wxSize(-1, 30));
    flooring->Add(m_colour, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    grid->Add(flooring);
    pairRow(wxTRANSLATE("Major Grid Divisions:"), m_numbers[2], m_numbers[3]);
    pairRow(wxTRANSLATE("Minor Grid Divisions:"), m_numbers[4], m_numbers[5]);
    sizer->Add(grid, 1, wxEXPAND);

    // The size starts locked; OnChoicePreset unlocks it for a preset that lets its size be edited.
    m_numbers[0]->Disable();
    m_numbers[1]->Disable();
    // Selecting an entry from code sends no choice event, so the first preset's texts are filled
    // in here.
    const CanvasPreset& first = CanvasChoices::Presets().front();
    SetFieldTexts({first.texts[0], first.texts[1], first.texts[2], first.texts[3], first.texts[4], first.texts[5]});
    SetInstructions({wxTRANSLATE("Step 5:"), wxTRANSLATE("Choose the Canvas where your Performance will take place "),
                     wxTRANSLATE("Use a preset designed by us, or Load one from a file "),
                     wxTRANSLATE("Customize Size and Colour, even Load an Image!")});
    AddButtonBar(sizer);
    SetSizer(sizer);
    Layout();
    // This is the last page of the chain, so its Next button ends the wizard.
    m_nextButton->SetLabel(_("Finish"));

    m_preset->Bind(wxEVT_CHOICE, &WizardCanvasSize::OnChoicePreset, this);
    Bind(wxEVT_BUTTON, &WizardCanvasSize::OnButtonLoad, this, kLoadId);
    Bind(wxEVT_BUTTON, &WizardCanvasSize::OnButtonBrowse, this, kBrowseId);
    // The toolkit sends this event before the page is left, forwards or back, and on Finish before
    // the finished event. The record is therefore complete when Apply runs.
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizardCanvasSize::OnPageChanging, this);
}

void WizardCanvasSize::SetFieldTexts(const std::array<wxString, 6>& texts)
{
    // ChangeValue sets the text without sending a text event.
    for (size_t i = 0; i < texts.size(); ++i)
        m_numbers[i]->ChangeValue(texts[i]);
}

void WizardCanvasSize::OnChoicePreset(wxCommandEvent&)
{
    // The entries were added under their translated labels, so the lookup goes by the text shown.
    // A text that matches no preset leaves the numbers and the field type alone.
    const CanvasPreset* preset = CanvasChoices::FindByLabel(m_preset->GetStringSelection());
    if (!preset)
        return;
    m_presetFieldType = preset->fieldType;
    SetFieldTexts({preset->texts[0], preset->texts[1], preset->texts[2], preset->texts[3], preset->texts[4],
                   preset->texts[5]});
    // Only the two size boxes depend on the preset; the grid boxes stay open for editing.
    m_numbers[0]->Enable(preset->SizeEditable());
    m_numbers[1]->Enable(preset->SizeEditable());
}

void WizardCanvasSize::OnButtonLoad(wxCommandEvent&)
{
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose a Canvas to open"), qvt::misc::GetCanvasesDir(true), wxString(),
        _("Quorvant Field (*.cnv)|*.cnv|All Files (*.*)|*.*"));
    // An empty path means that nothing was chosen, and the text already in the box stays.
    if (!path.empty())
        m_canvasFile->ChangeValue(path);
}

void WizardCanvasSize::OnButtonBrowse(wxCommandEvent&)
{
    const wxString types = wxImage::GetImageExtWildcard();
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose an Image to open"), wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures), wxString(),
        _("Image Files") + types);
    if (!path.empty())
        m_flooringFile->ChangeValue(path);
}

void WizardCanvasSize::OnPageChanging(wxWizardEvent& event)
{
    NewDrillWizardSelections& selections = GetSelections();
    // An existing canvas file decides the whole field, so the numbers are not even checked. A text
    // that names no file falls through to the customized values.
    if (NamesFile(m_canvasFile->GetValue())) {
        selections.SetCanvasFile(m_canvasFile->GetValue());
        selections.SetUseCanvasFile(true);
        return;
    }
    // The page can be left more than once, so a file accepted on an earlier pass has to be
    // switched off again.
    selections.SetUseCanvasFile(false);
    std::array<wxString, 6> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_numbers[i]->GetValue();
    wxString why;
    const std::optional<CanvasNumbers> numbers = CanvasChoices::Read(texts, &why);
    // The veto keeps the user on the page after the message. Size, grid, type, colour and flooring
    // in the record then stay as they were.
    if (!numbers) {
        ShowMessage(why);
        event.Veto();
        return;
    }
    selections.SetFieldSize(VECTOR2(static_cast<float>(numbers->width), static_cast<float>(numbers->depth)));
    selections.SetGridDistance(
        VECTOR2(static_cast<float>(numbers->majorWide), static_cast<float>(numbers->majorDeep)));
    // The record holds the divisions as int, unlike the size and distances, so the cast would drop
    // a fraction.
    selections.SetGridDivisions(static_cast<int>(numbers->minorWide), static_cast<int>(numbers->minorDeep));
    // The type comes from the last preset chosen, not from the numbers, and Apply uses it to
    // decide whether size and grid count.
    selections.SetFieldType(m_presetFieldType);
    selections.SetCanvasColour(m_colour->GetColour());
    // The colour is stored either way; the flooring is used only when its text names an existing
    // file. Otherwise the flag is cleared, so that an earlier choice does not linger.
    if (NamesFile(m_flooringFile->GetValue())) {
        selections.SetFlooringFile(m_flooringFile->GetValue());
        selections.SetUseFlooring(true);
    } else {
        selections.SetUseFlooring(false);
    }
}
