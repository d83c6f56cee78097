#include "wizard/Wizard.h"

#include "foundation/CommandIds.h"
#include "tools/ToolHost.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/WizardPages.h"
#include "wizard/myWizardPageSimple.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

Wizard::Wizard(wxWindow* parent, ToolHost& host) : m_host(host)
{
    // No style at all: no caption bar and no system menu; the pages paint the whole client area.
    Create(parent, wxID_ANY, _("New Drill Wizard"), wxBitmap(), wxDefaultPosition, 0);
    SetName(qvt::commands::kWizardWindowName);
    CreateSelections();
    prv_ReworkLayout();
    CreatePages();
    SetMinSize(wxSize(kMinWidth, kMinHeight));
    GetPageAreaSizer()->Add(m_firstPage);
    GetPageAreaSizer()->Fit(this);
    Layout();

    Bind(wxEVT_WIZARD_FINISHED, &Wizard::OnWizardFinished, this);
    Bind(wxEVT_BUTTON, &Wizard::OnButtonBackNext, this, myWizardPageSimple::kNextId);
    Bind(wxEVT_BUTTON, &Wizard::OnButtonBackNext, this, myWizardPageSimple::kBackId);
    Bind(wxEVT_BUTTON, &Wizard::OnButtonCancel, this, myWizardPageSimple::kCancelId);
}

Wizard::~Wizard() = default;

bool Wizard::Run(ToolHost& host)
{
    wxWeakRef<Wizard> wizard(new Wizard(host.GetDialogParent(), host));
    wizard->Layout();
    wizard->CentreOnParent();
    const bool finished = wizard->RunWizard(wizard->GetFirstPage());
    // The main frame may have gone with its children meanwhile (it closes a wizard that is open).
    if (wizard)
        wizard->Destroy();
    host.RefreshDisplay();
    return finished;
}

void Wizard::CreateSelections()
{
    if (!m_selections)
        m_selections = std::make_unique<NewDrillWizardSelections>();
}

void Wizard::prv_ReworkLayout()
{
    // The toolkit's column: the page row first, then spacing, a separator line, more spacing and the button row.
    // Only the page row keeps its place; the buttons stay (hidden), as the toolkit's navigation reads them.
    wxSizer* window = GetSizer();
    wxSizerItem* first = window ? window->GetItem(static_cast<size_t>(0)) : nullptr;
    if (!first)
        return;
    first->SetBorder(0);
    wxSizer* column = first->GetSizer();
    if (!column)
        return;
    for (size_t i = column->GetItemCount(); i-- > 1;) {
        wxSizerItem* item = column->GetItem(i);
        if (item->IsSizer()) {
            item->GetSizer()->ShowItems(false);
            item->Show(false);
            continue;
        }
        if (wxWindow* line = item->GetWindow())
            line->Hide();
        column->Remove(static_cast<int>(i));
    }
    column->SetMinSize(wxSize(kMinWidth, kMinHeight));
}

void Wizard::CreatePages()
{
    m_pages = qvt::wizard::CreatePages(*this);
    m_firstPage = m_pages.front();
    for (size_t i = 1; i < m_pages.size(); ++i)
        wxWizardPageSimple::Chain(m_pages[i - 1], m_pages[i]);
}

bool Wizard::RunWizard(wxWizardPage* firstPage)
{
    SetBorder(0);
    return wxWizard::RunWizard(firstPage);
}

void Wizard::OnWizardFinished(wxWizardEvent&)
{
    if (m_selections)
        m_selections->Apply(m_host.GetDocument(), this);
    m_host.RefreshDisplay();
}

void Wizard::prv_PressToolkitButton(int id)
{
    wxWindow* button = FindWindow(id);
    wxCommandEvent press(wxEVT_BUTTON, id);
    // The toolkit tells Next from Back by the button that sent the press.
    press.SetEventObject(button);
    GetEventHandler()->ProcessEvent(press);
}

void Wizard::OnButtonBackNext(wxCommandEvent& event)
{
    prv_PressToolkitButton(event.GetId() == myWizardPageSimple::kNextId ? wxID_FORWARD : wxID_BACKWARD);
}

void Wizard::OnButtonCancel(wxCommandEvent&)
{
    prv_PressToolkitButton(wxID_CANCEL);
    m_host.RefreshDisplay();
}
