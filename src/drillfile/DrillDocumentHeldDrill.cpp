// The open drill set aside while a JSON load replaces it, and handed back when the load is cancelled.

#include "drillfile/HeldDrill.h"

#include "field/Gui.h"
#include "foundation/FilePathGuard.h"
#include "timing/TimeAxis.h"

#include <wx/app.h>
#include <wx/log.h>

#include <sstream>

// Undo stack, performers and sets change hands by swapping, while the field and timeline travel as
// archive text and the document's own state as copies. A hold ends either in PutBackDrill, which
// swaps the same three stores back, or in DropLater, which keeps the old drill until its deletion
// no longer delays the open. The destructor deletes what is still held with the set list's
// performer link detached, because that link belongs to the live model by then, and restores it
// afterwards.
DrillDocument::HeldDrill::~HeldDrill()
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    DrillSetListSingleton::PerformerLink* link = list->GetPerformerLink();
    list->SetPerformerLink(nullptr);
    undo.ClearAll();
    sets.sets.clear();
    performers.groups.Clear(false);
    performers.performers.clear();
    list->SetPerformerLink(link);
}

std::unique_ptr<DrillDocument::HeldDrill> DrillDocument::HoldDrill()
{
    auto held = std::make_unique<HeldDrill>();
    // A failure here does not stop the load: the text stays empty, which PutBackDrill takes as
    // nothing to restore.
    try {
        std::ostringstream text;
        WriteFieldAndTimeline(text);
        if (text)
            held->fieldAndTimeline = text.str();
    } catch (const std::exception& e) {
        wxLogWarning("DrillFrame::LoadDrlxRapid - the open drill's field cannot be kept for a cancel: %s", e.what());
    }
    if (const ProductionSegment* segment = GetCurrentSegment())
        held->drillFile = segment->GetFilePath();
    held->production = m_production;
    held->currentIndex = m_production.GetCurrentIndex();
    held->productionPath = m_production.GetProductionPath();
    held->hasFile = m_hasFile;
    held->currentDrillPath = m_currentDrillPath;
    held->title = m_title;

    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    // Read before the swap below, which leaves the set list empty.
    held->currentSet = list->GetCurrentSet();
    held->currentCount = list->GetCurrentCount();
    // Selections point into the drill and are not part of it.
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    performers->ClearSelection();
    list->ClearFormSelection();
    UndoSingleton::GetInstance()->Swap(held->undo);
    performers->SwapDrillContent(held->performers);
    list->SwapDrillContent(held->sets);
    return held;
}

void DrillDocument::PutBackDrill(HeldDrill& held)
{
    // Clears whatever the cancelled load had already built, so the swaps leave only emptied stores
    // in held.
    ResetDrillState();
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    UndoSingleton::GetInstance()->Swap(held.undo);
    PerformerListSingleton::GetInstance()->SwapDrillContent(held.performers);
    list->SwapDrillContent(held.sets);
    if (!held.fieldAndTimeline.empty()) {
        try {
            std::istringstream in(held.fieldAndTimeline);
            // The paths in the text are resolved against the held drill's file, not the one whose
            // load was cancelled.
            qvt::FilePathGuard::Scope scope(held.drillFile);
            ReadFieldAndTimeline(in);
        } catch (const std::exception& e) {
            wxLogError("DrillFrame::LoadDrlxRapid - the open drill's field could not be put back: %s", e.what());
        }
    }
    m_production = held.production;
    m_production.SetCurrentIndex(held.currentIndex);
    m_production.SetProductionPath(held.productionPath);
    m_hasFile = held.hasFile;
    m_currentDrillPath = held.currentDrillPath;
    SetTitle(held.title);
    Gui::GetInstance()->CreateGrid();
    Gui::GetInstance()->CreateField();
    // Needs the sets swapped back first.
    list->SetCurrentSetAndCount(held.currentSet, held.currentCount);
    GetTimeAxis()->CalculateSetAndCount();
    RefreshDisplay();
}

void DrillDocument::DropLater(std::unique_ptr<HeldDrill> replaced)
{
    m_replaced = std::move(replaced);
    // The callback captures nothing and looks the document up again, since it may be gone by the
    // next turn. Without an application object, the drill waits for the next JSON open.
    if (m_replaced && wxTheApp)
        wxTheApp->CallAfter([] {
            if (HasInstance())
                GetInstance()->DropReplacedDrill();
        });
}

void DrillDocument::DropReplacedDrill()
{
    m_replaced.reset();
}
