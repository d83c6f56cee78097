/*
 * Handles the presses of all buttons made through AddFormButton in one place, offering each to the
 * derived panel before the shared edits of the tool. A derived constructor adds its controls first
 * and calls FinishBuilding last.
 */
#include "formtools/FormToolPanel.h"

#include "formtools/ToolForm.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"

#include <wx/ctrlsub.h>
#include <wx/intl.h>

FormToolPanel::FormToolPanel(wxWindow* parent, ToolForm& tool) : ToolPanel(parent, false, true), m_formTool(tool)
{
    SetTool(&tool);
}

void FormToolPanel::FinishBuilding()
{
    LayoutSections();
    Layout();
    // Called from the derived constructor's body, this reaches the derived override; from the base
    // constructor it could not.
    UpdateToolDisplay();
}

myPropertiesButton* FormToolPanel::GetButton(int id) const
{
    return qvt::tools::ControlById(m_buttons, id);
}

myPropertiesButton* FormToolPanel::AddFormButton(qvt::tools::PanelRows& rows, int id, const wxString& label)
{
    myPropertiesButton* button = rows.Button(id, label);
    m_buttons[id] = button;
    Bind(wxEVT_BUTTON, &FormToolPanel::OnButton, this, id);
    return button;
}

void FormToolPanel::AddSlideOrder(qvt::tools::PanelRows& rows)
{
    m_slider = rows.Slider(_("Slide Order:"), kSlideOrder, 0, 100);
    Bind(wxEVT_SLIDER, &FormToolPanel::OnSlideOrder, this, kSlideOrder);
}

void FormToolPanel::ResetSlideOrder()
{
    // Needs the slider, so AddSlideOrder must have run before a reset can be taken.
    if (const std::optional<int> dots = m_formTool.TakeSlideOrderReset()) {
        m_slider->SetMax(*dots);
        m_slider->SetValue(0);
    }
}

void FormToolPanel::ShowNumbers(wxItemContainer& list, int count)
{
    // An unchanged count leaves the list alone, and with it the user's selection, which Clear
    // would drop.
    if (static_cast<int>(list.GetCount()) == count)
        return;
    list.Clear();
    for (int i = 1; i <= count; ++i)
        list.Append(wxString::Format("%d", i));
}

void FormToolPanel::EnableSections(bool enable)
{
    EnableSection(0, enable);
    EnableSection(1, enable);
    EnableSection(2, enable);
    // Null when the panel added no such button.
    if (myPropertiesButton* create = GetButton(kCreateNewForm))
        create->Enable(true);
    Refresh(false);
}

void FormToolPanel::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    // A true result skips the switch, so a panel can replace a shared edit under the same id.
    if (!PressOwnButton(id)) {
        switch (id) {
        case kCreateNewForm: m_formTool.StartNewForm(); break;
        case kDeleteForm: m_formTool.DeleteForm(); break;
        case kFlipHorizontal: m_formTool.Flip(0); break;
        case kFlipVertical: m_formTool.Flip(1); break;
        case kReverseAll: m_formTool.ReverseAll(); break;
        case kReverseLastSelection: m_formTool.ReverseLastSelection(); break;
        case kExpandToFit: m_formTool.ExpandToFit(); break;
        default: break;
        }
    }
    // Runs after both own and shared presses, even for an id that no case handles.
    UpdateToolDisplay();
}

void FormToolPanel::OnSlideOrder(wxCommandEvent&)
{
    m_formTool.SlideOrder(m_slider->GetValue());
}
