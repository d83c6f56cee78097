// What every open of the program does with what is no file of its kind: a named pipe (which would hold the open
// for good), a folder, and music that is no sound. Each is refused with a message that says why, and the drill
// and the music already open stay.

#include "drillfile/DrillDocumentTestSupport.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/CommandTable.h"
#include "frame/DrillFrame.h"
#include "support/PipeWatch.h"
#include "timeline/AudioTestSupport.h"
#include "timing/DrillMediaCtrl.h"

#include <wx/filename.h>

#include <functional>

namespace {

// Starts the program's opens on a real DrillFrame, with the answers to its dialogs queued
// beforehand in the fixture's prompt, and then reads the prompt's record of questions to see what
// the user was told. What must survive a refusal lives in shared singletons, the performer list
// and the media control, so each case loads a known drill or song first and compares afterwards.
// One test runs every open over a pipe and a folder; the other gives Load Music ordinary files
// that hold no playable sound.
class OpenRefusalTest : public qvt::test::DrillDocumentFixture {
protected:
    void SetUp() override
    {
        qvt::test::UseSilentAudio();
        DrillDocumentFixture::SetUp();
        frame = std::make_unique<DrillFrame>();
    }
    // Undoes SetUp in reverse: the frame goes while the media control and the base fixture's
    // document are still there.
    void TearDown() override
    {
        frame.reset();
        DrillMediaCtrl::DestroyInstance();
        DrillDocumentFixture::TearDown();
    }

    // The event is handled before this returns, so answers must be queued before the call and the
    // questions can be read right after it. The result is ignored: an id nobody handles shows only
    // in the checks that follow.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // With no question asked yet it gives an empty string, since back() on an empty list is
    // undefined.
    wxString LastMessage() const
    {
        return prompt.Questions().empty() ? wxString() : prompt.Questions().back().message;
    }
    static int Performers() { return PerformerListSingleton::GetInstance()->GetNumberOfPerformers(); }

    std::unique_ptr<DrillFrame> frame;
};

// Every open the user can start, handed the path as its dialog, the command line or the recent list would.
struct OpenPath {
    const char* name;
    const char* file;  // the name the path is given
    // Queues the answers its own dialogs need, then starts the open.
    std::function<void(const std::string&)> open;
};

TEST_F(OpenRefusalTest, APipeOrAFolderIsRefusedByEveryOpenWithTheReasonAndNothingIsLost)
{
    const std::string song = File("song.wav");
    ASSERT_TRUE(qvt::test::WriteTone(song, qvt::test::AudioFormat::Wav, 44100, 2, 1000));
    const OpenPath paths[] = {
        {"File > Open", "drill.drl",
         [this](const std::string& path) {
             prompt.AnswerFileDialog(path);
             Command(wxID_OPEN);
         }},
        {"File > Open of a drlx", "drill.drlx",
         [this](const std::string& path) {
             prompt.AnswerFileDialog(path);
             Command(wxID_OPEN);
         }},
        {"Import drlx", "drill.json",
         [this](const std::string& path) {
             prompt.AnswerFileDialog(path);
             Command(qvt::frame::CMD_IMPORT_DRLX);
         }},
        {"command line", "drill.drl",
         [this](const std::string& path) { frame->OpenFromCommandLine(path); }},
        {"recent list", "drill.drl",
         [this](const std::string& path) {
             AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
             // Emptied first so that the path is entry 0 and a count of 0 afterwards can only mean
             // that this entry was dropped.
             admin->ClearRecentFiles();
             admin->SetLastOpenedDrill(path);
             frame->OpenRecent(0);
             EXPECT_EQ(admin->GetRecentFileCount(), 0u) << "the entry is dropped";
         }},
        {"Load Music", "music.wav",
         [this](const std::string& path) {
             prompt.AnswerFileDialog(path);
             Command(qvt::frame::CMD_LOAD_MUSIC);
         }},
        {"Load Forms", "forms.frm",
         [this](const std::string& path) {
             prompt.AnswerFileDialog(path);
             Command(qvt::frame::CMD_LOAD_FORMS);
         }},
        {"Load Canvas", "field.cnv",
         [this](const std::string& path) {
             prompt.AnswerFileDialog(path);
             Gui::GetInstance()->LoadFieldFromDialog(nullptr);
         }},
        {"Load Ensemble", "band.json",
         [this](const std::string& path) {
             prompt.AnswerFileDialog(path);
             EXPECT_FALSE(frame->LoadEnsemble());
         }},
        {"a file the drill names, located by the user", "opener.wav",
         [this](const std::string& path) {
             // The folder "gone" is never made, so the music cannot be found there: Yes agrees to
             // look for it, and the file dialog then hands over the path under test.
             prompt.AnswerMessageBox(wxYES);
             prompt.AnswerFileDialog(path);
             document->GetTimeAxis()->LoadMusicFile(wxFileName(File("gone"), "opener.wav").GetFullPath());
         }},
    };
    int made = 0;
    for (const OpenPath& path : paths) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(path.name) + (pipe ? " of a pipe" : " of a folder"));
            const std::string at = File(std::to_string(++made) + (pipe ? "-pipe-" : "-folder-") + path.file);
            std::unique_ptr<qvt::test::PipeWatch> watch;
            if (pipe) {
                watch = std::make_unique<qvt::test::PipeWatch>(at);
                ASSERT_TRUE(watch->Made());
            } else {
                ASSERT_TRUE(wxFileName::Mkdir(at));
            }
            document->NewDrill();
            qvt::test::BuildFixtureDrill(*document);
            // Marked saved after the build, so that no question about unsaved changes comes before
            // the refusal.
            UndoSingleton::GetInstance()->SetSaved(true);
            ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(song));
            // The prompt keeps the questions of earlier cases, so without this count an open that
            // said nothing could pass on the message of the case before.
            const size_t asked = prompt.Questions().size();

            path.open(at);

            if (watch) {
                // Opening a pipe to read normally waits for a writer, so the refusal has to come
                // from the kind of file, before any open.
                EXPECT_FALSE(watch->HadToUnblock()) << "the pipe was opened";
            }
            ASSERT_GT(prompt.Questions().size(), asked) << "the user is told";
            const wxString reason = pipe ? "is no ordinary file (a pipe, a device or a socket) and cannot be opened."
                                         : "is a folder, not a file.";
            EXPECT_TRUE(LastMessage().Contains(reason)) << LastMessage();
            EXPECT_FALSE(LastMessage().Contains("does not exist")) << LastMessage();
            EXPECT_EQ(Performers(), 5) << "the drill stays";
            EXPECT_EQ(DrillMediaCtrl::GetInstance()->GetFileName(), song) << "the music stays";
        }
    }
}

