#pragma once
// Real performers for the form tests: a roster that the dots find their performers in, each performer with a
// number of sets, and line forms made the way the line tool and the bull pen make them.

#include "forms/FormLine.h"
#include "forms/FormsTestSupport.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"
#include "support/PerformerLookupFake.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qvt::test {

class PerformerRosterForForms {
public:
    PerformerRosterForForms()
        : m_lookup(std::make_unique<ScopedPerformerLookup>([this](const std::string& name) -> std::shared_ptr<GroupableObject> {
              auto it = byName.find(name);
              return it == byName.end() ? nullptr : it->second;
          }))
    {
    }
    ~PerformerRosterForForms()
    {
        m_lookup.reset();
        DrillSetListSingleton::DestroyInstance();
    }
    PerformerRosterForForms(const PerformerRosterForForms&) = delete;
    PerformerRosterForForms& operator=(const PerformerRosterForForms&) = delete;

    std::shared_ptr<Performer> Add(const std::string& name, int sets = 2)
    {
        auto performer = std::make_shared<Performer>();
        performer->SetName(name);
        for (int i = 0; i < sets; ++i)
            performer->AppendSetData(std::make_unique<PerformerSetData>(performer.get()));
        byName[name] = performer;
        return performer;
    }
    void Remove(const std::string& name) { byName.erase(name); }
    // A group of the named performers in that order; the group does not record itself in them.
    std::unique_ptr<PerformerGroup> Group(const std::vector<std::string>& names)
    {
        auto group = std::make_unique<PerformerGroup>("GROUP", false, false);
        for (const std::string& name : names)
            group->AddMember(byName.at(name));
        return group;
    }

    std::map<std::string, std::shared_ptr<Performer>> byName;

private:
    std::unique_ptr<ScopedPerformerLookup> m_lookup;
};

// A line from a to b with n free dots, named for set 1, subset 0.
inline std::shared_ptr<FormLine> MakeLine(VECTOR2 a, VECTOR2 b, int n, const std::string& name = "Form 1 Set 1 Subset 0")
{
    auto line = std::make_shared<FormLine>();
    line->SetName(name);
    line->SetPoint(a, 0);
    line->SetPoint(b, 1);
    line->SetComplete(true);
    line->SetNumberOfDots(n);
    return line;
}

// Puts the named performers on the dots in order ("" leaves a dot free).
inline void Occupy(Form& form, const std::vector<std::string>& names)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty())
            form.GetDot(static_cast<int>(i))->SetPerformer(names[i]);
}

} // namespace qvt::test
