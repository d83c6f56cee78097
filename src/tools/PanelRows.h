#pragma once
// The rows every tool and editor panel is built of, in one look: a caption (a text on its row, wrapping where the
// panel is too narrow for it), a field (its caption above the control, with a lock box or a unit beside it), a
// caption with its value on one row, a labelled check box, a radio button, a centred button or a pair of half
// buttons, a slider, a choice. Each row goes below the last into a section of the panel (or a sizer of its own)
// with the same margins, so that a new panel is a line a field:
//
//     CreateSection0(_("Drum"));
//     qvt::tools::PanelRows rows(*this, 0);
//     m_size = rows.Spin(_("Size (inches):"), kSize, 8, 32, 14);
//     m_colour = rows.Choice(_("Shell Colour:"), kColour, colours);
//     rows.Button(kReset, _("Reset Drum"));
//
// The builder adds the controls and lays nothing out; the panel binds their events and ends its constructor with
// LayoutSections as before. Every choice it makes scrolls the panel under the wheel (ToolPanel::ScrollOnWheel).

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>
#include <map>
#include <utility>

class ToolPanel;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySkinRadioButton;
class mySkinSliderHorz;
class mySpinCtrl;
class mySpinCtrlFloat;
class myStaticText;
class wxChoice;
class wxSizer;
class wxWindow;

namespace qvt::tools {

// The control of that id among a panel's controls of one kind kept by id, or null.
template <class Control>
Control* ControlById(const std::map<int, Control*>& controls, int id)
{
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : found->second;
}

class PanelRows {
public:
    // Left of every row (its right ends at the content's edge), and above a row.
    static constexpr int kMargin = 8;
    static constexpr int kGap = 6;
    // The room a spin control and its text field take.
    static const wxSize kSpinSize;
    // A choice, a text field or a list across the panel.
    static constexpr int kFieldWidth = 132;

    // Rows below what section (0 to 3, created already) holds.
    PanelRows(ToolPanel& panel, int section);
    // Rows below what the sizer holds (a part of a section that the panel shows or hides as one).
    PanelRows(ToolPanel& panel, wxSizer& sizer);

    ToolPanel& GetPanel() const { return m_panel; }
    wxSizer& GetSizer() const { return m_sizer; }

    // A caption on its own row.
    myStaticText* Caption(const wxString& text);
    // A caption centred on its own row (a value shown, an instruction).
    myStaticText* CentredCaption(const wxString& text);
    // A caption and, right of it, its value, on one row; the value label is answered.
    myStaticText* Value(const wxString& caption, const wxString& value);

    // The control centred on its own row.
    template <class Control>
    Control* Centred(Control* control)
    {
        AddCentred(control);
        return control;
    }
    // The control at the left margin on its own row.
    template <class Control>
    Control* Indented(Control* control)
    {
        AddIndented(control);
        return control;
    }
    // Its caption above the control, with what stands beside it at its right (a lock box, a unit) or nothing.
    template <class Control>
    Control* Field(const wxString& caption, Control* control, wxWindow* beside = nullptr)
    {
        AddField(caption, control, beside);
        return control;
    }

    mySpinCtrl* Spin(const wxString& caption, int id, int least, int most, int value, wxWindow* beside = nullptr);
    mySpinCtrlFloat* SpinFloat(const wxString& caption, int id, float least, float most, float value,
                               wxWindow* beside = nullptr);
    // A choice of the items across the panel, under its caption (none for an empty caption).
    wxChoice* Choice(const wxString& caption, int id, const wxArrayString& items);
    wxChoice* Choice(const wxString& caption, int id, std::initializer_list<wxString> items);
    mySkinCheckBox* Check(int id, const wxString& label);
    // A radio button; one that starts a group clears no button of the group before it.
    mySkinRadioButton* Radio(int id, const wxString& label, bool startsGroup = false);
    myPropertiesButton* Button(int id, const wxString& label);
    // Two half-width buttons side by side, centred.
    std::pair<myPropertiesButtonHalf*, myPropertiesButtonHalf*> HalfButtons(int leftId, const wxString& left,
                                                                            int rightId, const wxString& right);
    // Its caption above a horizontal slider from 0 to most.
    mySkinSliderHorz* Slider(const wxString& caption, int id, int value, int most);
    // Room below the last row.
    void Gap(int pixels = kGap);

private:
    void AddCentred(wxWindow* control);
    void AddIndented(wxWindow* control);
    void AddField(const wxString& caption, wxWindow* control, wxWindow* beside);

    ToolPanel& m_panel;
    wxSizer& m_sizer;
};

}  // namespace qvt::tools
