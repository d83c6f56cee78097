#include "undo/UANewProp.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "foundation/ProgramServices.h"

namespace {

std::function<bool(const std::string&)>& CurrentPropPerformer()
{
    static std::function<bool(const std::string&)> query;
    return query;
}

} // namespace

UANewProp::UANewProp(const PropBase& prop, const std::string& performerNumber) : m_number(performerNumber)
{
    if (prop.IsMulti())
        m_multi = std::make_unique<PropMulti>(static_cast<const PropMulti&>(prop));
    else
        m_prop = std::make_unique<Prop>(static_cast<const Prop&>(prop));
}

UANewProp::~UANewProp() = default;

void UANewProp::SetCurrentPropPerformerQuery(std::function<bool(const std::string&)> query)
{
    CurrentPropPerformer() = std::move(query);
}

void UANewProp::HandleUndo()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    if (m_removeNext) {
        if (CurrentPropPerformer() && CurrentPropPerformer()(m_number))
            list->RemoveFromSelection(m_number);
        list->DeletePerformer(m_number);
    } else {
        const PerformerListSingleton::PerformerPtr performer = list->AddPerformer(0.0f, 0.0f, "James");
        if (performer) {
            if (m_multi)
                performer->SetProp(std::make_unique<PropMulti>(*m_multi));
            else if (m_prop)
                performer->SetProp(std::make_unique<Prop>(*m_prop));
            m_number = performer->GetName();
        }
    }
    m_removeNext = !m_removeNext;
    qvt::GetProgramServices().RefreshDisplay();
}
