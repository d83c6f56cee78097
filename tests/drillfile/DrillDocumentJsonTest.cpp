// JSON drill files: a whole drill through ".drlx" in a fresh process, checked with unzip and python's JSON
// tool; the plain production document; every manifest refusal; documents without sets; cancels; failed exports.

#include "drillfile/DrillDocumentTestSupport.h"

#include "drillfile/DrillManifest.h"
#include "setdata/WriteFailureSupport.h"
#include "support/JsonText.h"
#include "support/SyntheticDrill.h"
#include "support/TestLog.h"
#include "support/ZipEntries.h"
#include "undo/UndoTestSupport.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using qvt::test::DrillDocumentFixture;
using qvt::test::ReadFileBytes;

using Entries = qvt::test::ZipEntries;

// A zip holding the entries in that order.
void WriteZip(const std::string& path, const Entries& entries)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    for (const auto& [name, content] : entries) {
        zip.PutNextEntry(name);
        zip.Write(content.data(), content.size());
    }
}

using qvt::test::ReadZipFile;

// Makes the compression method of every entry one the reader does not know (bzip2), so that opening any entry
// leaves the stream unreadable.
void MakeEntriesUnreadable(const std::string& path)
{
    std::string bytes = ReadFileBytes(path);
    for (const auto& [signature, offset] : {std::make_pair(std::string("PK\x03\x04", 4), 8),
                                            std::make_pair(std::string("PK\x01\x02", 4), 10)})
        for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4))
            bytes[at + offset] = 12;
    qvt::test::WriteFileBytes(path, bytes);
}

const std::string kManifest = R"({"formatVersion": 1, "productions": [{"path": "productions/A.json"}]})";
const std::string kDocument = R"({"version": 4, "setData": [{}]})";

class DrillDocumentJsonTest : public DrillDocumentFixture {
protected:
    bool IsEmptyDrill() const
    {
        return DrillSetListSingleton::GetInstance()->GetNumberOfSets() == 1 &&
               PerformerListSingleton::GetInstance()->GetNumberOfPerformers() == 0 && !document->HasFile() &&
               document->GetCurrentDrillPath().empty();
    }
    std::string LastMessage() const
    {
        return prompt.Questions().empty() ? std::string() : prompt.Questions().back().message.ToStdString();
    }
    std::string Describe() const { return qvt::test::DescribeDrill(*document); }
    static std::vector<const Performer*> PerformerObjects()
    {
        std::vector<const Performer*> objects;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            objects.push_back(performer.get());
        return objects;
    }
};

TEST_F(DrillDocumentJsonTest, WholeDrillRoundTripsThroughAFreshProcess)
{
    qvt::test::BuildFixtureDrill(*document);
    const std::string drill = File("show.drlx");
    ASSERT_EQ(document->SaveDrlxRapid(File("show")), DrillDocument::SaveResult::Saved);
    ASSERT_TRUE(wxFileExists(drill));
    const std::string expected = Describe() + "has file 1 json path 'show.drlx' title 'Quorvant ~ show.drlx'\n";

    // The archive and the manifest pass real tools.
    EXPECT_EQ(std::system(("unzip -tq '" + drill + "' > /dev/null").c_str()), 0);
    EXPECT_EQ(std::system(("unzip -p '" + drill + "' manifest.json | python3 -m json.tool > /dev/null").c_str()), 0);

    const Entries entries = ReadZipFile(drill);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "manifest.json");
    EXPECT_EQ(entries[1].first, "productions/Opener.json");
    EXPECT_EQ(entries[1].second.find('\n'), std::string::npos) << "the document is compact";
    EXPECT_EQ(entries[1].second.find("\": "), std::string::npos) << "the document is compact";
    rapidjson::Document manifest;
    manifest.Parse(entries[0].second.c_str());
    ASSERT_TRUE(manifest.IsObject());
    std::vector<std::string> keys;
    for (const auto& member : manifest.GetObject())
        keys.emplace_back(member.name.GetString());
    EXPECT_EQ(keys, (std::vector<std::string>{"formatVersion", "generator", "created", "show", "productions"}));
    EXPECT_EQ(manifest["formatVersion"].GetInt(), 1);
    EXPECT_STREQ(manifest["generator"].GetString(), "Quorvant 2.2.00");
    EXPECT_STREQ(manifest["show"]["title"].GetString(), "Autumn Show");
    const rapidjson::Value& production = manifest["productions"][0];
    EXPECT_STREQ(production["path"].GetString(), "productions/Opener.json");
    EXPECT_EQ(production["schemaVersion"].GetInt(), 4);
    EXPECT_STREQ(production["startingRehearsalMark"].GetString(), "B");

    const std::string out = File("fresh.txt");
    ASSERT_TRUE(qvt::test::OpenInFreshProcess(drill, out)) << ReadFileBytes(out + ".log");
    EXPECT_EQ(ReadFileBytes(out), expected);
}

