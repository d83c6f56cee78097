/*
 * Checks how the time axis stores its music settings and set times, and how it finds the music
 * file a drill names. The axis is written to and read from Boost text archives and JSON, including
 * older archive versions, damaged counts and out-of-range times. The music itself lives in the
 * media control singleton, shared by the axes in a test, so tests unload it before checking that a
 * load brings it back. A fake host records the calls the axis makes and holds the production's
 * music path. User questions are answered by a scripted prompt, which also shows whether anything
 * was asked.
 */
#include "timing/TimeAxis.h"

#include "foundation/BoostArchive.h"
#include "foundation/Misc.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"
#include "support/TestLog.h"
#include "timing/TimeAxisTestSupport.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvt::test::AudioFormat;
using Ints = std::vector<int>;

// Works with two places for music: a temporary drill folder and the Music content folder. The
// latter outlives the test, so files put there are listed for removal.
class TimeAxisFilesTest : public qvt::test::TimeAxisFixture {
protected:
    void SetUp() override
    {
        TimeAxisFixture::SetUp();
        // Three sets of 8 counts at 120 beats a minute: a count takes 500 ms, so a set lasts 4000
        // ms, the step seen in the expected times below.
        Build({{{8}, 120}, {{8}, 120}, {{8}, 120}});
        musicFolder = qvt::misc::GetMusicDir(false);
        // The full flag makes missing parent folders too and accepts a folder that is already
        // there.
        wxFileName::Mkdir(musicFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        axis.SetDrillFolder(drillFolder.Path());
    }
    void TearDown() override
    {
        // Removes only the listed files and leaves the folder, which may hold others.
        for (const wxString& file : madeInMusicFolder)
            wxRemoveFile(file);
        TimeAxisFixture::TearDown();
    }

    // A short tone in the Music content folder, removed after the test.
    wxString ToneInMusicFolder(const std::string& name)
    {
        const wxString path = wxFileName(musicFolder, wxString::FromUTF8(name)).GetFullPath();
        // An ASSERT cannot be used in a function that returns a value, so a failed write is
        // recorded and the test goes on.
        EXPECT_TRUE(qvt::test::WriteTone(path.utf8_string(), AudioFormat::Wav, 22050, 1, 400));
        madeInMusicFolder.push_back(path);
        return path;
    }
    static wxString ToneIn(const qvt::test::TempDir& dir, const std::string& name)
    {
        EXPECT_TRUE(qvt::test::WriteTone(dir.File(name), AudioFormat::Wav, 22050, 1, 400));
        return wxString::FromUTF8(dir.File(name));
    }

    // Returns the axis as archive text.
    std::string SaveArchive()
    {
        // The archive needs its own scope: Boost writes the closing line break when the archive is
        // destroyed, so the text is complete only after that.
        std::ostringstream out;
        {
            qvt::TextOArchive archive(out);
            // Saved through a const reference, as Boost expects for objects it may track.
            archive << static_cast<const TimeAxis&>(axis);
        }
        return out.str();
    }
    // An exception from a damaged archive passes through to the caller, which the damage test
    // relies on.
    void LoadArchive(TimeAxis& target, const std::string& text)
    {
        std::istringstream in(text);
        qvt::TextIArchive archive(in);
        archive >> target;
    }

    std::string EmitJson()
    {
        // The document must be an object before the axis can add its music member to it.
        rapidjson::Document document;
        document.SetObject();
        axis.EmitMusicJsonRapid(document, document.GetAllocator());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        return buffer.GetString();
    }
    void ImportJson(const std::string& text)
    {
        rapidjson::Document document;
        document.Parse(text.c_str());
        // A failure here leaves only this helper; the calling test carries on and fails at its own
        // checks.
        ASSERT_FALSE(document.HasParseError()) << text;
        axis.ImportMusicJsonRapid(document);
    }

    DrillMediaCtrl& Music() { return *DrillMediaCtrl::GetInstance(); }

    qvt::test::TempDir drillFolder{"quorvant-drill"};
    wxString musicFolder;
    std::vector<wxString> madeInMusicFolder;
};

TEST_F(TimeAxisFilesTest, ArchiveRoundTripWithMusic)
{
    // The space in the name matters: strings in a text archive are preceded by their length, so a
    // space must not end the path.
    const wxString song = ToneInMusicFolder("round trip.wav");
    ASSERT_TRUE(Music().Load(song));
    axis.SetUseMusicTempo(true);
    axis.SetSetTimes({-1000, 0, 4000});
    axis.SetMusicStart(-750);
    const std::string text = SaveArchive();

    // Emptied so that music found loaded below can only have come from reading the archive.
    DrillMediaCtrl::Unload();
    TimeAxis loaded;
    // The host is set before reading, since loading calls it to lock the range end and to announce
    // the music.
    loaded.SetHost(&host);
    LoadArchive(loaded, text);
    EXPECT_TRUE(loaded.GetUseMusicTempo());
    EXPECT_EQ(loaded.GetSetTimes(), (Ints{-1000, 0, 4000}));
    EXPECT_EQ(loaded.GetMusicStart(), -750);
    EXPECT_TRUE(Music().IsLoaded());
    EXPECT_EQ(Music().GetFileName(), song);
    // The 3 is the number of sets built by the fixture.
    EXPECT_TRUE(host.Called("LockPlaybackRangeEndAt 3"));
    EXPECT_TRUE(host.Called("OnMusicLoaded"));
    EXPECT_EQ(loaded.GetSetFlagPositions().size(), 3u) << "laid out after loading";
}

TEST_F(TimeAxisFilesTest, ArchiveWithoutMusicHoldsNoPath)
{
    axis.SetSetTimes({0, 4000});
    axis.SetMusicStart(-20);
    const std::string text = SaveArchive();
    // After Boost's own header, 0 and 2 are the tracking flag and class version. Then come tempo
    // use (0), the list of times as count 2, item version 0 and the values 0 and 4000, the flag
    // for music (0, so no path follows) and the music start of -20. This is the stored format, so
    // a change here affects saved drills.
    EXPECT_EQ(text, "22 serialization::archive 20 0 2 0 2 0 0 4000 0 -20\n");

    TimeAxis loaded;
    LoadArchive(loaded, text);
    EXPECT_FALSE(loaded.GetUseMusicTempo());
    EXPECT_EQ(loaded.GetSetTimes(), (Ints{0, 4000}));
    EXPECT_EQ(loaded.GetMusicStart(), -20);
    EXPECT_FALSE(Music().IsLoaded());
}

TEST_F(TimeAxisFilesTest, OlderArchiveVersionsSkipTheirOldFields)
{
    const wxString song = ToneInMusicFolder("old.wav");
    const std::string path = song.utf8_string();
    // Version 0 reads as tempo use 1, an old list of three entries (5 6 7) that is skipped, then
    // the times 1000 and 3000, and nothing about music, so the start is 0. Version 1 skips a
    // one-entry list (9), reads the times, the music flag and path, skips the old field 77 and
    // takes -400 as the start. Its layout adds a third time: 3000 + 4000 = 7000.
    const struct {
        const char* name;
        std::string text;
        bool music;
        int64_t musicStart;
        bool rangeLocked;  // and laid out, which extends the times to one per set
        Ints setTimes;
    } cases[] = {
        {"version 0", "22 serialization::archive 20 0 0 1 3 0 5 6 7 2 0 1000 3000\n", false, 0, false, {1000, 3000}},
        {"version 1", "22 serialization::archive 20 0 1 1 1 0 9 2 0 1000 3000 1 " + std::to_string(path.size()) +
                          " " + path + " 77 -400\n",
         true, -400, true, {1000, 3000, 7000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrillMediaCtrl::Unload();
        // The host is shared by the cases, so calls recorded in one must not satisfy the next.
        host.calls.clear();
        TimeAxis loaded;
        loaded.SetHost(&host);
        LoadArchive(loaded, c.text);
        EXPECT_TRUE(loaded.GetUseMusicTempo());
        EXPECT_EQ(loaded.GetSetTimes(), c.setTimes);
        EXPECT_EQ(loaded.GetMusicStart(), c.musicStart);
        EXPECT_EQ(Music().IsLoaded(), c.music);
        EXPECT_EQ(host.Called("LockPlaybackRangeEndAt 3"), c.rangeLocked);
    }
}

// A damaged count of set times is refused before room is taken for it, in the current list and in the old one.
TEST_F(TimeAxisFilesTest, DamagedSetTimeCountsAreRefused)
{
    const std::string header = "22 serialization::archive 20 0 ";
    // The million spaces make the text longer than 100001 short numbers would need. A check of the
    // count against the remaining text alone would let it through, so the refusal has to come from
    // the limit on the count itself.
    const std::string overCap = "100001 0 " + std::string(1 << 20, ' ') + "1 2 3";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"four billion set times", header + "2 1 4000000000 0 1000 3000 0 0\n"},
        {"one more than the set list holds", header + "2 1 " + overCap + "\n"},
        {"four billion old entries", header + "0 1 4000000000 0 5 6 7 2 0 1000 3000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeAxis loaded;
        loaded.SetHost(&host);
        EXPECT_THROW(LoadArchive(loaded, c.text), boost::archive::archive_exception);
        // Capacity is checked rather than size, because memory reserved before the exception would
        // leave the size at 0.
        EXPECT_LT(loaded.GetSetTimes().capacity(), 1000u);
    }
}

TEST_F(TimeAxisFilesTest, JsonRoundTrip)
{
    const wxString song = ToneInMusicFolder("json song.wav");
    // The path in the JSON comes from the host's production, not from the player, which has
    // nothing loaded here.
    host.segmentMusicPath = song;
    axis.SetUseMusicTempo(true);
    axis.SetMusicStart(-1500);
    axis.SetSetTimes({0, 4000, 8000});
    const std::string text = EmitJson();
    EXPECT_EQ(text, "{\"music\":{\"useMusicTempo\":true,\"musicStart\":-1500,\"musicPath\":\"" +
                        song.utf8_string() + "\",\"setTimes\":[0,4000,8000]}}");

    // A real JSON reader takes it.
    const std::string file = drillFolder.File("music.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next line reads it.
    std::ofstream(file) << text;
    // Needs python3 on the path; the result is 0 only if the parser accepts the file.
    EXPECT_EQ(std::system(("python3 -m json.tool '" + file + "' > /dev/null").c_str()), 0);

    // Axis and host are both cleared, so the values checked below must come from the text.
    axis.Reset();
    host.segmentMusicPath.clear();
    ImportJson(text);
    EXPECT_TRUE(axis.GetUseMusicTempo());
    EXPECT_EQ(axis.GetMusicStart(), -1500);
    EXPECT_EQ(axis.GetSetTimes(), (Ints{0, 4000, 8000}));
    EXPECT_EQ(host.segmentMusicPath, song);
    EXPECT_TRUE(Music().IsLoaded());
}

TEST_F(TimeAxisFilesTest, JsonLeavesOutEmptyMembers)
{
    // An empty path and an empty list are left out, while the flag and the start are written even
    // at false and 0.
    EXPECT_EQ(EmitJson(), "{\"music\":{\"useMusicTempo\":false,\"musicStart\":0}}");
}

TEST_F(TimeAxisFilesTest, JsonReaderSkipsWhatIsMissingOrMistyped)
{
    // A missing member keeps the value set before the import, but a mistyped one differs by kind:
    // the tempo flag is kept, a start of 1.5 becomes 0, a list entry that is no number becomes 0
    // in its place so that later times stay with their sets, and a list that is no array empties
    // the times.
    const struct {
        const char* name;
        const char* json;
        bool useMusicTempo;
        int64_t musicStart;
        Ints setTimes;
    } cases[] = {
        {"no music member", "{}", true, 250, {5, 6}},
        {"music not an object", "{\"music\":[1,2]}", true, 250, {5, 6}},
        {"set times only", "{\"music\":{\"setTimes\":[0,4000]}}", true, 250, {0, 4000}},
        {"mistyped members", "{\"music\":{\"useMusicTempo\":\"no\",\"musicStart\":1.5,\"setTimes\":[1,\"x\",3]}}",
         true, 0, {1, 0, 3}},
        {"set times not an array", "{\"music\":{\"useMusicTempo\":false,\"setTimes\":7}}", false, 250, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to values unlike the defaults before each import, so that a kept value can be told
        // from a reset one.
        axis.SetUseMusicTempo(true);
        axis.SetMusicStart(250);
        axis.SetSetTimes({5, 6});
        host.segmentMusicPath = "kept.mp3";
        ImportJson(c.json);
        EXPECT_EQ(axis.GetUseMusicTempo(), c.useMusicTempo);
        EXPECT_EQ(axis.GetMusicStart(), c.musicStart);
        EXPECT_EQ(axis.GetSetTimes(), c.setTimes);
        // None of the texts has a music path, so the production's name stays and nothing is loaded
        // for it.
        EXPECT_EQ(host.segmentMusicPath, "kept.mp3");
        EXPECT_FALSE(Music().IsLoaded());
    }
}

// A set time is held within a day of the music's start, as read from either form and as the layout extends the
// times to one per set (three sets of 8 counts at 120: the extension adds 4000 ms a set).
TEST_F(TimeAxisFilesTest, SetTimesBeyondADayAreHeldInBothForms)
{
    // 24 x 60 x 60 x 1000 milliseconds.
    constexpr int kDay = 86400000;
    // Ends with class version 2 and tempo use on; each archive case goes on from the count of set
    // times.
    const std::string archive = "22 serialization::archive 20 0 2 1 ";
    const struct {
        const char* name;
        std::string text;
        bool json;
        // The expected list has three times because the layout fills up to one per set. From
        // 86399000 the next would be 86403000, which is held at 86400000, and the third is held
        // there too. From the smallest int the first is held at -86400000, and the added sets
        // follow at 4000 ms steps.
        Ints setTimes;
    } cases[] = {
        {"largest int", "{\"music\":{\"useMusicTempo\":true,\"setTimes\":[0,2147483647]}}", true, {0, kDay, kDay}},
        {"beyond an int either way",
         "{\"music\":{\"useMusicTempo\":true,\"setTimes\":[-2147483648,0,1000000000000]}}", true,
         {-kDay, 0, kDay}},
        {"extended past a day", "{\"music\":{\"useMusicTempo\":true,\"setTimes\":[86399000]}}", true,
         {86399000, kDay, kDay}},
        {"archive", archive + "2 0 0 2147483647 0 0\n", false, {0, kDay, kDay}},
        {"archive, smallest int", archive + "1 0 -2147483648 0 0\n", false, {-kDay, -kDay + 4000, -kDay + 8000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeAxis loaded;
        loaded.SetHost(&host);
        TimeAxis& target = c.json ? axis : loaded;
        if (c.json) {
            ImportJson(c.text);
            // Importing JSON does not extend the times by itself, so the layout is asked for here;
            // reading an archive with a host set does it as part of the load.
            axis.CalculateSetAndCount();
        } else {
            LoadArchive(loaded, c.text);
        }
        EXPECT_EQ(target.GetSetTimes(), c.setTimes);
        // The count before set 1 lies one count of set 1 before its flag.
        EXPECT_LT(target.GetTimeForSetAndCount(1, 0), target.GetTimeForSetAndCount(1, 1));
    }
}

// Where a music file named by a drill is looked for, and what the user is asked.
TEST_F(TimeAxisFilesTest, MusicIsFoundBesideTheDrillOrInTheMusicFolder)
{
    qvt::test::TempDir elsewhere("quorvant-elsewhere");
    const wxString beside = ToneIn(drillFolder, "beside.wav");
    const wxString inMusic = ToneInMusicFolder("shared.wav");
    // Shares its name with the tone in the Music folder, so the refused path can still lead to
    // that copy by name.
    const wxString outside = ToneIn(elsewhere, "shared.wav");
    const wxString outsideOnly = ToneIn(elsewhere, "lonely.wav");
    // The folder gone is never made: the path leads nowhere, and only its last part can be used
    // for the search.
    const wxString movedBeside = wxString::FromUTF8(elsewhere.File("gone/beside.wav"));
    // Both folders lie in the same temporary folder.
    const wxString escaping = wxString::FromUTF8(drillFolder.Path() + "/../" +
                                                 wxFileName(elsewhere.Path()).GetFullName().utf8_string() +
                                                 "/lonely.wav");
    // The production names the music as the drill file did, until music found elsewhere takes its place.
    const struct {
        const char* name;
        wxString path;
        wxString loaded;  // empty: nothing loaded
        bool refused;
        bool asked;
        wxString named;  // the production's music afterwards
    } cases[] = {
        {"as named beside the drill", beside, beside, false, false, beside},
        {"a relative name beside the drill", "beside.wav", beside, false, false, "beside.wav"},
        {"as named in the Music folder", inMusic, inMusic, false, false, inMusic},
        {"moved: found by name beside the drill", movedBeside, beside, false, false, beside},
        {"elsewhere: refused, the Music folder's copy", outside, inMusic, true, false, inMusic},
        {"elsewhere and nowhere else: the user declines", outsideOnly, "", true, true, outsideOnly},
        {"dots climbing out of the drill's folder", escaping, "", true, true, escaping},
        {"empty", "", "", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrillMediaCtrl::Unload();
        host.segmentMusicPath = c.path;
        qvt::platform::ScriptedPrompt prompt;
        // Declines the offer to locate the music. The cases that ask nothing leave this answer
        // unused, so unused answers are not checked here.
        prompt.AnswerMessageBox(wxNO);
        // Declared after the prompt, so it is destroyed first and the prompt outlives its use.
        qvt::platform::ScopedPrompt scoped(prompt);
        qvt::test::LogCapture log;
        axis.LoadMusicFile(c.path);
        EXPECT_EQ(Music().IsLoaded(), !c.loaded.empty());
        // The file name is compared only when music is expected; the other cases are settled by
        // the loaded check above.
        if (!c.loaded.empty()) {
            EXPECT_EQ(Music().GetFileName(), c.loaded);
        }
        EXPECT_EQ(log.Contains("PanelTimeline::LoadMusicFile: refused", wxLOG_Warning), c.refused);
        EXPECT_EQ(!prompt.Questions().empty(), c.asked);
        EXPECT_EQ(host.segmentMusicPath, c.named);
    }
}

// Music the user locates for a drill whose music is missing becomes the drill's music: the production names it
// (music from a folder drills do not read music from by its copy in the Music folder), so that the drill plays it
// when opened again without asking.
TEST_F(TimeAxisFilesTest, MusicTheUserLocatesIsLoadedAndKept)
{
    qvt::test::TempDir elsewhere("quorvant-elsewhere");
    const wxString fromElsewhere = ToneIn(elsewhere, "picked.wav");
    const wxString beside = ToneIn(drillFolder, "beside.wav");
    const wxString copy = wxFileName(musicFolder, "picked.wav").GetFullPath();
    // The copy is made by the code being tested, not by a helper, so it is listed for removal by
    // hand.
    madeInMusicFolder.push_back(copy);
    const struct {
        const char* name;
        wxString located;
        wxString kept;
    } cases[] = {
        {"located beside the drill", beside, beside},
        {"located elsewhere: its copy in the Music folder", fromElsewhere, copy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrillMediaCtrl::Unload();
        host.calls.clear();
        const wxString missing = "C:\\Shows\\missing.mp3";
        host.segmentMusicPath = missing;
        {
            qvt::platform::ScriptedPrompt prompt;
            prompt.AnswerMessageBox(wxYES);
            prompt.AnswerFileDialog(c.located);
            qvt::platform::ScopedPrompt scoped(prompt);
            axis.LoadMusicFile(missing);
            // Both answers must be used: yes to locating the music, then the file chosen.
            EXPECT_TRUE(prompt.AllAnswersUsed());
        }
        EXPECT_TRUE(Music().IsLoaded());
        // The file the user picked is what plays now, even when the production already names the
        // copy; the copy plays from the next opening on.
        EXPECT_EQ(Music().GetFileName(), c.located);
        EXPECT_TRUE(host.Called("OnMusicLoaded"));
        EXPECT_EQ(host.segmentMusicPath, c.kept);
        EXPECT_TRUE(wxFileExists(c.kept));

        // Opened again: the music the production names plays, and nobody is asked.
        DrillMediaCtrl::Unload();
        qvt::platform::ScriptedPrompt again;
        qvt::platform::ScopedPrompt scoped(again);
        axis.LoadMusicFile(host.segmentMusicPath);
        // The kept path lies in a folder drills may read from, so it loads without a question.
        EXPECT_TRUE(again.Questions().empty());
        EXPECT_EQ(Music().GetFileName(), c.kept);
    }
}

TEST_F(TimeAxisFilesTest, MusicLocatedThatCannotBeOpenedLeavesTheNameAsItWas)
{
    const std::string bad = drillFolder.File("broken.mp3");
    // The name looks like music but the content is plain text, so the file is found and then fails
    // to open.
    std::ofstream(bad) << "not music";
    const wxString missing = "C:\\Shows\\missing.mp3";
    host.segmentMusicPath = missing;
    qvt::platform::ScriptedPrompt prompt;
    prompt.AnswerMessageBox(wxYES);
    prompt.AnswerFileDialog(wxString::FromUTF8(bad));
    // The answers are used in order: agree to locate, choose the file, then dismiss the message
    // that it cannot be opened.
    prompt.AnswerMessageBox(wxOK);
    qvt::platform::ScopedPrompt scoped(prompt);
    axis.LoadMusicFile(missing);
    EXPECT_FALSE(Music().IsLoaded());
    // The production's name is replaced only after a successful load, so a bad choice does not
    // lose the original name.
    EXPECT_EQ(host.segmentMusicPath, missing);
}

TEST_F(TimeAxisFilesTest, MusicThatCannotBeOpenedIsReported)
{
    const std::string bad = drillFolder.File("broken.mp3");
    std::ofstream(bad) << "not music";
    qvt::platform::ScriptedPrompt prompt;
    // One answer only: the file lies beside the drill and is found, so there is no question about
    // locating it, just the error to dismiss.
    prompt.AnswerMessageBox(wxOK);
    qvt::platform::ScopedPrompt scoped(prompt);
    qvt::test::LogCapture log;
    axis.LoadMusicFile(wxString::FromUTF8(bad));
    EXPECT_FALSE(Music().IsLoaded());
    // The reason follows on a line of its own.
    const wxString message = "Warning: the file \"broken.mp3\"\nCannot be opened.\nIt is not a sound file that "
                             "Quorvant can play (such as MP3, WAV, FLAC or Ogg), or it is damaged.";
    // The log line carries the same text as the message box, after the method's prefix.
    EXPECT_TRUE(log.Contains(("PanelTimeline::LoadMusicFile: " + message).utf8_string(), wxLOG_Error));
    // Must be fatal, since the checks after it read the first question.
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0].message, message);
    EXPECT_EQ(prompt.Questions()[0].caption, "Quorvant: Drill Design");
    EXPECT_EQ(prompt.Questions()[0].style, wxOK | wxICON_ERROR);
    // The host is told about music only when it really loaded.
    EXPECT_FALSE(host.Called("OnMusicLoaded"));
}

} // namespace
