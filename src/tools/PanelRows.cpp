/*
 * Fills a panel from the top down: each row method makes its control as a child of the panel, adds
 * it with its spacing to one sizer, and returns it for the panel to keep. The order of the calls
 * is therefore the order on screen. Spin, SpinFloat, Choice and Button go through the header's
 * Field and Centred templates, which hand a plain wxWindow to AddField or AddCentred and give the
 * caller back the control's own type.
 */
#include "tools/PanelRows.h"

#include "tools/ToolPanel.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/choice.h>
#include <wx/sizer.h>

namespace qvt::tools {

namespace {

// A field's control stands this far below its caption, and a lock box this far right of its control.
constexpr int kUnderCaption = 3;
// This also parts a caption from its value and the two half buttons from each other.
constexpr int kBeside = 5;
// The buttons of a radio group stand close together.
constexpr int kRadioGap = 4;
// Of a caption-and-value row, the value's share of the row.
constexpr int kValueRoom = 40;

}  // namespace

// Wide enough for "1000.00" in the GUI font beside the spin buttons.
const wxSize PanelRows::kSpinSize(86, 20);

// The section's sizer is dereferenced at once, so the section has to exist before the builder is
// made.
PanelRows::PanelRows(ToolPanel& panel, int section) : PanelRows(panel, *panel.GetSectionSizer(section)) {}

// Only references are kept, so the panel and the sizer must outlive the builder.
PanelRows::PanelRows(ToolPanel& panel, wxSizer& sizer) : m_panel(panel), m_sizer(sizer) {}

myStaticText* PanelRows::Caption(const wxString& text)
{
    auto* caption = new myStaticText(&m_panel, wxID_ANY, text);
    // A sizer item has one border width for all its flagged sides, so the gap above is a spacer of
    // its own and the border is left for the margin.
    m_sizer.AddSpacer(kGap);
    m_sizer.Add(caption, 0, wxLEFT, kMargin);
    return caption;
}

myStaticText* PanelRows::CentredCaption(const wxString& text)
{
    // The style asks for centred text within the label, which matters once it wraps; the sizer
    // flag below centres the label itself in the section.
    auto* caption = new myStaticText(&m_panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_CENTRE_HORIZONTAL);
    m_sizer.AddSpacer(kGap);
    m_sizer.Add(caption, 0, wxALIGN_CENTER_HORIZONTAL);
    return caption;
}

myStaticText* PanelRows::Value(const wxString& caption, const wxString& value)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The caption wraps 61 pixels short of kSliderX: two margins of 8, the value's 40 and the 5
    // between them.
    auto* name = new myStaticText(&m_panel, wxID_ANY, caption);
    // The row runs between the margins.
    name->SetWrapWidth(ToolPanel::kSliderX - 2 * kMargin - kValueRoom - kBeside);
    row->Add(name, 0, wxRIGHT, kBeside);
    auto* shown = new myStaticText(&m_panel, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    shown->SetWrapWidth(kValueRoom);
    // Proportion 1 gives the value label all the width that the caption leaves.
    row->Add(shown, 1);
    m_sizer.AddSpacer(kGap);
    // Without wxEXPAND the row would shrink to its labels and have no spare width to give the
    // value.
    m_sizer.Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
    return shown;
}

void PanelRows::AddCentred(wxWindow* control)
{
    // No border at its sides: a full-width button takes all but the margins already.
    m_sizer.Add(control, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, kGap);
    // The control arrives as a plain wxWindow, so a choice is told by a cast at run time; other
    // controls are not registered for the wheel.
    if (dynamic_cast<wxChoice*>(control))
        m_panel.ScrollOnWheel(control);
}

void PanelRows::AddIndented(wxWindow* control)
{
    m_sizer.AddSpacer(kGap);
    m_sizer.Add(control, 0, wxLEFT, kMargin);
    if (dynamic_cast<wxChoice*>(control))
        m_panel.ScrollOnWheel(control);
}

// A caption brings its own gap of 6 above it and the control follows 3 below; without a caption
// the control takes the gap of 6 itself.
void PanelRows::AddField(const wxString& caption, wxWindow* control, wxWindow* beside)
{
    if (!caption.empty())
        Caption(caption);
    // The control and its neighbour share a row of their own, so they are centred on each other
    // and the left margin applies to the pair.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    if (beside)
        row->Add(beside, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBeside);
    // Under its caption, at the caption's left edge.
    m_sizer.AddSpacer(caption.empty() ? kGap : kUnderCaption);
    m_sizer.Add(row, 0, wxLEFT, kMargin);
    if (dynamic_cast<wxChoice*>(control))
        m_panel.ScrollOnWheel(control);
}

mySpinCtrl* PanelRows::Spin(const wxString& caption, int id, int least, int most, int value, wxWindow* beside)
{
    return Field(caption,
                 new mySpinCtrl(&m_panel, id, wxEmptyString, wxDefaultPosition, kSpinSize, wxSP_ARROW_KEYS, least,
                                most, value),
                 beside);
}

mySpinCtrlFloat* PanelRows::SpinFloat(const wxString& caption, int id, float least, float most, float value,
                                      wxWindow* beside)
{
    return Field(caption,
                 new mySpinCtrlFloat(&m_panel, id, wxEmptyString, wxDefaultPosition, kSpinSize, wxSP_ARROW_KEYS,
                                     least, most, value),
                 beside);
}

wxChoice* PanelRows::Choice(const wxString& caption, int id, const wxArrayString& items)
{
    if (!caption.empty())
        Caption(caption);
    // The fixed width keeps long items from widening the panel, and -1 leaves the height to the
    // control.
    return Centred(new wxChoice(&m_panel, id, wxDefaultPosition, wxSize(kFieldWidth, -1), items));
}

wxChoice* PanelRows::Choice(const wxString& caption, int id, std::initializer_list<wxString> items)
{
    wxArrayString all;
    for (const wxString& item : items)
        all.Add(item);
    // Handing over to the other overload keeps both kinds of choice laid out alike.
    return Choice(caption, id, all);
}

mySkinCheckBox* PanelRows::Check(int id, const wxString& label)
{
    auto* box = new mySkinCheckBox(&m_panel, id, label);
    m_sizer.AddSpacer(kGap);
    m_sizer.Add(box, 0, wxLEFT, kMargin);
    return box;
}

mySkinRadioButton* PanelRows::Radio(int id, const wxString& label, bool startsGroup)
{
    // By the wxWidgets rule a button with wxRB_GROUP opens a group and those made after it without
    // the flag join it, so the buttons of one group must be added one after another.
    auto* radio = new mySkinRadioButton(&m_panel, id, label, wxDefaultPosition, wxDefaultSize,
                                        startsGroup ? wxRB_GROUP : 0);
    m_sizer.AddSpacer(kRadioGap);
    m_sizer.Add(radio, 0, wxLEFT, kMargin);
    return radio;
}

myPropertiesButton* PanelRows::Button(int id, const wxString& label)
{
    return Centred(new myPropertiesButton(&m_panel, id, label));
}

std::pair<myPropertiesButtonHalf*, myPropertiesButtonHalf*> PanelRows::HalfButtons(int leftId, const wxString& left,
                                                                                  int rightId,
                                                                                  const wxString& right)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* first = new myPropertiesButtonHalf(&m_panel, leftId, left);
    auto* second = new myPropertiesButtonHalf(&m_panel, rightId, right);
    // Only the first button has a border, so the space lies between the two and the pair stays
    // centred as a whole.
    row->Add(first, 0, wxRIGHT, kBeside);
    row->Add(second, 0);
    m_sizer.Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, kGap);
    return {first, second};
}

mySkinSliderHorz* PanelRows::Slider(const wxString& caption, int id, int value, int most)
{
    if (!caption.empty())
        Caption(caption);
    auto* slider = new mySkinSliderHorz(&m_panel, id, value, most, wxDefaultPosition, wxSize(kFieldWidth, 18),
                                        wxBORDER_NONE);
    m_sizer.Add(slider, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, kGap);
    return slider;
}

void PanelRows::Gap(int pixels)
{
    // This adds to the gap that the next row brings: the default 6 before a Caption leaves 12 in
    // all.
    m_sizer.AddSpacer(pixels);
}

}  // namespace qvt::tools
