// The open drill kept whole while a JSON load replaces it, so that a cancel after the reset can put it back.

#include "drillfile/DrillDocument.h"

#include "field/Gui.h"
#include "foundation/FilePathGuard.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/TimeAxis.h"

#include <wx/log.h>

#include <sstream>

// Holds the open drill in memory and rebuilds it on request. TakeSnapshot serializes the drill
// with WriteArchive and copies the production, paths and title beside it; RestoreSnapshot resets
// the state, reads the archive back and then lays those copies over it. If the archive could not
// be written or read, the restore ends in a new drill.
std::unique_ptr<DrillDocument::Snapshot> DrillDocument::TakeSnapshot() const
{
    auto snapshot = std::make_unique<Snapshot>();
    try {
        std::ostringstream text;
        WriteArchive(text);
        snapshot->archive = text.str();
        // Catches a stream that failed without throwing; RestoreSnapshot then does not try to read
        // the text.
        snapshot->valid = static_cast<bool>(text);
    } catch (const std::exception& e) {
        wxLogWarning("DrillFrame::LoadDrlxRapid - the open drill cannot be kept for a cancel: %s", e.what());
    }
    if (const ProductionSegment* segment = GetCurrentSegment())
        snapshot->drillFile = segment->GetFilePath();
    snapshot->production = m_production;
    snapshot->currentIndex = m_production.GetCurrentIndex();
    snapshot->productionPath = m_production.GetProductionPath();
    snapshot->hasFile = m_hasFile;
    snapshot->currentDrillPath = m_currentDrillPath;
    snapshot->title = m_title;
    return snapshot;
}

void DrillDocument::RestoreSnapshot(const Snapshot& snapshot)
{
    if (!snapshot.valid) {
        NewDrill();
        return;
    }
    ResetDrillState();
    try {
        std::istringstream in(snapshot.archive);
        qvt::FilePathGuard::Scope scope(snapshot.drillFile);
        ReadArchive(in);
    } catch (const std::exception& e) {
        wxLogError("DrillFrame::LoadDrlxRapid - the open drill could not be put back: %s", e.what());
        NewDrill();
        return;
    }
    // Assigned after ReadArchive so that the copied values have the last word over what reading
    // set.
    m_production = snapshot.production;
    m_production.SetCurrentIndex(snapshot.currentIndex);
    m_production.SetProductionPath(snapshot.productionPath);
    m_hasFile = snapshot.hasFile;
    m_currentDrillPath = snapshot.currentDrillPath;
    SetTitle(snapshot.title);
    Gui::GetInstance()->CreateGrid();
    Gui::GetInstance()->CreateField();
    // Restarts at set 1, count 0, as Load does, whatever position was current before.
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    GetTimeAxis()->CalculateSetAndCount();
    RefreshDisplay();
}