TEST_F(DrillDocumentJsonTest, PlainProductionDocumentLoadsWithoutAFile)
{
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_EQ(document->SaveDrlxRapid(File("show.drlx")), DrillDocument::SaveResult::Saved);
    const std::string expected = Describe();
    qvt::test::WriteFileBytes(File("plain.json"), ReadZipFile(File("show.drlx"))[1].second);

    document->NewDrill();
    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("plain.json"));
    EXPECT_EQ(prompt.Questions().back().caption.ToStdString(), "Import Complete");
    EXPECT_EQ(LastMessage(), "json file imported successfully!");
    EXPECT_EQ(Describe(), expected);
    EXPECT_FALSE(document->HasFile());
    EXPECT_TRUE(document->GetCurrentDrillPath().empty());
    EXPECT_EQ(document->GetTitle().ToStdString(), "Quorvant ~ plain.json");
}

// A set time beyond what the timeline holds (a day either side of the music's start) opens held there, with the
// rest of the drill as it was; the drill saves and opens again the same.
TEST_F(DrillDocumentJsonTest, SetTimesBeyondADayOpenHeld)
{
    constexpr int kDay = 86400000;
    const struct {
        const char* name;
        std::vector<int64_t> listed;                      // "music"'s "setTimes"
        std::vector<std::optional<int64_t>> setTimes;  // each set's own "setTime", which wins
        std::vector<int> held;
    } cases[] = {
        // Set 3's time is extended from set 2's.
        {"largest int", {0, 2147483647}, {0, 2147483647, std::nullopt}, {0, kDay, kDay}},
        {"beyond an int", {0, 4000, 10000}, {-5000000000, 4000, 1000000000000}, {-kDay, 4000, kDay}},
    };
    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document drill = qvt::test::ParseJson(
            ReadFileBytes(std::string(QUORVANT_TEST_FIXTURES) + "/drills/plain.json"));
        auto& allocator = drill.GetAllocator();
        rapidjson::Value& production = drill["productionData"];
        production.RemoveMember("musicPath");
        production["music"].RemoveMember("musicPath");
        production["music"]["setTimes"].SetArray();
        for (int64_t time : c.listed)
            production["music"]["setTimes"].PushBack(time, allocator);
        for (size_t set = 0; set < c.setTimes.size(); ++set) {
            rapidjson::Value& object = drill["setData"][static_cast<rapidjson::SizeType>(set)];
            object.RemoveMember("setTime");
            if (c.setTimes[set])
                object.AddMember("setTime", *c.setTimes[set], allocator);
        }
        qvt::test::WriteFileBytes(File("far.json"), qvt::test::JsonText(drill));

        document->NewDrill();
        prompt.AnswerMessageBox(wxOK);
        document->LoadDrlxRapid(File("far.json"));
        EXPECT_EQ(LastMessage(), "json file imported successfully!");
        EXPECT_EQ(document->GetTimeAxis()->GetSetTimes(), c.held);
        // Nothing else of the drill is lost: it reads as the first case's did, but for the times.
        std::string described = Describe();
        described.erase(described.rfind("timeline"));
        if (expected.empty())
            expected = described;
        EXPECT_EQ(described, expected);
        EXPECT_NE(described.find("performer 5"), std::string::npos) << described;

        ASSERT_EQ(document->SaveDrlxRapid(File("far.drlx")), DrillDocument::SaveResult::Saved);
        const std::string out = File("far.txt");
        ASSERT_TRUE(qvt::test::OpenInFreshProcess(File("far.drlx"), out)) << ReadFileBytes(out + ".log");
        const std::string reopened = ReadFileBytes(out);
        EXPECT_EQ(reopened.substr(0, reopened.find("has file")), Describe());
    }
}

