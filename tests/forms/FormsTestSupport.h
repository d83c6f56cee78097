/*
 * Gives forms performers to find by name, and sends forms through the text archive and through
 * JSON and back. FormRoster installs a lookup that reads the same map its Add fills, so a
 * performer can be found from the moment it is added until the roster goes. A test keeps the
 * roster alive while its forms look up names, puts a form through one of the round trips, and
 * compares the result with DotNames or ExpectSameDots.
 */
#pragma once
// Performers that forms can find by name, and the two file forms of a form, for the form tests.

#include "forms/Form.h"
#include "foundation/BoostArchive.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "support/PerformerLookupFake.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qvt::test {

constexpr const char* kFormName = "Form 1 Set 1 Subset 0";

class FormRoster {
public:
    FormRoster()
        : m_lookup([this](const std::string& name) -> std::shared_ptr<GroupableObject> {
              auto it = m_performers.find(name);
              // An unknown name gives null, so a test can leave a performer out to see how a form
              // copes.
              return it == m_performers.end() ? nullptr : it->second;
          })
    {
    }
    // The lookup's callback captures this, so a copy would still read the first roster's map.
    FormRoster(const FormRoster&) = delete;
    FormRoster& operator=(const FormRoster&) = delete;

    std::shared_ptr<Performer> Add(const std::string& name)
    {
        auto performer = std::make_shared<Performer>();
        performer->SetName(name);
        performer->AddSet(0);
        // Adding a name again replaces the earlier performer in the lookup.
        m_performers[name] = performer;
        return performer;
    }
    // A group of new performers named first, first + 1, ...
    std::unique_ptr<PerformerGroup> Group(int first, int count)
    {
        auto group = std::make_unique<PerformerGroup>("DROP");
        // Group(5, 3) adds "5", "6" and "7". They are in the roster too, so dots can find them by
        // name.
        for (int i = 0; i < count; ++i)
            group->AddMember(Add(std::to_string(first + i)));
        return group;
    }
    // The performer's record of its form in set 1, subset 0.
    std::string FormOf(const std::string& name)
    {
        std::string form;
        return m_performers.at(name)->GetFormName(form, 1, 0);
    }

private:
    std::map<std::string, std::shared_ptr<Performer>> m_performers;
    // Declared after the map so that it is destroyed first, while the map its callback reads still
    // exists.
    ScopedPerformerLookup m_lookup;
};

// The performer names on the dots, in dot order ("" for a free dot).
inline std::vector<std::string> DotNames(const Form& form)
{
    std::vector<std::string> names;
    for (int i = 0; i < form.GetDotCount(); ++i)
        names.push_back(form.GetDot(i)->GetStoredName());
    return names;
}

inline std::shared_ptr<Form> ArchiveRoundTrip(const Form& form)
{
    std::stringstream stream;
    {
        // The inner scope ends the output archive before the stream is read, since an archive may
        // complete its output in its destructor.
        qvt::TextOArchive ar(stream);
        form.SaveThisForm(ar, 0);
    }
    qvt::TextIArchive ar(stream);
    return Form::LoadThisForm(ar, 0);
}

inline std::string EmitJson(const Form& form)
{
    rapidjson::Document document;
    // A new document is null, and members can be added only to an object.
    document.SetObject();
    form.EmitJsonRapid(document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

inline std::shared_ptr<Form> JsonRoundTrip(const Form& form)
{
    rapidjson::Document document;
    // Parse copies the strings it keeps, so the temporary text may go once the statement ends.
    document.Parse(EmitJson(form).c_str());
    return Form::ImportThisFormRapid(document);
}

// Dots equal in performer names and positions.
inline void ExpectSameDots(const Form& a, const Form& b)
{
    // Stops here when the counts differ, because the loop would index past the shorter form's
    // dots. It leaves just this helper; the calling test goes on.
    ASSERT_EQ(a.GetDotCount(), b.GetDotCount());
    for (int i = 0; i < a.GetDotCount(); ++i) {
        EXPECT_EQ(a.GetDot(i)->GetStoredName(), b.GetDot(i)->GetStoredName()) << "dot " << i;
        const VECTOR3 p = a.GetDot(i)->GetPosition(), q = b.GetDot(i)->GetPosition();
        // The tolerance allows for rounding in text. z is not compared.
        EXPECT_NEAR(p.x, q.x, 1e-4) << "dot " << i;
        EXPECT_NEAR(p.y, q.y, 1e-4) << "dot " << i;
    }
}

} // namespace qvt::test
