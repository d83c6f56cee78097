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
    Keep(prop);
}

void UANewProp::Keep(const PropBase& prop)
{
    m_multi.reset();
    m_prop.reset();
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
        // The performer comes back as it leaves: its prop and its label as they are now.
        if (const PerformerListSingleton::PerformerPtr leaving = list->FindPerformer(m_number)) {
            if (const PropBase* prop = leaving->GetProp())
                Keep(*prop);
            m_tag = leaving->GetTag();
        }
        if (CurrentPropPerformer() && CurrentPropPerformer()(m_number))
            list->RemoveFromSelection(m_number);
        list->DeletePerformer(m_number);
    } else {
        // Under its own number, which the steps after this one name it by.
        const std::string own = m_number;
        PerformerListSingleton::PerformerPtr performer = list->AddPerformerAs(m_number, 0.0f, 0.0f, "James");
        if (!performer)
            performer = list->AddPerformer(0.0f, 0.0f, "James");
        if (performer) {
            if (m_multi)
                performer->SetProp(std::make_unique<PropMulti>(*m_multi));
            else if (m_prop)
                performer->SetProp(std::make_unique<Prop>(*m_prop));
            // A label that only repeated the number is the performer's number as it comes back.
            if (!m_tag.empty() && m_tag != own)
                performer->SetTag(m_tag);
            m_number = performer->GetName();
        }
    }
    m_removeNext = !m_removeNext;
    qvt::GetProgramServices().RefreshDisplay();
}