TEST_F(DrillDocumentJsonTest, EveryRefusalOfTheContainerHasItsMessage)
{
    struct Case {
        const char* name;
        Entries entries;
        const char* message;
        bool unreadable = false;
    };
    const std::string production = "productions/A.json";
    const Case cases[] = {
        {"not a zip", {}, "No manifest found in archive"},
        {"no manifest", {{"productions/A.json", kDocument}}, "No manifest found in archive"},
        {"manifest in a folder", {{"x/manifest.json", kManifest}}, "No manifest found in archive"},
        {"bad manifest", {{"manifest.json", "{nope"}}, "Failed to parse manifest"},
        {"float version", {{"manifest.json", R"({"formatVersion": 1.0})"}}, "Unsupported manifest format version"},
        {"text version", {{"manifest.json", R"({"formatVersion": "1"})"}}, "Unsupported manifest format version"},
        {"no version", {{"manifest.json", R"({"productions": []})"}}, "Unsupported manifest format version"},
        {"no productions", {{"manifest.json", R"({"formatVersion": 1, "productions": []})"}},
         "No valid production path found in manifest"},
        {"no path", {{"manifest.json", R"({"formatVersion": 1, "productions": [{"title": "A"}]})"}},
         "No valid production path found in manifest"},
        {"empty path", {{"manifest.json", R"({"formatVersion": 1, "productions": [{"path": ""}]})"}},
         "No valid production path found in manifest"},
        {"escaping path", {{"manifest.json", R"({"formatVersion": 1, "productions": [{"path": "../A.json"}]})"}},
         "No valid production path found in manifest"},
        {"absolute path", {{"manifest.json", R"({"formatVersion": 1, "productions": [{"path": "/tmp/A.json"}]})"}},
         "No valid production path found in manifest"},
        {"production first", {{production, kDocument}, {"manifest.json", kManifest}},
         "Production file 'productions/A.json' not found in archive"},
        {"other case", {{"manifest.json", kManifest}, {"productions/a.json", kDocument}},
         "Production file 'productions/A.json' not found in archive"},
        {"unreadable manifest", {{"manifest.json", kManifest}}, "Cannot read manifest.json from archive", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("case.drlx");
        WriteZip(path, c.entries);
        if (c.entries.empty())
            qvt::test::WriteFileBytes(path, kDocument);
        if (c.unreadable)
            MakeEntriesUnreadable(path);
        qvt::test::BuildFixtureDrill(*document);
        prompt.AnswerMessageBox(wxOK);
        document->LoadDrlxRapid(path);
        EXPECT_EQ(prompt.Questions().back().caption.ToStdString(), "Quorvant Error");
        EXPECT_EQ(LastMessage(),
                  std::string("An Error occurred while trying to import drill data\n") + path + "\n" + c.message);
        EXPECT_TRUE(IsEmptyDrill());
    }
    // A manifest of a newer format gets the newer-version message, and the open drill stays.
    const std::string newer = File("newer.drlx");
    WriteZip(newer, {{"manifest.json", R"({"formatVersion": 2, "productions": [{"path": "productions/A.json"}]})"},
                     {production, kDocument}});
    qvt::test::BuildFixtureDrill(*document);
    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(newer);
    EXPECT_EQ(LastMessage().find("The file you are trying to open is from a newer version of Quorvant."), 0u)
        << LastMessage();
    EXPECT_FALSE(IsEmptyDrill());
}

// Sets the uncompressed size that the headers of the named entry declare (its local header and its record in the
// central directory).
void DeclareSize(const std::string& path, const std::string& name, std::uint32_t size)
{
    std::string bytes = ReadFileBytes(path);
    for (const auto& [signature, sizeAt, nameAt] : {std::make_tuple(std::string("PK\x03\x04", 4), 22, 30),
                                                     std::make_tuple(std::string("PK\x01\x02", 4), 24, 46)})
        for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4))
            if (bytes.compare(at + nameAt, name.size(), name) == 0)
                for (int i = 0; i < 4; ++i)
                    bytes[at + sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    qvt::test::WriteFileBytes(path, bytes);
}

