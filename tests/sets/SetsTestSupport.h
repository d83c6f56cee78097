#pragma once
// Small stand-ins for the tests of sets and groups: a performer-like groupable object that keeps its group
// names and a position, a lookup that the performer groups use to find performers by name, and a form type.

#include "forms/Form.h"
#include "foundation/Vector.h"
#include "groups/PerformerGroup.h"
#include "sets/GroupableObject.h"
#include "support/PerformerLookupFake.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qvt::test {

// Keeps the names of its groups like a performer does.
class FakePerformer : public GroupableObject {
public:
    explicit FakePerformer(const std::string& name, VECTOR3 position = VECTOR3())
        : GroupableObject(name), position(position)
    {
    }
    void AddGroupName(std::string group) override
    {
        if (std::find(groupNames.begin(), groupNames.end(), group) == groupNames.end())
            groupNames.push_back(group);
    }
    void RemoveGroupName(std::string group) override
    {
        groupNames.erase(std::remove(groupNames.begin(), groupNames.end(), group), groupNames.end());
    }
    VECTOR3 GetCurrentPosition() const { return position; }

    std::vector<std::string> groupNames;
    VECTOR3 position;
};

// The performer list's lookup by name, for as long as the object lives; holds the performers weakly.
class PerformerRoster {
public:
    PerformerRoster()
        : m_lookup([this](const std::string& name) -> std::shared_ptr<GroupableObject> {
              auto it = m_byName.find(name);
              return it == m_byName.end() ? nullptr : it->second.lock();
          })
    {
    }
    PerformerRoster(const PerformerRoster&) = delete;
    PerformerRoster& operator=(const PerformerRoster&) = delete;

    std::shared_ptr<FakePerformer> Add(const std::string& name)
    {
        auto performer = std::make_shared<FakePerformer>(name);
        m_byName[name] = performer;
        return performer;
    }

private:
    std::map<std::string, std::weak_ptr<FakePerformer>> m_byName;
    ScopedPerformerLookup m_lookup;
};

// A form type for the tests, registered under a code of its own while a TestFormType lives. Its object is its
// name and a number; Clone copies both and the performers.
class TestForm : public Form {
public:
    static constexpr int kType = FORM_TYPE_LINE;

    TestForm() : Form(kType) {}
    std::shared_ptr<Form> Clone() const override
    {
        auto copy = std::make_shared<TestForm>();
        copy->SetName(GetName());
        copy->shape = shape;
        copy->performers = performers;
        copy->m_state = m_state;
        return copy;
    }
    void RemoveAllPerformers(bool) override { performers.clear(); }
    void RemovePerformerByName(const std::string& name) override
    {
        performers.erase(std::remove(performers.begin(), performers.end(), name), performers.end());
    }
    int GetNumberOfPerformers() const override { return static_cast<int>(performers.size()); }
    void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int) const override
    {
        const int type = kType;
        ar << type;
        ar << GetName();
        ar << shape;
    }
    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override
    {
        Form::EmitJsonRapid(value, allocator);
        value.AddMember("type", "line", allocator);
        value.AddMember("shape", shape, allocator);
    }
    void ImportJsonRapid(const rapidjson::Value& value) override
    {
        Form::ImportJsonRapid(value);
        if (value.HasMember("shape") && value["shape"].IsInt())
            shape = value["shape"].GetInt();
        if (value.HasMember("throw"))
            throw std::runtime_error("damaged form");
    }
    void SetState(int state) { m_state = state; }

    int shape = 0;
    std::vector<std::string> performers;
};

class TestFormType {
public:
    TestFormType()
    {
        Form::TypeEntry entry;
        entry.code = TestForm::kType;
        entry.logName = "Line";
        entry.jsonType = "line";
        entry.create = [] { return std::make_shared<TestForm>(); };
        entry.loadObject = [](qvt::TextIArchive& ar, Form& form, unsigned int) {
            auto& test = static_cast<TestForm&>(form);
            std::string name;
            ar >> name;
            test.SetName(name);
            ar >> test.shape;
        };
        Form::RegisterType(entry);
    }
    ~TestFormType() { Form::UnregisterType(TestForm::kType); }
};

inline std::shared_ptr<TestForm> MakeTestForm(const std::string& name, int shape = 0)
{
    auto form = std::make_shared<TestForm>();
    form->SetName(name);
    form->shape = shape;
    return form;
}

} // namespace qvt::test
