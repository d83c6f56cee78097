// The records of an ensemble file, split into musicians and guards and grouped by instrument.

#include "performers/PerformerMetadataList.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each section as "instrument: id id ...", musicians then guards.
std::vector<std::string> Sections(const PerformerMetadataList& list)
{
    std::vector<std::string> shown;
    // Both passes go over the same container type, so the list's own address is what tells
    // musicians from guards below. This works because each getter returns a reference to the same
    // container on every call.
    for (const auto* sections : {&list.GetMusicians(), &list.GetGuards()})
        for (const auto& [instrument, records] : *sections) {
            // An empty instrument leaves nothing between the space and the colon, so records
            // without one show as "musicians : 1 2".
            std::string line = (sections == &list.GetMusicians() ? "musicians " : "guards ") +
                               instrument.ToStdString() + ":";
            for (const PerformerMetadata& record : records)
                line += " " + record.id.ToStdString();
            shown.push_back(line);
        }
    return shown;
}

TEST(PerformerMetadataListTest, RecordsGoToTheirTypeAndInstrumentInFileOrder)
{
    // The expected sections are listed musicians first, then by instrument key, with ids in file
    // order. In the first case ids 1 and 3 share Trumpet although a guard stands between them,
    // which gives "musicians Trumpet: 1 3" and then "guards Flag: 2".
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        {"two trumpets and a flag",
         R"({"performers": [{"type": "musician", "id": "1", "instrument": "Trumpet"},
                           {"type": "guard", "id": "2", "instrument": "Flag"},
                           {"type": "musician", "id": "3", "instrument": "Trumpet"}]})",
         {"musicians Trumpet: 1 3", "guards Flag: 2"}},
        {"the type compared exactly",
         R"({"performers": [{"type": "Guard", "id": "1", "instrument": "Flag"}, {"type": "prop", "id": "2"},
                           {"id": "3"}, {"type": "guard", "id": "4", "instrument": "Flag"}]})",
         {"guards Flag: 4"}},
        {"no instrument: the empty section",
         R"({"performers": [{"type": "musician", "id": "1"}, {"type": "musician", "id": "2", "instrument": 7}]})",
         {"musicians : 1 2"}},
        {"keys in text order, upper case first",
         R"({"performers": [{"type": "musician", "id": "1", "instrument": "tuba"},
                           {"type": "musician", "id": "2", "instrument": "Trumpet"},
                           {"type": "musician", "id": "3", "instrument": "Baritone"}]})",
         {"musicians Baritone: 3", "musicians Trumpet: 2", "musicians tuba: 1"}},
        {"elements that are no objects are dropped",
         R"({"performers": [1, "musician", [{"type": "musician"}], null]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scope that installs it, so it outlives the installation. It records
        // the messages the reader raises, which are checked after the read.
        qvt::platform::ScriptedPrompt prompt;
        qvt::platform::ScopedPrompt installed(prompt);
        rapidjson::Document document;
        document.Parse(c.json);
        ASSERT_FALSE(document.HasParseError());
        // A fresh list for each case, since a read adds to what the list already holds.
        PerformerMetadataList list;
        // Records that are dropped do not make the read fail: even the last case, which keeps
        // nothing, returns true without a message.
        EXPECT_TRUE(list.ParseRapid(document));
        EXPECT_EQ(Sections(list), c.sections);
        EXPECT_TRUE(prompt.Questions().empty());
    }
}

TEST(PerformerMetadataListTest, AMissingOrMistypedArrayIsToldAndAddsNothing)
{
    // The key with an object for its value, the key absent, and two roots that are no objects.
    // RapidJSON asserts on a member lookup in a non-object, so the root's type has to be settled
    // before the key is looked up.
    for (const char* json : {R"({"performers": {"type": "musician"}})", R"({"people": []})", "[]", "3"}) {
        SCOPED_TRACE(json);
        qvt::platform::ScriptedPrompt prompt;
        qvt::platform::ScopedPrompt installed(prompt);
        rapidjson::Document document;
        document.Parse(json);
        PerformerMetadataList list;
        EXPECT_FALSE(list.ParseRapid(document));
        EXPECT_TRUE(list.GetMusicians().empty());
        EXPECT_TRUE(list.GetGuards().empty());
        // Fatal on a mismatch, because the lines after it index the first question.
        ASSERT_EQ(prompt.Questions().size(), 1u);
        EXPECT_EQ(prompt.Questions()[0].message, "Unable to parse file; 'performers' field must be an array.");
        EXPECT_EQ(prompt.Questions()[0].caption, "Message");
    }
}

TEST(PerformerMetadataListTest, SectionsAreFoundAmongMusiciansFirstAndASecondReadAppends)
{
    rapidjson::Document document;
    document.Parse(R"({"performers": [{"type": "guard", "id": "1", "instrument": "Bells", "name": "Ann",
                                      "tag": "G1", "chair": "2nd", "marker": "X3"},
                                     {"type": "musician", "id": "2", "instrument": "Bells"}]})");
    PerformerMetadataList list;
    ASSERT_TRUE(list.ParseRapid(document));
    // The same document again: each Bells section now holds its one record twice.
    ASSERT_TRUE(list.ParseRapid(document));
    const PerformerMetadataList::Section* bells = list.GetSection("Bells");
    ASSERT_TRUE(bells);
    ASSERT_EQ(bells->size(), 2u) << "the musicians' list, read twice";
    // Both types have a Bells section of two records, so the size alone cannot tell them apart; id
    // 2 belongs to the musician.
    EXPECT_EQ(bells->front().id, "2");
    const PerformerMetadata& guard = list.GetGuards().at("Bells").front();
    // Joined into one string so that a swapped or missing field shows in a single comparison. The
    // marker stays "X3" here, without a file ending.
    EXPECT_EQ(guard.name + "|" + guard.tag + "|" + guard.chair + "|" + guard.marker, "Ann|G1|2nd|X3");
    EXPECT_EQ(list.GetSection("Trumpet"), nullptr);
}

}  // namespace