// Load Music of a file that is no sound says so, and why; the music loaded before plays on.
TEST_F(OpenRefusalTest, MusicThatIsNoSoundIsRefusedWithTheReason)
{
    const char* const kNoSound =
        "It is not a sound file that Quorvant can play (such as MP3, WAV, FLAC or Ogg), or it is damaged.";
    const std::string song = File("song.wav");
    ASSERT_TRUE(qvt::test::WriteTone(song, qvt::test::AudioFormat::Wav, 44100, 2, 1000));
    const std::string wav = qvt::test::ReadFileBytes(song);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"notes.mp3", "these are my notes, not music", kNoSound},
        {"empty.wav", "", "It is empty."},
        {"cut.wav", wav.substr(0, 30), kNoSound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(song));
        qvt::test::WriteFileBytes(File(c.name), c.bytes);
        prompt.AnswerFileDialog(File(c.name));
        prompt.AnswerMessageBox(wxOK);
        Command(qvt::frame::CMD_LOAD_MUSIC);
        // Had no warning come up, the last question would be the file dialog.
        ASSERT_EQ(prompt.Questions().back().kind, qvt::platform::ScriptedPrompt::Kind::MessageBox);
        // The expected text borrows the message's own last line, so this checks the lines before
        // it; the reason is compared on its own next.
        EXPECT_EQ(LastMessage(), wxString("Warning: the file \"") + c.name + "\"\nCannot be opened.\n" +
                                     LastMessage().AfterLast('\n'));
        EXPECT_EQ(LastMessage().AfterLast('\n'), c.reason);
        EXPECT_EQ(prompt.Questions().back().caption, "Quorvant: Drill Design");
        EXPECT_EQ(DrillMediaCtrl::GetInstance()->GetFileName(), song);
        // The drill stores its music path apart from what the player has loaded, so both are
        // checked.
        EXPECT_NE(document->GetSegmentMusicPath(), File(c.name));
    }
}

}  // namespace
