/*
 * Reorders the performer list's selection, which is fetched afresh on each call. Apply hands most
 * operations to the group itself, while the sort by form builds a second group and selects that in
 * place of the first. Slide turns the order by differences, so it depends on the value left by its
 * previous call.
 */
#include "performertools/SelectionOrder.h"

#include "forms/Form.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

namespace qvt::performertools {

namespace {

PerformerGroup* Selection()
{
    return PerformerListSingleton::GetInstance()->GetSelection(false);
}

}  // namespace

bool SelectionOrder::Apply(Operation operation, int row)
{
    PerformerGroup* selection = Selection();
    if (!selection)
        return false;
    switch (operation) {
    case Operation::MoveUp: selection->MoveUp(row); break;
    case Operation::MoveDown: selection->MoveDown(row); break;
    case Operation::Remove:
        // The default row of -1 fails this test, so a Remove without a row takes nobody out.
        if (row >= 0 && row < selection->GetNumberOfMembers())
            selection->RemoveMemberAt(row);
        break;
    case Operation::SortByForm: SortByForm(); break;
    case Operation::SortHorizontal: selection->SortHorizontal(); break;
    case Operation::SortVertical: selection->SortVertical(); break;
    case Operation::Reverse: selection->Reverse(); break;
    case Operation::ABStraight: selection->OrderABStraight(); break;
    case Operation::ABLoop: selection->OrderABLoop(); break;
    }
    return true;
}

void SelectionOrder::SortByForm()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    PerformerGroup* selection = list->GetSelection(false);
    PerformerGroup ordered("NEW_SELECTION");
    int subsetIndex = 0;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int set = sets->GetCurrentSet(&subsetIndex);
    if (const Subset* subset = set >= 1 ? sets->GetSubset(set, subsetIndex) : nullptr) {
        for (const std::shared_ptr<Form>& form : subset->GetForms()) {
            if (!form)
                continue;
            const std::unique_ptr<PerformerGroup> onDots = form->CreatePerformerGroup();
            for (int i = 0; onDots && i < onDots->GetNumberOfMembers(); ++i) {
                const std::shared_ptr<GroupableObject> performer = onDots->GetMemberAt(i);
                if (!performer)
                    continue;
                const std::string name = performer->GetName();
                // Taking the member out of the selection keeps a performer found on two forms from
                // being added twice, and leaves the rest for the end: with a b c d selected and c,
                // a on the dots, ordered gets c a, then b and d.
                if (const std::shared_ptr<GroupableObject> member = selection->GetMemberByName(name)) {
                    ordered.AddMember(member);
                    selection->RemoveMember(name);
                }
            }
        }
    }
    ordered.AddMembersOf(*selection);
    // The selection is still the group it was chosen as.
    const std::string groupName = list->GetGroupName();
    list->SelectGroup(&ordered, true);
    list->SetGroupName(groupName);
}

bool SelectionOrder::Slide(int value)
{
    PerformerGroup* selection = Selection();
    if (!selection)
        return false;
    const int count = selection->GetNumberOfMembers();
    if (value != m_lastSlide && count > 0) {
        // The remainder of a negative number is negative in C++, hence the added count: from 3 to
        // 1 with 5 members gives -2, then 3. The test for count above 0 prevents a division by
        // zero.
        const int shift = ((value - m_lastSlide) % count + count) % count;
        selection->Rotate(shift);
    }
    // Stored even when the selection is empty, so the next turn is measured from where the slider
    // stands.
    m_lastSlide = value;
    return true;
}

}  // namespace qvt::performertools
