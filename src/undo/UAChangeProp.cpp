#include "undo/UAChangeProp.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "foundation/ProgramServices.h"

namespace {

template <class P>
void Swap(P& live, P& stored)
{
    const P previous(live);
    live = stored;
    stored = previous;
}

} // namespace

UAChangeProp::UAChangeProp(const std::string& performerNumber, const PropBase& prop)
    : UndoAction("UAChangeProp"), m_number(performerNumber)
{
    if (prop.IsMulti())
        m_multi = std::make_unique<PropMulti>(static_cast<const PropMulti&>(prop));
    else
        m_prop = std::make_unique<Prop>(static_cast<const Prop&>(prop));
}

UAChangeProp::~UAChangeProp() = default;

void UAChangeProp::HandleUndo()
{
    const PerformerListSingleton::PerformerPtr performer =
        PerformerListSingleton::GetInstance()->FindPerformer(m_number);
    PropBase* live = performer ? performer->GetProp() : nullptr;
    if (!live)
        return;
    if (live->IsMulti() && m_multi)
        Swap(static_cast<PropMulti&>(*live), *m_multi);
    else if (!live->IsMulti() && m_prop)
        Swap(static_cast<Prop&>(*live), *m_prop);
    qvt::GetProgramServices().RefreshDisplay();
}