// An entry that would unpack to far more than a drill (a zip bomb), or to more than its headers declare, is
// refused before it is inflated, or where its headers said it ends: a 1.5 MB file would otherwise be inflated to
// 1.5 GB in memory before it is found to be no drill.
TEST_F(DrillDocumentJsonTest, EntriesThatWouldUnpackBeyondTheirBoundsAreRefused)
{
    const std::string production = "productions/A.json";
    // Valid JSON, ending in 8 MB of blanks that deflate to a thousandth of that.
    const std::string padded = kDocument + std::string(8 << 20, ' ');
    const std::string manifest = kManifest + std::string(8 << 20, ' ');
    const struct {
        const char* name;
        Entries entries;
        const char* entry;      // whose declared size is set, when declared is not 0
        std::uint32_t declared;
        const char* message;
    } cases[] = {
        {"production bomb", {{"manifest.json", kManifest}, {production, padded}}, nullptr, 0,
         "The part \"productions/A.json\" of this file would unpack from "},
        {"manifest bomb", {{"manifest.json", manifest}, {production, kDocument}}, nullptr, 0,
         "The part \"manifest.json\" of this file would unpack from "},
        {"beyond a gigabyte", {{"manifest.json", kManifest}, {production, kDocument}}, "productions/A.json",
         0x7FFFFFFFu, "The part \"productions/A.json\" of this file would unpack to 2.0 GB, more than the 1.0 GB "
                      "that Quorvant reads from one part."},
        {"more than declared", {{"manifest.json", kManifest}, {production, kDocument + std::string(5000, ' ')}},
         "productions/A.json", 20,
         "The part \"productions/A.json\" of this file unpacks to more than the 20 bytes it may hold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("bounds.drlx");
        WriteZip(path, c.entries);
        if (c.declared != 0)
            DeclareSize(path, c.entry, c.declared);
        qvt::test::BuildFixtureDrill(*document);
        prompt.AnswerMessageBox(wxOK);
        document->LoadDrlxRapid(path);
        ASSERT_FALSE(prompt.Questions().empty());
        EXPECT_EQ(prompt.Questions().back().caption.ToStdString(), "Quorvant Error");
        const std::string expected =
            std::string("An Error occurred while trying to import drill data\n") + path + "\n" + c.message;
        EXPECT_EQ(LastMessage().substr(0, expected.size()), expected) << LastMessage();
        EXPECT_NE(LastMessage().find("\nThe file is damaged or was not written by Quorvant."), std::string::npos);
        EXPECT_TRUE(IsEmptyDrill());
    }

    // Within the bounds a drill opens: a small entry at any ratio, a large one that deflates as text does.
    std::string numbers = R"({"version": 4, "setData": [{}], "numbers": [0)";
    for (std::uint32_t n = 1; numbers.size() < (3u << 20); n = n * 1664525u + 1013904223u)
        numbers += "," + std::to_string(n % 100000);
    numbers += "]}";
    for (const std::string& text : {kDocument + std::string((1 << 20) - 100, ' '), numbers}) {
        const std::string path = File("fine.drlx");
        WriteZip(path, {{"manifest.json", kManifest}, {production, text}});
        document->LoadDrlxRapid(path);
        EXPECT_EQ(document->GetCurrentDrillPath(), path) << LastMessage();
    }
}

TEST_F(DrillDocumentJsonTest, UnreadableProductionEntryAndMissingFilesHaveTheirMessages)
{
    // Only the production entry is unreadable: the manifest is stored before the patched region is reached.
    const std::string path = File("entry.drlx");
    WriteZip(path, {{"manifest.json", kManifest}, {"productions/A.json", kDocument}});
    std::string bytes = ReadFileBytes(path);
    const size_t second = bytes.find(std::string("PK\x03\x04", 4), 4);
    bytes[second + 8] = 12;
    const size_t central = bytes.find(std::string("PK\x01\x02", 4));
    bytes[bytes.find(std::string("PK\x01\x02", 4), central + 4) + 10] = 12;
    qvt::test::WriteFileBytes(path, bytes);

    const std::pair<std::string, const char*> cases[] = {
        {path, "Cannot read production file from archive"},
        {File("missing.drlx"), "Failed to open archive"},
        {File("missing.json"), "Failed to open drill file"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        prompt.AnswerMessageBox(wxOK);
        document->LoadDrlxRapid(file);
        EXPECT_EQ(LastMessage(),
                  std::string("An Error occurred while trying to import drill data\n") + file + "\n" + message);
    }

    // A syntax error in the document, bare or in an archive: the load error naming the file and where its text
    // breaks, then an empty drill.
    const std::string broken = R"({"version": 4, "setData": [{}], "x": tru)";
    qvt::test::WriteFileBytes(File("broken.json"), broken);
    WriteZip(File("broken.drlx"), {{"manifest.json", kManifest}, {"productions/A.json", broken}});
    const std::pair<std::string, std::string> damaged[] = {
        {File("broken.json"), "It is damaged or cut off at byte 40: Invalid value."},
        {File("broken.drlx"), "Its drill document \"productions/A.json\" is damaged or cut off at byte 40: Invalid value."},
    };
    for (const auto& [file, why] : damaged) {
        SCOPED_TRACE(file);
        qvt::test::BuildFixtureDrill(*document);
        prompt.AnswerMessageBox(wxOK);
        document->LoadDrlxRapid(file);
        EXPECT_EQ(LastMessage(), "An Error occurred while trying to load this file\n" + file + "\n" + why);
        EXPECT_TRUE(IsEmptyDrill());
    }
}

TEST_F(DrillDocumentJsonTest, CancelAnywhereLeavesThePreviousDrill)
{
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_EQ(document->SaveDrlxRapid(File("show.drlx")), DrillDocument::SaveResult::Saved);
    // The open drill differs from the file's, so that a half-loaded file would show; it has an unsaved change and
    // stands at a moment of its own.
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetTempo(99, 3);
    PerformerListSingleton::GetInstance()->AddPerformer(20, 20, "James");
    std::vector<std::string> undone;
    UndoSingleton::GetInstance()->AddAction(std::make_unique<qvt::test::TaggedAction>("edit", undone));
    list->SetCurrentSetAndCount(2, 3);
    document->SetHasFile(true);
    document->SetCurrentDrillPath("previous.drlx");
    const std::string before = Describe();
    ASSERT_TRUE(document->SaveDrl(File("before.drl")));
    const std::string beforeBytes = ReadFileBytes(File("before.drl"));
    // Whether the cancel comes before or after the reset, the open drill keeps its own objects, not copies.
    const std::vector<const Performer*> objects = PerformerObjects();

    for (const char* step : {"Opening file...", "Extracting files from archive...", "Parsing drill file",
                             "Resetting data structures...", "Importing performers and dots...",
                             "Importing subset data...", "Finalizing display..."}) {
        SCOPED_TRACE(step);
        qvt::platform::ScriptedProgress cancelling;
        cancelling.CancelAtText(step);
        const size_t questions = prompt.Questions().size();
        document->LoadDrlxRapid(File("show.drlx"));
        EXPECT_TRUE(cancelling.Cancelled());
        // The music file named by the drill may be asked for on the way; no error or completion box follows.
        for (size_t q = questions; q < prompt.Questions().size(); ++q) {
            EXPECT_NE(prompt.Questions()[q].caption, "Quorvant Error");
            EXPECT_NE(prompt.Questions()[q].caption, "Import Complete");
        }
        EXPECT_EQ(Describe(), before);
        ASSERT_TRUE(document->SaveDrl(File("after.drl")));
        EXPECT_TRUE(ReadFileBytes(File("after.drl")) == beforeBytes) << "the drill saves to other bytes";
        EXPECT_EQ(PerformerObjects(), objects);
        EXPECT_TRUE(document->HasFile());
        EXPECT_EQ(document->GetCurrentDrillPath(), "previous.drlx");
        EXPECT_TRUE(document->HasUnsavedChanges());
        EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);
        EXPECT_EQ(list->GetCurrentSet(), 2);
        EXPECT_EQ(list->GetCurrentCount(), 3);
    }
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(undone, std::vector<std::string>{"edit"});
}

// A completed open returns without deleting the drill it replaced: that drill goes on the event loop's next turn,
// or at the start of the next open, and its going leaves the opened drill (performers of the same numbers, their
// groups and forms) as it is.
TEST_F(DrillDocumentJsonTest, ReplacedDrillGoesAfterTheOpenAndLeavesTheOpenedDrillAlone)
{
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_EQ(document->SaveDrlxRapid(File("show.drlx")), DrillDocument::SaveResult::Saved);
    const auto firstPerformer = [] {
        return std::weak_ptr<Performer>(PerformerListSingleton::GetPerformers().front());
    };

    const std::weak_ptr<Performer> replaced = firstPerformer();
    prompt.AnswerMessageBox(wxOK);
    {
        // Nothing asks the set list for a set while the open drill is held and the new one not read yet.
        qvt::test::LogCapture log;
        document->LoadDrlxRapid(File("show.drlx"));
        EXPECT_FALSE(log.Contains("Set list was EMPTY"));
        EXPECT_FALSE(log.Contains("GetCurrentSet: out of range"));
    }
    ASSERT_EQ(LastMessage(), "drlx file imported successfully!");
    EXPECT_FALSE(replaced.expired());
    const std::string opened = Describe();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(replaced.expired());
    EXPECT_EQ(Describe(), opened);

    const std::weak_ptr<Performer> kept = firstPerformer();
    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("show.drlx"));
    const std::weak_ptr<Performer> next = firstPerformer();
    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("show.drlx"));
    EXPECT_TRUE(kept.expired()) << "the next open lets the kept drill go first";
    EXPECT_FALSE(next.expired());
    EXPECT_EQ(Describe(), opened);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(next.expired());
}

