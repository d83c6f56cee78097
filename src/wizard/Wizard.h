#pragma once
// The new-drill wizard: a modal dialog of six chained pages (welcome, show information, productions, ensemble,
// wardrobe, canvas) over one selections record (NewDrillWizardSelections.h). "Next >" on the canvas page finishes
// it and the record builds the new drill, once; "Cancel", or opening a file from the welcome page, discards it.
//
// The dialog has no caption: its pages paint the whole client area. The toolkit's own buttons, its separator line
// and their spacing are taken out of its layout; the pages' skinned buttons send their ids up here, and the
// dialog passes them on to the toolkit as presses of its hidden Next, Back and Cancel buttons.

#include <wx/wizard.h>

#include <memory>

class NewDrillWizardSelections;
class ToolHost;

class Wizard : public wxWizard {
public:
    static constexpr int kMinWidth = 489;
    static constexpr int kMinHeight = 359;

    Wizard(wxWindow* parent, ToolHost& host);
    ~Wizard() override;

    // Runs a wizard over the host's window and deletes it; true when it finished and built the drill.
    static bool Run(ToolHost& host);

    void CreateSelections();
    NewDrillWizardSelections* GetSelections() const { return m_selections.get(); }
    ToolHost& GetHost() const { return m_host; }
    wxWizardPage* GetFirstPage() const { return m_firstPage; }
    // The pages in chain order.
    const std::vector<wxWizardPageSimple*>& GetPages() const { return m_pages; }

    bool RunWizard(wxWizardPage* firstPage) override;

private:
    void prv_ReworkLayout();
    void CreatePages();
    void OnWizardFinished(wxWizardEvent& event);
    void OnButtonBackNext(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    // Hands the press of the toolkit's hidden button of that id to the toolkit.
    void prv_PressToolkitButton(int id);

    ToolHost& m_host;
    std::unique_ptr<NewDrillWizardSelections> m_selections;
    wxWizardPage* m_firstPage = nullptr;
    std::vector<wxWizardPageSimple*> m_pages;
};
