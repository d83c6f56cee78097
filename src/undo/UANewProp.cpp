#include "undo/UANewProp.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "foundation/ProgramServices.h"

namespace {

std::function<bool(const std::string&)>& CurrentPropPerformer()
{
    static std::function<bool(const std::string&)> query;
    return query;
}

} // namespace

UANewProp::UANewProp(const PropBase& prop, const std::string& performerNumber)
    : m_number(performerNumber), m_kept(prop)
{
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
                m_kept.Keep(*prop);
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
            m_kept.CopyOnto(*performer);
            // A label that only repeated the number is the performer's number as it comes back.
            if (!m_tag.empty() && m_tag != own)
                performer->SetTag(m_tag);
            m_number = performer->GetName();
        }
    }
    m_removeNext = !m_removeNext;
    list->ShowSelectedCount();
    qvt::GetProgramServices().RefreshDisplay();
}
