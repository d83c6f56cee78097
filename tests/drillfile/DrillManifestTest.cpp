// The manifest of a JSON drill file and the names of its entries.

#include "drillfile/DrillManifest.h"

#include "setdata/ProductionInfo.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace {

using qvt::drillfile::IsSafeEntryName;
using qvt::drillfile::ProductionEntryName;

TEST(DrillManifestTest, EntryNamesStayInsideTheArchive)
{
    // A slash in a title normally stays and makes a folder, but a title with a ".." part is
    // flattened: "a/../b" keeps its dots and has both slashes turned into underscores, and a
    // leading dot is replaced as well. Colon and backslash each become one underscore, so "c:\x"
    // gives "c__x".
    const std::pair<const char*, const char*> names[] = {
        {"Halftime", "productions/Halftime.json"},
        {"", "productions/.json"},
        {"Act 1/Scene 2", "productions/Act 1/Scene 2.json"},
        {"Fin\xC3\xA1le", "productions/Fin\xC3\xA1le.json"},
        {"../../etc/evil", "productions/_._.._etc_evil.json"},
        {"a/../b", "productions/a_.._b.json"},
        {"c:\\x", "productions/c__x.json"},
    };
    for (const auto& [title, expected] : names) {
        const wxString name = ProductionEntryName(wxString::FromUTF8(title));
        EXPECT_EQ(name, wxString::FromUTF8(expected)) << title;
        // Ties the two functions together: whatever the title, the name built for it has to pass
        // the check.
        EXPECT_TRUE(IsSafeEntryName(name)) << title;
    }
    // Refused are the empty name, absolute and drive paths, backslashes, and any "." , ".." or
    // empty part; "a/" fails for its empty last part.
    for (const char* bad : {"", "/etc/passwd", "../x.json", "a/../../x", "a//b", "./a", "a\\b", "C:/x", "a/"})
        EXPECT_FALSE(IsSafeEntryName(bad)) << bad;
}

TEST(DrillManifestTest, ManifestMembersInOrder)
{
    // A new production already holds one segment, so index 0 is valid without adding any.
    ProductionInfo production;
    production.SetName("Show");
    production.SetEnsemble("Band");
    production.SetNotes("n");
    ProductionSegment* segment = production.GetSegmentAt(0);
    segment->SetTitle("Halftime");
    segment->SetWriter("W");
    segment->SetStartingSet(5);
    segment->SetStartingRehearsalMarkLetter('C');

    rapidjson::Document document;
    const wxDateTime created(5, wxDateTime::Mar, 2026, 14, 7, 9);
    // The manifest's values live in the document's allocator, so the document must outlive them.
    rapidjson::Value manifest = qvt::drillfile::CreateManifest(production, created, document.GetAllocator());
    EXPECT_STREQ(manifest["created"].GetString(), "2026-03-05T14:07:09");
    const rapidjson::Value& entry = manifest["productions"][0];
    // RapidJSON ignores member order when it compares objects, so the keys are gathered into a
    // vector to pin their order.
    std::vector<std::string> keys;
    for (const auto& member : entry.GetObject())
        keys.emplace_back(member.name.GetString());
    EXPECT_EQ(keys, (std::vector<std::string>{"title", "writer", "path", "schemaVersion", "startingSet",
                                              "startingRehearsalMark"}));
    EXPECT_EQ(entry["startingSet"].GetInt(), 5);
    EXPECT_STREQ(entry["startingRehearsalMark"].GetString(), "C");
    EXPECT_EQ(qvt::drillfile::ReadManifestProductionPath(manifest), "productions/Halftime.json");

    // Without a current segment the list is empty, and no path is read from it.
    production.DeleteAllSegments();
    rapidjson::Value none = qvt::drillfile::CreateManifest(production, created, document.GetAllocator());
    EXPECT_TRUE(none["productions"].IsArray());
    EXPECT_TRUE(none["productions"].Empty());
    EXPECT_TRUE(qvt::drillfile::ReadManifestProductionPath(none).empty());
}

}  // namespace
