/*
 * Builds a fixed page of translator credits and waits for its Close button. The constructor puts
 * the title and then one section per language into a single vertical sizer, each section being an
 * introduction, its contributor lines and a separator. AddText supplies the labels, and
 * AddSeparator and ContributorLine the parts special to this page. The Close handler ends the
 * modal loop, so the dialog has to be shown with ShowModal.
 */
#include "shell/DialogCredits.h"

#include "foundation/ProductInfo.h"
#include "shell/ShellText.h"
#include "tools/mySkinButtons.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace {

constexpr int kCreditsBorder = 5;

// The dialog, as parent window, owns the line and destroys it; the sizer only places it, stretched
// to the full width by wxEXPAND.
void AddSeparator(wxWindow* dialog, wxSizer* sizer)
{
    sizer->Add(new wxStaticLine(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxALL | wxEXPAND, kCreditsBorder);
}

// A contributor line: who, " - ", the role, " -", a line break, " - " and where from.
wxString ContributorLine(const wxString& who, const wxString& role, const wxString& from)
{
    // In English the Chinese section gives "The Quorvant translation team - Translator -", then on
    // the next line " - Chinese interface of Quorvant.". The Dutch and Spanish lines have the same
    // shape written out in their literals, so a change of format has to be made there too.
    return who + " - " + role + " -\n - " + from;
}

}  // namespace

DialogCredits::DialogCredits(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    // The interface's dark ground, behind the skinned texts and button.
    SetBackgroundColour(wxColour(0x23, 0x27, 0x2E));
    using qvt::shell::AddText;
    auto* column = new wxBoxSizer(wxVERTICAL);
    const int centred = wxALL | wxALIGN_CENTER_HORIZONTAL;
    // The title's font is derived from the dialog's own font, and is set before Layout() so that
    // the larger text is measured.
    AddText(this, column, wxGetTranslation(qvt::app::kProductFullName), centred, 2)
        ->SetFont(GetFont().Bold().Scaled(1.3f));
    AddText(this, column, _("Translators"), centred, 2);
    AddSeparator(this, column);

    AddText(this, column,
            _("Listed below are the translators who participated in the Dutch version of this software: "), wxALL,
            kCreditsBorder);
    // The whole line, with its dashes and line break, is one catalogue key; changing any character
    // here loses its translation until the catalogue is changed to match.
    AddText(this, column, _("The Quorvant translation team - Translator -\n - Dutch interface of Quorvant."), wxALL,
            kCreditsBorder);
    AddSeparator(this, column);

    AddText(this, column,
            _("Listed below are the translators who participated in the Chinese version of this software: "), wxALL,
            kCreditsBorder);
    // Put together from parts, as the Chinese catalog translates them one by one.
    AddText(this, column,
            ContributorLine(_("The Quorvant translation team"), _("Translator"),
                            _("Chinese interface of Quorvant") + _(".")),
            wxALL, kCreditsBorder);
    AddSeparator(this, column);

    AddText(this, column,
            _("Listed below are the translators who participated in the Spanish version of this software: "), wxALL,
            kCreditsBorder);
    AddText(this, column, _("The Quorvant translation team - Translator -\n - Spanish interface of Quorvant."), wxALL,
            kCreditsBorder);
    AddText(this, column, _("The Quorvant translation team - Proofreader -\n - Spanish interface of Quorvant."),
            wxALL, kCreditsBorder);
    AddSeparator(this, column);

    // The spacer takes up the height left over, which keeps the Close button at the bottom edge.
    column->AddStretchSpacer(1);
    m_close = new myPropertiesButton(this, wxID_ANY, _("Close"), wxDefaultPosition, 0, "wxSkinButton");
    column->Add(m_close, 0, wxALL | wxALIGN_RIGHT, kCreditsBorder);

    SetSizer(column);
    Layout();
    CentreOnParent(wxBOTH);
    m_close->Bind(wxEVT_BUTTON, &DialogCredits::OnButtonClose, this);
}

DialogCredits::~DialogCredits()
{
    m_close->Unbind(wxEVT_BUTTON, &DialogCredits::OnButtonClose, this);
}

void DialogCredits::OnButtonClose(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
