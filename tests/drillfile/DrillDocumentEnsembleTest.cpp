// Ensemble files: the drill's performers saved and read back as musicians and guards; failures.

#include "drillfile/DrillDocumentTestSupport.h"

#include "setdata/WriteFailureSupport.h"

namespace {

using qvt::test::ReadFileBytes;

// Checks that a drill's performers survive being written to an ensemble file and read back, and
// that a refused read or a failed or declined write reports itself without harm. Each test fills
// the document or writes raw bytes, calls SaveEnsemble or Load, then looks at the returned list,
// the bytes on disk and the recorded message boxes. Answers to boxes are set before the call that
// shows them, because the box comes up inside it.
class DrillDocumentEnsembleTest : public qvt::test::DrillDocumentFixture {
protected:
    std::unique_ptr<PerformerMetadataList> Load(const std::string& path)
    {
        return document->LoadEnsemble(path);
    }
    // Needs at least one recorded question, since back() on an empty list is undefined.
    wxString LastMessage() const { return prompt.Questions().back().message; }
};

TEST_F(DrillDocumentEnsembleTest, SavedEnsembleReadsBackAsMusiciansAndGuards)
{
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_TRUE(document->SaveEnsemble(File("band.JSON")));
    // The extension test is case-sensitive: "band.JSON" does not count as ending in ".json", so a
    // second extension is added.
    ASSERT_TRUE(wxFileExists(File("band.JSON.json")));
    const std::string text = ReadFileBytes(File("band.JSON.json"));
    // rfind with position 0 can match only at the start, so this pins the opening bytes,
    // indentation and key order included.
    EXPECT_EQ(text.rfind("{\n  \"type\": \"QuorvantEnsemble\",\n  \"performers\": [", 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(std::system(("python3 -m json.tool '" + File("band.JSON.json") + "' > /dev/null").c_str()), 0);

    const auto list = Load(File("band.JSON.json"));
    ASSERT_TRUE(list);
    const PerformerMetadataList::Section* trumpets = list->GetSection("Trumpet");
    ASSERT_TRUE(trumpets);
    ASSERT_EQ(trumpets->size(), 4u);
    EXPECT_EQ(trumpets->front().id, "1");
    const PerformerMetadataList::Section* flags = list->GetSection("Flag");
    ASSERT_TRUE(flags);
    ASSERT_EQ(flags->size(), 1u);
    EXPECT_EQ(flags->front().id, "5");
    EXPECT_EQ(list->GetGuards().count("Flag"), 1u);
}

TEST_F(DrillDocumentEnsembleTest, ReadingRefusesWhatIsNoEnsemble)
{
    // Each message names the file on its second line.
    qvt::test::WriteFileBytes(File("words.json"), "not json at all");
    EXPECT_FALSE(Load(File("words.json")));
    // The "n" could begin null, so the parse breaks at the "o", which is byte 1 counted from 0.
    EXPECT_EQ(LastMessage(), "Unable to parse file; invalid JSON format.\n" + File("words.json") +
                                 "\nIt is damaged or cut off at byte 1: Invalid value.");

    // Well-formed JSON without the performers' array, or no object at all: refused with the message, no ensemble.
    for (const char* text : {R"({"type": "QuorvantEnsemble", "performers": {}})", "666666 ", "[1, 2]", "\"performers\""}) {
        SCOPED_TRACE(text);
        qvt::test::WriteFileBytes(File("bare.json"), text);
        EXPECT_FALSE(Load(File("bare.json")));
        EXPECT_EQ(LastMessage(), "Unable to parse file; 'performers' field must be an array.\n" + File("bare.json"));
    }
    // An array of no performers is an empty ensemble.
    qvt::test::WriteFileBytes(File("empty.json"), R"({"type": "QuorvantEnsemble", "performers": []})");
    const auto empty = Load(File("empty.json"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->GetMusicians().empty());

    qvt::test::WriteFileBytes(File("mixed.json"),
                              R"({"performers": [{"type": "prop", "id": "1"}, {"type": "", "id": "2"},)"
                              R"( {"type": "guard", "id": 3, "name": "Ann"}]})");
    const auto mixed = Load(File("mixed.json"));
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(mixed->GetMusicians().empty());
    // The guard names no section, so it is filed under the empty one; the "prop" and the untyped
    // performer are dropped without failing the load.
    const PerformerMetadataList::Section* guards = mixed->GetSection("");
    ASSERT_TRUE(guards);
    ASSERT_EQ(guards->size(), 1u);
    EXPECT_EQ(guards->front().id, "") << "a number is no text";
    EXPECT_EQ(guards->front().name, "Ann");

    EXPECT_FALSE(Load(File("missing.json")));
    EXPECT_EQ(LastMessage(), "Cannot open file\n" + File("missing.json") + "\nIt does not exist.");
}

TEST_F(DrillDocumentEnsembleTest, FailedSaveSaysSoAndKeepsTheOldFile)
{
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_TRUE(document->SaveEnsemble(File("band.json")));
    const std::string before = ReadFileBytes(File("band.json"));
    // Makes the drill differ from the saved file; otherwise a completed write could leave the same
    // bytes and the last check would prove nothing.
    PerformerListSingleton::GetInstance()->AddPerformer(9, 9, "James");
    prompt.AnswerMessageBox(wxOK);
    {
        // The limit lasts only for this block and is smaller than the ensemble's text, so the
        // write breaks partway.
        qvt::test::FileSizeLimit limit(128);
        EXPECT_FALSE(document->SaveEnsemble(File("band.json")));
    }
    EXPECT_EQ(prompt.Questions().back().caption, "Save Error");
    EXPECT_EQ(ReadFileBytes(File("band.json")), before);
}

// The save dialog asked about replacing only the name typed: a file that only the added ".json" names is asked about
// before it is replaced, and No keeps it.
TEST_F(DrillDocumentEnsembleTest, AFileThatOnlyTheAddedExtensionNamesIsAskedAbout)
{
    qvt::test::BuildFixtureDrill(*document);
    qvt::test::WriteFileBytes(File("band.json"), "old");
    prompt.AnswerMessageBox(wxNO);
    EXPECT_FALSE(document->SaveEnsemble(File("band")));
    EXPECT_EQ(ReadFileBytes(File("band.json")), "old");
    // One question in all: answering No ends the save without a further error box.
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_NE(LastMessage().Find("\"band.json\" already exists"), wxNOT_FOUND) << LastMessage();

    prompt.AnswerMessageBox(wxYES);
    EXPECT_TRUE(document->SaveEnsemble(File("band")));
    // "old" is not JSON, so a list coming back proves the file was replaced.
    EXPECT_TRUE(Load(File("band.json")));

    // Named with its extension, the file dialog has asked already.
    EXPECT_TRUE(document->SaveEnsemble(File("band.json")));
    // The No and the Yes make two; the last save added none, although the file existed.
    EXPECT_EQ(prompt.Questions().size(), 2u);
}

}  // namespace
