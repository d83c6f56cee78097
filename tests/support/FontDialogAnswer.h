#pragma once
// Answers every font dialog shown while it lives with a fixed button (and, on OK, a chosen font), as a user would,
// and records how often one was shown and the font it opened with.

#include <wx/fontdlg.h>
#include <wx/modalhook.h>

namespace qvt::test {

class FontDialogAnswer : public wxModalDialogHook {
public:
    FontDialogAnswer(int button, const wxFont& chosen) : m_button(button), m_chosen(chosen) { Register(); }
    ~FontDialogAnswer() override { Unregister(); }

    int shown = 0;
    wxFont initial;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* fonts = dynamic_cast<wxFontDialog*>(dialog);
        if (!fonts)
            return wxID_NONE;
        ++shown;
        initial = fonts->GetFontData().GetInitialFont();
        if (m_button == wxID_OK)
            fonts->GetFontData().SetChosenFont(m_chosen);
        return m_button;
    }
    void Exit(wxDialog*) override {}

private:
    int m_button;
    wxFont m_chosen;
};

}  // namespace qvt::test
