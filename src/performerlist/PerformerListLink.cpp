/*
 * Passes the set list's calls straight on to the performer list, so that the set list needs to
 * know only the link's interface. The link keeps no state but a reference to the list, which must
 * therefore outlive it.
 */
#include "performerlist/PerformerListLink.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"

bool PerformerListLink::IsPlaying() const
{
    return m_list.IsPlaying();
}

std::shared_ptr<GroupableObject> PerformerListLink::FindPerformer(const std::string& name) const
{
    return m_list.FindPerformer(name);
}

bool PerformerListLink::IsSelected(const std::string& name) const
{
    return m_list.IsSelected(name);
}

float PerformerListLink::GetPropHeightAt(const VECTOR3& point) const
{
    return m_list.GetPropHeightAt(point);
}

void PerformerListLink::SetCurrentSetAndCount(int set, int count)
{
    m_list.SetCurrentSetAndCount(set, count);
}

void PerformerListLink::UpdatePositions()
{
    m_list.UpdatePositions();
}

void PerformerListLink::MoveToMoment(int set, int count)
{
    m_list.MoveToMoment(set, count);
}

void PerformerListLink::UpdateSelectionWidgets(bool extents, bool handles)
{
    m_list.UpdateSelectionWidgets(extents, handles);
}

// The count is dropped, as the list's AddSet takes only the set. The order here is counts, then
// set, the reverse of SetCountsForSet; both are ints, so the compiler won't notice a swap.
void PerformerListLink::AddSet(int /*counts*/, int set)
{
    m_list.AddSet(set);
}

void PerformerListLink::SetCountsForSet(int set, int counts)
{
    m_list.SetCountsForSet(set, counts);
}

void PerformerListLink::ConvertSetToSubset(int set, int previousSetLastSubset)
{
    m_list.ConvertSetToSubset(set, previousSetLastSubset);
}

void PerformerListLink::ConvertSubsetToSet(int set, int subset, int firstCountOfSubset)
{
    m_list.ConvertSubsetToSet(set, subset, firstCountOfSubset);
}

// The one call that goes on under another name: the list answers it as IsHaltSubset.
bool PerformerListLink::IsHaltForAll(int set, int subset)
{
    return m_list.IsHaltSubset(set, subset);
}

void PerformerListLink::DeleteCallyModel(const std::string& name)
{
    m_list.DeleteCallyModel(name);
}
