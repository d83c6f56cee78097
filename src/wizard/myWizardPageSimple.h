#pragma once
// The base of every page of the new-drill wizard: the stretched wizard background, the instructions text and the
// skinned "< Back", "Next >" and "Cancel" buttons, whose presses go up to the wizard (Wizard.h), which turns them
// into the toolkit's own navigation. The toolkit's own buttons stay hidden.

#include "platform/SkinWindow.h"

#include <wx/font.h>
#include <wx/wizard.h>

class myPropertiesButtonHalf;
class myStaticText;
class NewDrillWizardSelections;
class Wizard;
class wxSizer;

class myWizardPageSimple : public wxWizardPageSimple, public qvt::platform::SkinBackground {
public:
    static constexpr int kNextId = 5120;
    static constexpr int kBackId = 5121;
    static constexpr int kCancelId = 5124;

    myWizardPageSimple(wxWizard* parent, bool withInstructions);
    ~myWizardPageSimple() override;

    // Adds the bar of the instructions and the three buttons at the bottom of the page's sizer.
    void AddButtonBar(wxSizer* sizer);
    virtual void PaintBackground(wxDC& dc);
    // The skinned labels and buttons show the page's background through their clear parts.
    void PaintSkinBackground(wxDC& dc) override { PaintBackground(dc); }

    myPropertiesButtonHalf* GetBackButton() const { return m_backButton; }
    myPropertiesButtonHalf* GetNextButton() const { return m_nextButton; }
    myPropertiesButtonHalf* GetCancelButton() const { return m_cancelButton; }

protected:
    // The wizard that holds the page, and its selections.
    Wizard& GetWizard() const;
    NewDrillWizardSelections& GetSelections() const;
    // The instructions, one translated line each.
    void SetInstructions(std::initializer_list<const char*> lines);
    // A label of the page: bold Swiss text of that pixel height (0: the page's font), centred or right-aligned.
    myStaticText* MakeLabel(const wxString& text, int width, int pixels, long align, bool underlined = false,
                            bool italic = false);
    // The page's title at the top: 24 pixels, bold italic, centred.
    myStaticText* MakeTitle(const wxString& text);
    // A modal box of the wizard's pages: caption "Message", OK, the information icon.
    void ShowMessage(const wxString& text);

    myPropertiesButtonHalf* m_backButton = nullptr;
    myPropertiesButtonHalf* m_nextButton = nullptr;
    myPropertiesButtonHalf* m_cancelButton = nullptr;
    myStaticText* m_instructions = nullptr;
    wxFont m_pageFont;

private:
    void OnPaint(wxPaintEvent& event);
};