TEST_F(DrillDocumentJsonTest, CancelAfterTheResetKeepsASavedDrillSavedInItsOwnFile)
{
    // Another drill to open, and the open drill (unlike it) saved in a file of its own, JSON or archive.
    qvt::test::BuildFixtureDrill(*document);
    ASSERT_EQ(document->SaveDrlxRapid(File("other.drlx")), DrillDocument::SaveResult::Saved);
    DrillSetListSingleton::GetInstance()->SetTempo(99, 3);
    PerformerListSingleton::GetInstance()->AddPerformer(20, 20, "James");
    const std::function<void()> saveOwnFile[] = {
        [&] {
            document->SetCurrentDrillPath(File("mine.drlx"));
            ASSERT_EQ(document->SaveToOwnFile(), DrillDocument::SaveResult::Saved);
        },
        [&] {
            document->SetCurrentDrillPath("");
            document->GetProduction().SetProductionPath(File("mine.Qvt"));
            ASSERT_TRUE(document->SaveProductionInfo(File("mine.Qvt")));
            ASSERT_TRUE(document->Save(File("mine.drl")));
        },
    };
    for (const auto& save : saveOwnFile) {
        save();
        const wxString own = document->GetOwnFilePath();
        SCOPED_TRACE(own.ToStdString());
        ASSERT_FALSE(document->HasUnsavedChanges());
        const std::string before = Describe();

        qvt::platform::ScriptedProgress cancelling;
        cancelling.CancelAtText("Importing performers and dots...");
        const size_t questions = prompt.Questions().size();
        document->LoadDrlxRapid(File("other.drlx"));
        ASSERT_TRUE(cancelling.Cancelled());
        // Put back without a second display and without a message.
        EXPECT_EQ(cancelling.Reporters().size(), 1u);
        for (size_t q = questions; q < prompt.Questions().size(); ++q) {
            EXPECT_NE(prompt.Questions()[q].caption, "Quorvant Error");
            EXPECT_NE(prompt.Questions()[q].caption, "Import Complete");
        }
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(document->GetOwnFilePath(), own);
        EXPECT_FALSE(document->HasUnsavedChanges());
    }
}

