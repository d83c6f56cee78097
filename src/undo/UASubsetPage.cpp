/*
 * Exchanges one subset's zoom, origin and print arrows with a stored page. CopyOf reads the live
 * page both at construction and before each swap, so the next call can put back what this one
 * replaced.
 */
#include "undo/UASubsetPage.h"

#include "foundation/Bezier.h"
#include "foundation/ProgramServices.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

UASubsetPage::Page UASubsetPage::CopyOf(const Subset& subset)
{
    Page page;
    page.scale = subset.GetPrintUserScale();
    page.origin = subset.GetPrintOrigin();
    for (const std::shared_ptr<Bezier>& arrow : subset.GetPrintArrows()) {
        if (!arrow)
            continue;
        // A new curve for each arrow; sharing the pointer would let later edits of the live arrow
        // alter the stored page.
        auto copy = std::make_shared<Bezier>();
        *copy = *arrow;
        page.arrows.push_back(std::move(copy));
    }
    return page;
}

UASubsetPage::UASubsetPage(const Subset& subset, int set, int subsetIndex)
    : m_page(CopyOf(subset)), m_set(set), m_subsetIndex(subsetIndex)
{
}

UASubsetPage::~UASubsetPage() = default;

void UASubsetPage::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (!sets->IsValidSubset(m_set, m_subsetIndex))
        return;
    Subset* live = sets->GetSubset(m_set, m_subsetIndex);
    // Taken before the setters below overwrite the live values.
    Page kept = CopyOf(*live);
    live->SetPrintUserScale(m_page.scale.first, m_page.scale.second);
    live->SetPrintOrigin(m_page.origin);
    live->GetPrintArrows() = std::move(m_page.arrows);
    m_page = std::move(kept);
    qvt::GetProgramServices().RelayoutDrillPage();
}
