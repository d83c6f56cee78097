#pragma once
// The performer list as the set list sees it: the set list calls these right after it changed the moment or its
// own structure. Installed when the performer list is created, removed when it is destroyed.

#include "sets/DrillSetListSingleton.h"

class PerformerListSingleton;

class PerformerListLink : public DrillSetListSingleton::PerformerLink {
public:
    explicit PerformerListLink(PerformerListSingleton& list) : m_list(list) {}

    bool IsPlaying() const override;
    std::shared_ptr<GroupableObject> FindPerformer(const std::string& name) const override;
    bool IsSelected(const std::string& name) const override;
    float GetPropHeightAt(const VECTOR3& point) const override;
    void SetCurrentSetAndCount(int set, int count) override;
    void UpdatePositions() override;
    void MoveToMoment(int set, int count) override;
    void UpdateSelectionWidgets(bool extents, bool handles) override;
    void AddSet(int counts, int set) override;
    void SetCountsForSet(int set, int counts) override;
    void ConvertSetToSubset(int set, int previousSetLastSubset) override;
    void ConvertSubsetToSet(int set, int subset, int firstCountOfSubset) override;
    bool IsHaltForAll(int set, int subset) override;
    void DeleteCallyModel(const std::string& name) override;

private:
    PerformerListSingleton& m_list;
};
