#include "setdata/PerformerSetData.h"

#include "performers/MotionControl.h"

#include <wx/log.h>

namespace {

PerformerSetData* g_setDataBeingLoaded = nullptr;

} // namespace

PerformerSetData::PerformerSetData(Performer* owner_)
    : subsetList(1), owner(owner_), motionControl(std::make_unique<MotionControl>())
{
}

PerformerSetData::~PerformerSetData()
{
    motionControl.reset();
    subsetList.clear();
    if (g_setDataBeingLoaded == this)
        g_setDataBeingLoaded = nullptr;
}

PerformerSubsetData* PerformerSetData::GetSubsetData(int subset, bool nearest)
{
    if (subsetList.empty()) {
        wxLogError("PerformerSetData::GetSubsetData(set=%i) set data is empty", subset);
        return &InsertSubset(0);
    }
    for (auto it = subsetList.rbegin(); it != subsetList.rend(); ++it) {
        if (it->GetId() == subset)
            return &*it;
        if (it->GetId() < subset) {
            if (nearest)
                return &*it;
            return nullptr;
        }
    }
    if (!nearest)
        return nullptr;
    wxLogError("PerformerSetData::GetSubsetData(set=%i) should never get here", subset);
    return &subsetList.front();
}

PerformerSubsetData& PerformerSetData::InsertSubset(int subset)
{
    PerformerSubsetData record;
    if (subsetList.empty()) {
        record.SetId(subset);
        subsetList.push_back(record);
        return subsetList.back();
    }
    const PerformerSubsetData* before = GetSubsetData(subset, true);
    record.SetLabel(before->GetLabelDirection(), before->GetLabelLength());
    record.SetId(subset);
    if (subsetList.back().GetId() < subset) {
        subsetList.push_back(record);
        return subsetList.back();
    }
    for (auto it = subsetList.begin(); it != subsetList.end(); ++it) {
        if (it->GetId() == subset)
            return *it;
        if (it->GetId() > subset)
            return *subsetList.insert(it, record);
    }
    subsetList.push_back(record);
    return subsetList.back();
}

PerformerSetData* PerformerSetData::GetSetDataBeingLoaded()
{
    return g_setDataBeingLoaded;
}

void PerformerSetData::SetSetDataBeingLoaded(PerformerSetData* setData)
{
    g_setDataBeingLoaded = setData;
}
