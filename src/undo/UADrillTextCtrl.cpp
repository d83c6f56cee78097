#include "undo/UADrillTextCtrl.h"

#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "sets/Subset.h"
#include "foundation/ProgramServices.h"

#include <wx/log.h>

namespace {

// A box with its text: the text of its live control when it has one, else its own. The copy keeps the reference
// to the control, so that a box added back gets its control back.
DrillTextCtrlObj WithText(const DrillTextCtrlObj& box)
{
    DrillTextCtrlObj copy(box);
    copy.SetContent(box.GetText());
    return copy;
}

// The same without the control: a stored state that the live control's typing cannot change.
DrillTextCtrlObj Detached(const DrillTextCtrlObj& box)
{
    DrillTextCtrlObj copy(false);
    copy.SetId(box.GetId());
    copy.CopyFrom(box, false);
    copy.SetContent(box.GetText());
    return copy;
}

} // namespace

UADrillTextCtrl::UADrillTextCtrl(const DrillTextCtrlObj& box, int set, int subset, bool existence, bool addNext)
    : m_box(existence ? WithText(box) : Detached(box)), m_set(set), m_subset(subset), m_existence(existence), m_addNext(addNext)
{
}

UADrillTextCtrl::UADrillTextCtrl(const DrillTextCtrlObj& box, const SetSubsetCount& position, bool existence,
                                 bool addNext)
    : UADrillTextCtrl(box, position.GetSet(), position.GetSubset(), existence, addNext)
{
}

void UADrillTextCtrl::HandleUndo()
{
    Subset* subset = DrillSetListSingleton::GetInstance()->GetSubset(m_set, m_subset);
    if (!subset)
        return;
    if (m_existence) {
        if (m_addNext) {
            subset->AddTextCtrl(m_box).UpdateTextCtrl();
        } else {
            if (DrillTextCtrlObj* live = subset->GetTextCtrl(m_box.GetId())) {
                m_box = WithText(*live);
                if (wxTextCtrl* control = live->GetTextCtrl())
                    control->Show(false);
            }
            subset->DeleteTextCtrl(m_box.GetId());
        }
        m_addNext = !m_addNext;
        qvt::GetProgramServices().RelayoutDrillPage();
        return;
    }
    DrillTextCtrlObj* live = subset->GetTextCtrl(m_box.GetId());
    if (!live) {
        wxLogError("UADrillTextCtrl::HandleUndo: TextCtrl doesn't exist at set=%i, subset=%i, name=%i", m_set,
                   m_subset, m_box.GetId());
        return;
    }
    const DrillTextCtrlObj previous = Detached(*live);
    live->CopyFrom(m_box, false);
    live->SetContent(m_box.GetContent());
    live->UpdateTextCtrl();
    m_box = previous;
    m_box.SetContent(previous.GetContent());
    wxLogStatus("UADrillTextCtrl::HandleUndo SetFocus()");
    qvt::GetProgramServices().RelayoutDrillPage();
}
