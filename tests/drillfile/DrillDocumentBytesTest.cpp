// Every drill file the drill-file tests make, written and read again through the drill document, has the very
// bytes the main frame's readers and writers gave before the document took them over (tests/fixtures/drills,
// made in the folder /tmp/qvt-fixture-drills and moved here to the test's own folder).

#include "drillfile/DrillDocumentTestSupport.h"

#include "field/Gui.h"
#include "support/ZipEntries.h"

#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cctype>
#include <regex>
#include <utility>
#include <vector>

namespace {

using qvt::test::ReadFileBytes;

const std::string kMadeIn = "/tmp/qvt-fixture-drills";

std::string Fixture(const std::string& name)
{
    return ReadFileBytes(std::string(QUORVANT_TEST_FIXTURES) + "/drills/" + name);
}

// An archive's texts are a length, a blank and the bytes: every path that begins with the folder the fixtures
// were made in moves to folder, with its length.
std::string MoveArchive(std::string bytes, const std::string& folder)
{
    for (size_t at = bytes.find(kMadeIn); at != std::string::npos; at = bytes.find(kMadeIn, at)) {
        size_t start = at - 1;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(bytes[start - 1])))
            --start;
        const size_t length = std::stoul(bytes.substr(start, at - 1 - start));
        const std::string moved = std::to_string(length + folder.size() - kMadeIn.size());
        bytes.replace(at, kMadeIn.size(), folder);
        bytes.replace(start, at - 1 - start, moved);
        at = start + moved.size() + 1 + folder.size();
    }
    return bytes;
}

// JSON holds the folder absolute and relative to the drill file beside it; "saveDate" is the time of writing.
std::string MoveJson(std::string text, const std::string& folder)
{
    const std::string name = wxFileName(folder).GetFullName().ToStdString();
    const std::vector<std::pair<std::string, std::string>> moves = {{kMadeIn, folder},
                                                                    {"../qvt-fixture-drills", "../" + name}};
    for (const auto& [from, to] : moves)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return std::regex_replace(text, std::regex(R"("saveDate":"[^"]*")"), R"("saveDate":"")");
}

using Entries = qvt::test::ZipEntries;
using qvt::test::ReadZipBytes;

Entries MoveEntries(Entries entries, const std::string& folder)
{
    for (auto& entry : entries)
        entry.second = MoveJson(entry.second, folder);
    return entries;
}

// The time the fixture's manifest was made, so that the new manifest carries the same.
wxDateTime CreatedTime(const std::string& drlx)
{
    const std::string manifest = ReadZipBytes(drlx).at(0).second;
    std::smatch match;
    std::regex_search(manifest, match, std::regex(R"re("created": "([^"]+)")re"));
    wxDateTime time;
    time.ParseISOCombined(match[1].str(), 'T');
    return time;
}

class DrillDocumentBytesTest : public qvt::test::FixtureDrillTest {
protected:
    std::string Folder() const { return dir.Path(); }
    std::string Made(const std::string& name) const { return ReadFileBytes(File(name)); }

    void ExpectArchive(const std::string& made, const std::string& fixture)
    {
        SCOPED_TRACE(made);
        EXPECT_EQ(Made(made), MoveArchive(Fixture(fixture), Folder()));
    }
    void ExpectDrlx(const std::string& made, const std::string& fixture)
    {
        SCOPED_TRACE(made);
        const Entries expected = MoveEntries(ReadZipBytes(Fixture(fixture)), Folder());
        EXPECT_EQ(MoveEntries(ReadZipBytes(Made(made)), Folder()), expected);
    }
    void Place(const std::string& fixture)
    {
        const std::string bytes = Fixture(fixture);
        qvt::test::WriteFileBytes(File(fixture), fixture.find(".json") != std::string::npos
                                                     ? MoveJson(bytes, Folder())
                                                     : MoveArchive(bytes, Folder()));
    }
};

// The steps the fixtures were made by, in their order (each step starts from what the one before left).
TEST_F(DrillDocumentBytesTest, EveryFileOfTheDrillFileTestsKeepsItsBytes)
{
    document->SetClock([time = CreatedTime(Fixture("show.drlx"))] { return time; });
    qvt::test::BuildFixtureDrill(*document, Folder());
    prompt.AnswerMessageBox(wxOK);
    prompt.AnswerFileDialog(File("show.Qvt"));
    ASSERT_TRUE(document->Save(File("show.drl")));
    ExpectArchive("show.drl", "show.drl");
    ExpectArchive("show.Qvt", "show.Qvt");

    ASSERT_EQ(document->SaveDrlxRapid(File("show.drlx")), DrillDocument::SaveResult::Saved);
    ExpectDrlx("show.drlx", "show.drlx");
    EXPECT_EQ(ReadZipBytes(Made("show.drlx")).at(0), ReadZipBytes(Fixture("show.drlx")).at(0)) << "the manifest, whole";

    ASSERT_TRUE(document->SaveEnsemble(File("ensemble.json")));
    EXPECT_EQ(Made("ensemble.json"), Fixture("ensemble.json"));

    // The field in a canvas file of its own.
    Gui::GetInstance()->SetCanvasFilePath(File("field.cnv"));
    ASSERT_TRUE(Gui::GetInstance()->SaveField(File("field.cnv")));
    ASSERT_TRUE(document->SaveDrl(File("canvas.drl")));
    ExpectArchive("canvas.drl", "canvas.drl");

    // Opened and saved again: the oldest layout, the canvas file's drill, the whole drill.
    const struct {
        const char* open;
        const char* saved;
    } archives[] = {{"oldest.drl", "oldest-saved.drl"}, {"canvas.drl", "canvas-saved.drl"}, {"show.drl", "show-saved.drl"}};
    Place("oldest.drl");
    for (const auto& archive : archives) {
        SCOPED_TRACE(archive.open);
        if (std::string(archive.open) != "oldest.drl")
            prompt.AnswerMessageBox(wxOK);
        document->OpenFile(File(archive.open));
        ASSERT_TRUE(document->SaveDrl(File(archive.saved)));
        ExpectArchive(archive.saved, archive.saved);
    }
    // So a drill saved whole is read and written again unchanged.
    EXPECT_EQ(Made("show-saved.drl"), Made("show.drl"));

    // The production file, opened into an empty drill and saved over itself.
    Place("show.Qvt");
    document->NewDrill();
    document->LoadProductionInfo(File("show.Qvt"), Folder(), true);
    ASSERT_EQ(document->GetProduction().GetName(), "Autumn Show");
    ASSERT_TRUE(document->SaveProductionInfo(File("show.Qvt")));
    ExpectArchive("show.Qvt", "show.Qvt");

    // The JSON drill and the plain production document, opened and saved again.
    Place("plain.json");
    for (const auto& [open, saved] : {std::make_pair("show.drlx", "show-saved.drlx"),
                                      std::make_pair("plain.json", "plain-saved.drlx")}) {
        SCOPED_TRACE(open);
        prompt.AnswerMessageBox(wxOK);
        document->LoadDrlxRapid(File(open));
        ASSERT_EQ(document->SaveDrlxRapid(File(saved)), DrillDocument::SaveResult::Saved);
        ExpectDrlx(saved, saved);
    }
}

}  // namespace
