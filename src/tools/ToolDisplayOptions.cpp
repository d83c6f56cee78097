/*
 * Shows the display settings as check boxes and radio buttons generated from the table of display
 * groups. A click writes its setting through the table, then the whole panel is read back from the
 * settings and the frame redraws. The controls are kept in vectors indexed just like the table, so
 * the table must keep its shape while a panel exists.
 */
#include "tools/ToolDisplayOptions.h"

#include "tools/DisplayOptions.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/wupdlock.h>

using qvt::tools::DisplayGroup;
using qvt::tools::DisplayGroups;

ToolDOPanel::ToolDOPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    const std::vector<const char*>& titles = qvt::tools::DisplaySectionTitles();
    for (size_t section = 0; section < titles.size(); ++section)
        CreateSection(static_cast<int>(section), wxGetTranslation(titles[section]));
    // Sized before the groups are added, because prv_AddGroup appends to the entry of its own
    // group.
    m_switches.resize(DisplayGroups().size());
    m_choices.resize(DisplayGroups().size());
    for (size_t group = 0; group < DisplayGroups().size(); ++group)
        prv_AddGroup(group);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolDOPanel::prv_AddGroup(size_t index)
{
    const DisplayGroup& group = DisplayGroups()[index];
    wxBoxSizer& section = *GetSectionSizer(group.section);
    auto* label = new myStaticText(this, wxID_ANY, wxGetTranslation(group.label), wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText");
    m_labels.push_back(label);
    section.Add(label, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto place = [column](wxSizer* control) {
        // The first control gets 5 pixels on all sides and later ones none at the top, so
        // neighbours stand 5 pixels apart, not 10.
        column->Add(control, 0, column->IsEmpty() ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM, 5);
    };
    for (size_t i = 0; i < group.switches.size(); ++i) {
        auto* box = new mySkinCheckBox(this, wxID_ANY, wxGetTranslation(group.switches[i].label));
        // Captures positions, not the local group reference, and looks the switch up again at each
        // click.
        box->GetControl()->Bind(wxEVT_CHECKBOX, [this, index, i](wxCommandEvent& event) {
            DisplayGroups()[index].switches[i].set(event.IsChecked());
            prv_RefreshViews();
        });
        m_switches[index].push_back(box);
        place(box);
    }
    for (size_t i = 0; i < group.choices.size(); ++i) {
        const qvt::tools::DisplayChoice& choice = group.choices[i];
        // wxRB_GROUP on the first button starts a new group, which keeps the choices of one table
        // group apart from the next. The code doubles as the window id, which is how the handler
        // below gets it back from the event.
        auto* radio = new mySkinRadioButton(this, choice.code, wxGetTranslation(choice.label), wxDefaultPosition,
                                            wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        radio->GetControl()->Bind(wxEVT_RADIOBUTTON, [this, index](wxCommandEvent& event) {
            DisplayGroups()[index].setChoice(event.GetId());
            prv_RefreshViews();
        });
        m_choices[index].push_back(radio);
        place(radio);
    }
    section.Add(column, 0, wxEXPAND);
}

void ToolDOPanel::UpdateToolDisplay()
{
    {
        // The inner block ends the freeze before Refresh and Update, so that they can paint.
        wxWindowUpdateLocker freeze(this);
        for (size_t index = 0; index < DisplayGroups().size(); ++index) {
            const DisplayGroup& group = DisplayGroups()[index];
            for (size_t i = 0; i < group.switches.size(); ++i)
                m_switches[index][i]->SetValue(group.switches[i].get());
            if (group.choices.empty())
                continue;
            // A stored code of none of the buttons leaves the group without a choice.
            const int chosen = group.getChoice();
            // All buttons are cleared first; otherwise the earlier one would stay chosen when the
            // stored code matches none.
            for (mySkinRadioButton* radio : m_choices[index])
                radio->GetControl()->SetValue(false);
            for (size_t i = 0; i < group.choices.size(); ++i)
                if (group.choices[i].code == chosen)
                    m_choices[index][i]->SetValue(true);
        }
    }
    Refresh(false);
    Update();
}

void ToolDOPanel::prv_RefreshViews()
{
    UpdateToolDisplay();
    // Without a frame the setting is still written and the panel still updated; just the views and
    // the toggle bar are skipped.
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame()) {
        frame->RefreshDisplay();
        frame->UpdateToggleToolbar();
    }
}

ToolPanel* ToolDisplayOptions::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolDOPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}
