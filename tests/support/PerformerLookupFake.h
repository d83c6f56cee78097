#pragma once
// Stands in for the performer list as the lower model reaches it through the set list's performer link: finds
// the performers a test hands in by number and is otherwise a drill without performers (nothing plays, nothing
// is selected, every subset is a halt). Installed in the set list for the lifetime of the object, in place of the
// link that was there.

#include "sets/DrillSetListSingleton.h"
#include "sets/GroupableObject.h"

#include <functional>
#include <memory>
#include <string>

namespace qvt::test {

class ScopedPerformerLookup : public DrillSetListSingleton::PerformerLink {
public:
    using Lookup = std::function<std::shared_ptr<GroupableObject>(const std::string& name)>;

    explicit ScopedPerformerLookup(Lookup lookup)
        : m_lookup(std::move(lookup)), m_previous(DrillSetListSingleton::GetInstance()->GetPerformerLink())
    {
        DrillSetListSingleton::GetInstance()->SetPerformerLink(this);
    }
    ~ScopedPerformerLookup() override
    {
        if (DrillSetListSingleton::HasInstance() && DrillSetListSingleton::GetInstance()->GetPerformerLink() == this)
            DrillSetListSingleton::GetInstance()->SetPerformerLink(m_previous);
    }
    ScopedPerformerLookup(const ScopedPerformerLookup&) = delete;
    ScopedPerformerLookup& operator=(const ScopedPerformerLookup&) = delete;

    std::shared_ptr<GroupableObject> FindPerformer(const std::string& name) const override { return m_lookup(name); }
    bool IsPlaying() const override { return false; }
    bool IsSelected(const std::string&) const override { return false; }
    float GetPropHeightAt(const VECTOR3&) const override { return 0.0f; }
    void SetCurrentSetAndCount(int, int) override {}
    void UpdatePositions() override {}
    void UpdateSelectionWidgets(bool, bool) override {}
    void AddSet(int, int) override {}
    void SetCountsForSet(int, int) override {}
    void ConvertSetToSubset(int, int) override {}
    void ConvertSubsetToSet(int, int, int) override {}
    bool IsHaltForAll(int, int) override { return true; }

private:
    Lookup m_lookup;
    DrillSetListSingleton::PerformerLink* m_previous;
};

}  // namespace qvt::test
