/*
 * Supplies the painting and the building blocks from which the wizard's pages are assembled. A
 * page's constructor makes its title and labels, sets its instructions and passes its sizer to
 * AddButtonBar, which creates the three buttons. Painting runs from OnPaint to the virtual
 * PaintBackground, so a page that overrides it also changes what its skinned children show behind
 * them.
 */
#include "wizard/myWizardPageSimple.h"

#include "field/BitmapSingleton.h"
#include "platform/FontHeight.h"
#include "platform/Prompt.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"
#include "wizard/Wizard.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

myWizardPageSimple::myWizardPageSimple(wxWizard* parent, bool withInstructions)
    : wxWizardPageSimple(parent), m_pageFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)
{
    // wxAutoBufferedPaintDC requires this style. It also stops the system from erasing the page
    // first, so PaintBackground must cover the whole area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Without instructions the pointer stays null, which SetInstructions and AddButtonBar both
    // check. The text given here only holds the place until SetInstructions replaces it.
    if (withInstructions) {
        // As tall as its lines: a long line wraps beside the buttons rather than being cut.
        m_instructions = new myStaticText(this, wxID_ANY, "Put \nMultiLine \nInstructions \nHere", wxDefaultPosition,
                                          wxDefaultSize, wxTRANSPARENT_WINDOW, "staticText");
        wxFont font = GetFont();
        font.SetPointSize(8);
        m_instructions->SetFont(font);
        m_instructions->SetWrapWidth(290);
    }
    Bind(wxEVT_PAINT, &myWizardPageSimple::OnPaint, this);
}

myWizardPageSimple::~myWizardPageSimple() = default;

Wizard& myWizardPageSimple::GetWizard() const
{
    // The cast is unchecked: a page must be created with a Wizard as its parent, though the
    // constructor accepts any wxWizard.
    return *static_cast<Wizard*>(GetParent());
}

NewDrillWizardSelections& myWizardPageSimple::GetSelections() const
{
    Wizard& wizard = GetWizard();
    // Runs on every call, before the pointer is dereferenced, so a page need not know whether
    // another one has asked for the selections already.
    wizard.CreateSelections();
    return *wizard.GetSelections();
}

void myWizardPageSimple::SetInstructions(std::initializer_list<const char*> lines)
{
    wxString text;
    // The lines arrive untranslated, marked with wxTRANSLATE, and are looked up one by one. A line
    // break goes before each line but the first, so "a", "b" become "a\nb".
    for (const char* line : lines)
        text += (text.empty() ? "" : "\n") + wxGetTranslation(line);
    if (m_instructions)
        m_instructions->SetLabel(text);
}

// The label gets a fixed width and finds its own height. A positive pixel height replaces the 10
// points of the font; 0 keeps them. The page owns the label as its parent, but the caller must
// still put it in a sizer.
myStaticText* myWizardPageSimple::MakeLabel(const wxString& text, int width, int pixels, long align, bool underlined,
                                            bool italic)
{
    auto* label = new myStaticText(this, wxID_ANY, text, wxDefaultPosition, wxSize(width, -1), align);
    wxFont font(10, wxFONTFAMILY_SWISS, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                underlined);
    if (pixels > 0)
        qvt::platform::SetPixelHeight(font, pixels);
    label->SetFont(font);
    return label;
}

myStaticText* myWizardPageSimple::MakeTitle(const wxString& text)
{
    return MakeLabel(text, 400, 24, wxALIGN_CENTRE_HORIZONTAL, false, true);
}

void myWizardPageSimple::ShowMessage(const wxString& text)
{
    qvt::platform::GetPrompt().MessageBox(text, _("Message"), wxOK | wxCENTRE | wxICON_INFORMATION);
}

// Call it once, after the page's content is in the sizer, since the bar is appended at the end.
// Until then the three button pointers are null.
void myWizardPageSimple::AddButtonBar(wxSizer* sizer)
{
    m_backButton = new myPropertiesButtonHalf(this, kBackId, _("< Back"));
    m_nextButton = new myPropertiesButtonHalf(this, kNextId, _("Next >"));
    m_cancelButton = new myPropertiesButtonHalf(this, kCancelId, _("Cancel"));

    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    if (m_instructions)
        outer->Add(m_instructions, 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Takes the spare height beside tall instructions, which pushes the buttons down to the bottom
    // edge.
    column->AddStretchSpacer(1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (myPropertiesButtonHalf* button : {m_backButton, m_nextButton, m_cancelButton})
        buttons->Add(button, 0, wxTOP | wxBOTTOM | wxLEFT, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Proportion 1 gives the column all the width the instructions leave, so the right-aligned
    // buttons reach the page's right edge.
    outer->Add(column, 1, wxEXPAND | wxALL, 5);
    sizer->Add(outer, 0, wxEXPAND | wxALL, 10);
}

void myWizardPageSimple::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintBackground(dc);
}

void myWizardPageSimple::PaintBackground(wxDC& dc)
{
    const wxSize size = GetClientSize();
    // Asked for at the current client size on each paint, so the picture follows a resize. Without
    // a usable bitmap the page is filled with its plain colour, as nothing else would clear it.
    const wxBitmap& background = BitmapSingleton::GetInstance()->GetWizardBackground(size.x, size.y);
    if (background.IsOk()) {
        dc.DrawBitmap(background, 0, 0, false);
    } else {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
}