TEST_F(DrillDocumentJsonTest, CancelWhileTheParseThreadRunsStopsItAndKeepsThePreviousDrill)
{
    qvt::test::BuildFixtureDrill(*document);
    const std::string before = Describe();
    std::string big = "[";
    for (int i = 0; i < 4000000; ++i)
        big += "1234567,";
    big += "0]";
    qvt::test::WriteFileBytes(File("big.json"), big);

    qvt::platform::ScriptedProgress cancelling;
    cancelling.CancelAtUpdate(3);  // opening, reading, parse start, then the first update while parsing
    document->LoadDrlxRapid(File("big.json"));
    ASSERT_GE(cancelling.Updates().size(), 4u);
    EXPECT_EQ(cancelling.Updates()[3].text, "Parsing drill file (interruptible)...");
    EXPECT_EQ(cancelling.Updates().size(), 4u) << "nothing is shown after the cancel";
    EXPECT_EQ(Describe(), before);
}

TEST_F(DrillDocumentJsonTest, LoadProgressFollowsTheStepsOfABareDocument)
{
    qvt::test::WriteFileBytes(File("small.json"), kDocument);
    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("small.json"));
    ASSERT_EQ(progress.Reporters().size(), 1u);
    EXPECT_EQ(progress.Reporters()[0].title, "Loading json file");
    EXPECT_EQ(progress.Values(),
              (std::vector<int>{20, 70, 70, 570, 600, 650, 670, 770, 770, 920, 940, 970, 1000, 1000}));
}

