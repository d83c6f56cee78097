/*
 * Builds the labels and button rows that panels share, each created as a child window of the panel
 * and placed in the section sizer the caller passes. A click on a target button runs one move of
 * the RangeTarget and then has the panel update its display. The click handlers keep references to
 * the panel and the target, so both must live as long as the buttons can be clicked.
 */
#include "performertools/RangePanelControls.h"

#include "performertools/ToolRangeTarget.h"
#include "tools/ToolPanel.h"
#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>

#include <functional>

namespace qvt::performertools {

namespace {

struct TargetButton {
    int id;
    const char* text;
    wxString tooltip;
    void (RangeTarget::*move)();
};

void AddButtonPair(ToolPanel& panel, wxSizer& section, RangeTarget& target, const TargetButton (&pair)[2])
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 2; ++i) {
        auto* button = new myPropertiesButtonHalf(&panel, pair[i].id, pair[i].text);
        button->SetToolTip(pair[i].tooltip);
        // The left button gets a left border and the right one a right border, so the pair touches
        // in the middle and shares the row's width equally.
        row->Add(button, 1, wxTOP | wxBOTTOM | (i == 0 ? wxLEFT : wxRIGHT), 5);
        // The member pointer is copied into the handler because the pair is a temporary array that
        // is gone by the time of a click.
        button->Bind(wxEVT_BUTTON, [&panel, &target, move = pair[i].move](wxCommandEvent&) {
            (target.*move)();
            panel.UpdateToolDisplay();
        });
    }
    section.Add(row, 0, wxEXPAND);
}

}  // namespace

myStaticText* AddPlainLabel(ToolPanel& panel, wxSizer& section, const wxString& text)
{
    auto* label = new myStaticText(&panel, wxID_ANY, text);
    section.Add(label, 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    return label;
}

myStaticText* AddSubsetLabel(ToolPanel& panel, wxSizer& section)
{
    auto* label = new myStaticText(&panel, wxID_ANY, _("Set: x  Subset: y"), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL);
    section.Add(label, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
    return label;
}

void AddTargetButtons(ToolPanel& panel, wxSizer& section, RangeTarget& target, bool withEnds)
{
    AddButtonPair(panel, section, target,
                  {{1014, "<-", _("Go to previous subset"), &RangeTarget::Previous},
                   {1013, "->", _("Go to next subset"), &RangeTarget::Next}});
    if (withEnds)
        AddButtonPair(panel, section, target,
                      {{102, "|<-", _("Go to first set"), &RangeTarget::First},
                       {103, "->|", _("Go to last set"), &RangeTarget::Last}});
}

}  // namespace qvt::performertools
