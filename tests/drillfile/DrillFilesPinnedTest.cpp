// Drills saved before the JSON reader and the model's positions were sped up: opened and saved again now, they
// give what they gave then. The archive drill comes back byte for byte; the JSON drill's document comes back as
// that one did when it was opened and saved again (only the save date differs from save to save).

#include "drillfile/DrillDocumentTestSupport.h"
#include "support/ZipEntries.h"

#include <rapidjson/document.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

namespace {

using qvt::test::FixtureDrillTest;
using qvt::test::ReadFileBytes;

const std::string kFixtures = QUORVANT_TEST_FIXTURES "/drills/";

// The content of the zip entry of that name; empty when there is none.
std::string ZipEntry(const std::string& path, const std::string& name)
{
    for (const auto& [entry, content] : qvt::test::ReadZipFile(path))
        if (entry == name)
            return content;
    return std::string();
}

// The document with its save date blanked.
rapidjson::Document WithoutSaveDate(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError());
    if (document.IsObject() && document.HasMember("productionData") && document["productionData"].IsObject() &&
        document["productionData"].HasMember("saveDate"))
        document["productionData"]["saveDate"].SetString("");
    return document;
}

class DrillFilesPinnedTest : public FixtureDrillTest {};

TEST_F(DrillFilesPinnedTest, JsonDrillOpensAndSavesAsBefore)
{
    const std::string drill = File("pinned.drlx");
    qvt::test::WriteFileBytes(drill, ReadFileBytes(kFixtures + "pinned.drlx"));
    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(drill);
    ASSERT_EQ(prompt.Questions().back().caption.ToStdString(), "Import Complete");
    ASSERT_EQ(document->SaveDrlxRapid(File("again.drlx")), DrillDocument::SaveResult::Saved);

    const std::string saved = ZipEntry(File("again.drlx"), "productions/Opener.json");
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(WithoutSaveDate(saved) == WithoutSaveDate(ReadFileBytes(kFixtures + "pinned-resaved.json")));
}

TEST_F(DrillFilesPinnedTest, ArchiveDrillOpensAndSavesByteForByte)
{
    const std::string drill = File("pinned.drl");
    qvt::test::WriteFileBytes(drill, ReadFileBytes(kFixtures + "pinned.drl"));
    ASSERT_TRUE(document->LoadDrl(drill));
    ASSERT_TRUE(document->SaveDrl(File("again.drl")));
    EXPECT_EQ(ReadFileBytes(File("again.drl")), ReadFileBytes(kFixtures + "pinned.drl"));
}

} // namespace