// A document that parses but holds no set is no drill: it is refused with a message before anything is reset,
// so the open drill stays. Deep nesting is parsed without exhausting the stack, then refused the same way.
TEST_F(DrillDocumentJsonTest, DocumentWithoutSetsIsRefusedAndTheOpenDrillStays)
{
    const size_t depth = 200000;
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    const std::pair<const char*, std::string> cases[] = {
        {"empty object", "{}"},
        {"no set list", R"({"version": 4, "productionData": {"title": "A"}})"},
        {"empty set list", R"({"version": 4, "setData": []})"},
        {"set list of non-objects", R"({"version": 4, "setData": [1, "two", [], null]})"},
        {"set list of the wrong type", R"({"version": 4, "setData": {"0": {}}})"},
        {"deeply nested root", deep},
        {"deeply nested set list", R"({"version": 4, "setData": )" + deep + "}"},
    };
    qvt::test::BuildFixtureDrill(*document);
    const std::string before = Describe();
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        for (const std::string& path : {File("case.json"), File("case.drlx")}) {
            if (wxFileName(path).GetExt() == "json")
                qvt::test::WriteFileBytes(path, text);
            else
                WriteZip(path, {{"manifest.json", kManifest}, {"productions/A.json", text}});
            prompt.AnswerMessageBox(wxOK);
            document->LoadDrlxRapid(path);
            EXPECT_EQ(prompt.Questions().back().caption.ToStdString(), "Quorvant Error");
            EXPECT_EQ(LastMessage().rfind("This file holds no sets", 0), 0u) << LastMessage();
            EXPECT_EQ(Describe(), before);
        }
    }
}

// The drill is read from the document's head while the parse of its position data goes on: a text whose position
// data breaks after the drill was read fails the open as a text that does not parse does; position data that holds
// one performer fewer leaves the performers out, as it always did; a document whose position data comes before the
// sets and performers is read once the parse has ended, to the same drill.
TEST_F(DrillDocumentJsonTest, ADrillReadWhileItsPositionDataIsParsedEndsAsAWholeParse)
{
    qvt::test::BuildSyntheticDrill({200, 12});
    ASSERT_EQ(document->SaveDrlxRapid(File("whole.drlx")), DrillDocument::SaveResult::Saved);
    std::string text;
    for (const auto& [name, content] : qvt::test::ReadZipFile(File("whole.drlx")))
        if (name.rfind("productions/", 0) == 0)
            text = content;
    const size_t positions = text.find("\"positionData\"");
    ASSERT_NE(positions, std::string::npos);
    ASSERT_LT(text.find("\"performers\""), positions);

    auto write = [](const rapidjson::Value& value) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return std::string(buffer.GetString(), buffer.GetSize());
    };
    rapidjson::Document fewer;
    fewer.Parse(text.c_str(), text.size());
    fewer["positionData"].PopBack();
    // The position data first: the head holds no sets.
    rapidjson::Document early;
    early.Parse(text.c_str(), text.size());
    rapidjson::Document reordered(rapidjson::kObjectType);
    reordered.AddMember("positionData", early["positionData"], reordered.GetAllocator());
    for (auto member = early.MemberBegin(); member != early.MemberEnd(); ++member)
        if (member->name != "positionData")
            reordered.AddMember(member->name, member->value, reordered.GetAllocator());

    qvt::test::WriteFileBytes(File("whole.json"), text);
    qvt::test::WriteFileBytes(File("cut.json"), text.substr(0, positions + (text.size() - positions) / 2));
    qvt::test::WriteFileBytes(File("fewer.json"), write(fewer));
    qvt::test::WriteFileBytes(File("reordered.json"), write(reordered));

    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("whole.json"));
    ASSERT_EQ(LastMessage(), "json file imported successfully!");
    ASSERT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 200);
    const std::string whole = Describe();

    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("reordered.json"));
    EXPECT_EQ(LastMessage(), "json file imported successfully!");
    EXPECT_EQ(Describe(), whole);

    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("fewer.json"));
    EXPECT_EQ(LastMessage(), "json file imported successfully!");
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 0);
    EXPECT_EQ(DrillSetListSingleton::GetInstance()->GetNumberOfSets(), 12);

    prompt.AnswerMessageBox(wxOK);
    document->LoadDrlxRapid(File("cut.json"));
    const std::string cutAt = "An Error occurred while trying to load this file\n" + File("cut.json") +
                              "\nIt is damaged or cut off at byte " +
                              std::to_string(positions + (text.size() - positions) / 2) + ": ";
    EXPECT_EQ(LastMessage().substr(0, cutAt.size()), cutAt) << LastMessage();
    EXPECT_TRUE(IsEmptyDrill());
}

TEST_F(DrillDocumentJsonTest, FailedOrCancelledExportKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    qvt::test::BuildFixtureDrill(*document);
    const std::string drill = File("show.drlx");
    ASSERT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Saved);
    const std::string before = ReadFileBytes(drill);
    wxArrayString temporaries;
    const auto countTemporaries = [&temporaries]() {
        temporaries.clear();
        return wxDir::GetAllFiles(wxFileName::GetTempDir(), &temporaries, "QuorvantJSON_*", wxDIR_FILES);
    };
    const size_t temporaryBefore = countTemporaries();
    PerformerListSingleton::GetInstance()->AddPerformer(20, 20, "James");

    {
        qvt::test::FileSizeLimit limit(4096);
        EXPECT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Failed);
    }
    EXPECT_EQ(prompt.Questions().back().caption.ToStdString(), "Save Error");
    EXPECT_EQ(LastMessage().rfind("An Error occurred while trying to save drlx file\n" + drill + "\n", 0), 0u)
        << LastMessage();
    EXPECT_NE(LastMessage().find("\nThe file on disk is unchanged."), std::string::npos);
    // No file can be made in a folder that does not exist: the archive is never created.
    EXPECT_EQ(document->SaveDrlxRapid(File("no-such-folder/show.drlx")), DrillDocument::SaveResult::Failed);
    EXPECT_EQ(LastMessage().rfind("An Error occurred while trying to save drlx file\n" + File("no-such-folder/show.drlx") +
                                      "\nFailed to create archive",
                                  0),
              0u)
        << LastMessage();

    for (const char* step : {"Exporting performers and dots...", "Creating archive...", "Cleaning up..."}) {
        SCOPED_TRACE(step);
        qvt::platform::ScriptedProgress cancelling;
        cancelling.CancelAtText(step);
        const DrillDocument::SaveResult result = document->SaveDrlxRapid(drill);
        EXPECT_NE(result, DrillDocument::SaveResult::Saved);
    }
    EXPECT_EQ(ReadFileBytes(drill), before);
    EXPECT_EQ(countTemporaries(), temporaryBefore);
    wxArrayString beside;
    wxDir::GetAllFiles(dir.Path(), &beside);
    EXPECT_EQ(beside.size(), 1u);

    // File > Save on a drill from a JSON file marks it saved only after a completed write.
    document->SetCurrentDrillPath(drill);
    UndoSingleton::GetInstance()->SetSaved(false);
    {
        qvt::test::FileSizeLimit limit(4096);
        prompt.AnswerMessageBox(wxOK);
        EXPECT_EQ(document->SaveToOwnFile(), DrillDocument::SaveResult::Failed);
    }
    EXPECT_FALSE(UndoSingleton::GetInstance()->IsSaved());
    EXPECT_EQ(document->SaveToOwnFile(), DrillDocument::SaveResult::Saved);
    EXPECT_TRUE(UndoSingleton::GetInstance()->IsSaved());
    EXPECT_NE(ReadFileBytes(drill), before);
}

}  // namespace
