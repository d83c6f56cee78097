// Starts the real program under the test's display with a home folder of its own, drives it through its
// automation script, and reads what it left behind: logs, content folders, the autosave file, a screenshot.

#include "foundation/ZipPackage.h"
#include "printing/PrintingTestSupport.h"
#include "support/DeepXml.h"
#include "support/FileBytes.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <boost/filesystem.hpp>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <iostream>
#include <string>

namespace {

class ProgramRunTest : public ::testing::Test {
protected:
    // Runs the program once with the script; its exit code. A run that fails shows its error output (a
    // sanitizer's report, an uncaught exception) in the test's.
    int Run(const wxString& script, const wxString& argument = wxString())
    {
        const wxExecuteEnv env = Environment(script);
        wxArrayString output, errors;
        // A run that hangs (a dialog nobody answers) is ended, and fails.
        wxString command = wxString("timeout -s KILL 300 \"") + QUORVANT_PROGRAM + "\"";
        if (!argument.empty())
            command += " \"" + argument + "\"";
        const int code = static_cast<int>(wxExecute(command, output, errors, wxEXEC_BLOCK, &env));
        m_errors = wxJoin(errors, '\n', '\0');
        if (code != 0 && !script.Contains("kill"))
            std::cerr << "The run of \"" << script << "\" ended with " << code << ":\n"
                      << wxJoin(errors, '\n', '\0') << std::endl;
        return code;
    }
    // The same with an argument handed over byte for byte, as a shell would hand over a file name that is no
    // text in the system's encoding.
    int RunWithBytes(const wxString& script, const std::string& argument)
    {
        const wxExecuteEnv env = Environment(script);
        const char* const argv[] = {QUORVANT_PROGRAM, argument.c_str(), nullptr};
        return static_cast<int>(wxExecute(argv, wxEXEC_BLOCK, nullptr, &env));
    }
    wxExecuteEnv Environment(const wxString& script) const
    {
        wxExecuteEnv env = qvt::test::ProgramEnvironment(m_home.Path(), script);
        if (!m_resources.empty())
            env.env["QUORVANT_RESOURCES"] = m_resources;
        return env;
    }

    // The product folder in the test's documents folder, found by the log the program writes there.
    wxString ProductFolder() const
    {
        wxArrayString logs;
        wxDir::GetAllFiles(m_home.Path(), &logs, "QuorvantLog_1.log", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        return logs.empty() ? wxString() : wxFileName(logs[0]).GetPath();
    }
    wxString Read(const wxString& relative) const
    {
        wxString text;
        const wxString path = ProductFolder() + "/" + relative;
        if (wxFileExists(path))
            wxFFile(path).ReadAll(&text);
        return text;
    }
    // The positions the last run's "report" step wrote, one line per performer and set.
    wxArrayString ReportedPositions() const
    {
        wxArrayString positions;
        for (const wxString& line : wxSplit(Read("QuorvantLog_1.log"), '\n'))
            if (line.Contains("Automation: position "))
                positions.Add(line.AfterFirst(']').Trim(false));
        return positions;
    }
    // The share of a screenshot's pixels that are black (what a pane without its images, or a view that does not
    // draw, shows).
    static double BlackShare(const wxImage& screenshot)
    {
        int black = 0;
        const unsigned char* rgb = screenshot.GetData();
        const int pixels = screenshot.GetWidth() * screenshot.GetHeight();
        for (int i = 0; i < pixels; ++i, rgb += 3)
            black += rgb[0] < 8 && rgb[1] < 8 && rgb[2] < 8;
        return pixels > 0 ? static_cast<double>(black) / pixels : 1.0;
    }
    static wxString ScreenshotPath(const wxString& name) { return qvt::test::ScreenshotPath(name); }
    bool Exists(const wxString& relative) const { return wxFileName::Exists(ProductFolder() + "/" + relative); }

    qvt::test::TempDir m_home{"quorvant-run"};
    // What the last run wrote to its error output.
    wxString m_errors;
    wxString m_resources;  // the resource folder the program is pointed at; its own search when empty
};

TEST_F(ProgramRunTest, StartsLogsRotatesAutosavesAndRecoversAfterACrash)
{
    const wxString shot = ScreenshotPath("main-frame.png");

    // First start: the frame with its panes, the log with its header, the content folders.
    ASSERT_EQ(Run("wait=500;screenshot=" + shot + ";close"), 0);
    ASSERT_FALSE(ProductFolder().empty()) << "no log was written";
    const wxString first = Read("QuorvantLog_1.log");
    EXPECT_TRUE(first.Contains("Starting Quorvant Logging...")) << first;
    EXPECT_TRUE(first.Contains("Quorvant Version: 2.2.00"));
    EXPECT_TRUE(first.Contains("DrillFrame::OnInit: Quorvant closed properly last time"));
    EXPECT_TRUE(first.Contains("Shutdown completed successfully"));
    for (const char* folder : {"Canvases", "Drills", "Drums", "Flags", "Forms", "Music", "Props", "Uniforms",
                               "PerformerMarkers"})
        EXPECT_TRUE(wxDirExists(ProductFolder() + "/" + folder)) << folder;
    wxImage screenshot;
    ASSERT_TRUE(screenshot.LoadFile(shot, wxBITMAP_TYPE_PNG));
    EXPECT_GT(screenshot.GetWidth(), 900);
    // Every pane draws the program's artwork: a pane whose images are missing shows up as a black box.
    EXPECT_LT(BlackShare(screenshot), 0.01) << "black pixels in the window";

    // Five starts leave four logs, the newest first.
    for (int run = 2; run <= 5; ++run)
        ASSERT_EQ(Run("close"), 0) << "run " << run;
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(Exists(wxString::Format("QuorvantLog_%d.log", n))) << n;
    EXPECT_FALSE(Exists("QuorvantLog_5.log"));
    EXPECT_TRUE(Read("QuorvantLog_4.log").Contains("Quorvant closed properly last time"));

    // A run that changes the drill, autosaves and dies leaves its autosave file and no clean shut-down.
    Run("change;autosave;kill");
    EXPECT_TRUE(Exists("Drills/__autoSave.tmp"));
    const wxString crashed = Read("QuorvantLog_1.log");
    EXPECT_TRUE(crashed.Contains("] Saved.")) << crashed;
    EXPECT_FALSE(crashed.Contains("Shutdown completed successfully"));

    // The next start offers the autosaved drill; the script accepts, and a clean close deletes the file.
    ASSERT_EQ(Run("answers=yes;close"), 0);
    const wxString recovered = Read("QuorvantLog_1.log");
    EXPECT_TRUE(recovered.Contains("Quorvant didn't close properly last time!")) << recovered;
    EXPECT_TRUE(recovered.Contains("Automation: asked \"Quorvant did not close properly")) << recovered;
    EXPECT_TRUE(recovered.Contains("answered yes"));
    EXPECT_TRUE(recovered.Contains("DrillFrame::prv_OfferAutoSaveRecovery: opened the autosaved drill"));
    EXPECT_FALSE(Exists("Drills/__autoSave.tmp"));
    EXPECT_TRUE(recovered.Contains("Shutdown completed successfully"));
}

// New, two sets added, a performer moved, Save As; then the drill is opened again from the recent list and
// from the command line, and the performers stand where they were. The same through a ".drlx" file.
TEST_F(ProgramRunTest, ASavedDrillOpensAgainFromTheRecentListAndTheCommandLine)
{
    const wxString shot = ScreenshotPath("frame-with-menus.png");
    const wxString drl = m_home.Path() + "/x.drl";
    const wxString drlx = m_home.Path() + "/x.drlx";

    // 5002 New, 300 Add (twice), 5004 Save As (the drill, then no production file), 16017 Export drlx.
    ASSERT_EQ(Run("files=" + drl + ",," + drlx + ";command=5002;addperformer=2,4;addperformer=-6,0;command=300;"
                  "command=300;move=1,10.5,-3;command=5004;command=16017;report;wait=300;screenshot=" + shot +
                  ";close"),
              0);
    const wxArrayString written = ReportedPositions();
    ASSERT_EQ(written.size(), 6u) << Read("QuorvantLog_1.log");
    EXPECT_TRUE(written[2].Contains("position 1 set 3: 10.50,-3.00")) << written[2];
    ASSERT_TRUE(wxFileExists(drl));
    ASSERT_TRUE(wxFileExists(drlx));
    wxImage screenshot;
    ASSERT_TRUE(screenshot.LoadFile(shot, wxBITMAP_TYPE_PNG));

    // The recent list's newest entry is the saved drill (an export is no drill of the user's).
    ASSERT_EQ(Run("command=16002;report;close"), 0);
    EXPECT_EQ(ReportedPositions(), written);
    for (const wxString& file : {drl, drlx}) {
        ASSERT_EQ(Run("report;close", file), 0) << file;
        EXPECT_EQ(ReportedPositions(), written) << file;
        EXPECT_TRUE(Read("QuorvantLog_1.log").Contains("DrillFrame::OpenFromCommandLine")) << file;
    }

    // A run that moves the performer again and dies offers the autosaved drill, which is the drill it left.
    Run("move=2,-7,1.5;autosave;kill", drl);
    ASSERT_EQ(Run("answers=yes;report;close"), 0);
    const wxArrayString recovered = ReportedPositions();
    ASSERT_EQ(recovered.size(), 6u);
    EXPECT_TRUE(recovered[3].Contains("position 2 set 1: -7.00,1.50")) << recovered[3];
    EXPECT_EQ(recovered[2], written[2]);
}

// The screenshot step reads the screen afresh each time: a view shown after an earlier screenshot (the drill
// page, white paper where the field was green) is what the next one holds.
TEST_F(ProgramRunTest, AScreenshotShowsWhatWasShownAfterTheOneBefore)
{
    const wxString field = ScreenshotPath("program-field.png");
    const wxString page = ScreenshotPath("program-drill-page.png");

    // 700: View > Drill Page.
    ASSERT_EQ(Run("screenshot=" + field + ";command=700;screenshot=" + page + ";close"), 0);
    const auto paperShare = [](const wxString& file) {
        wxImage shot;
        if (!shot.LoadFile(file, wxBITMAP_TYPE_PNG))
            return -1.0;
        int paper = 0;
        const unsigned char* rgb = shot.GetData();
        const int pixels = shot.GetWidth() * shot.GetHeight();
        for (int i = 0; i < pixels; ++i, rgb += 3)
            paper += rgb[0] > 235 && rgb[1] > 235 && rgb[2] > 235;
        return static_cast<double>(paper) / pixels;
    };
    const double before = paperShare(field);
    const double after = paperShare(page);
    ASSERT_GE(before, 0.0) << "no screenshot before";
    ASSERT_GE(after, 0.0) << "no screenshot after";
    EXPECT_LT(before, 0.1) << "the field is no paper";
    EXPECT_GT(after, 0.3) << "the drill page shows in the second screenshot";
}

// A file name that is no text in the system's encoding (UTF-8) cannot be handed on to the file system by the
// program: it is not dropped in silence, the user is told.
TEST_F(ProgramRunTest, AFileNameThatIsNoUtf8TextIsReported)
{
    const std::string name = m_home.Path() + "/caf\xE9.drl";  // "café.drl" in Latin-1
    ASSERT_EQ(RunWithBytes("close", name), 0);
    const wxString log = Read("QuorvantLog_1.log");
    EXPECT_TRUE(log.Contains("Automation: asked \"The name of the file given on the command line is not valid text")) << log;
    EXPECT_TRUE(log.Contains(m_home.Path() + "/caf?.drl")) << log;
    EXPECT_TRUE(log.Contains("Shutdown completed successfully"));
}

// Start-up with every GIF of the resource folder cut off in its middle (a damaged installation): the program
// starts and closes, and the log names each image refused.
TEST_F(ProgramRunTest, CutOffImagesInTheResourceFolderAreRefusedAndTheProgramStarts)
{
    namespace fs = boost::filesystem;
    const fs::path built = fs::path(QUORVANT_TEST_BINARY_DIR).parent_path();
    qvt::test::TempDir resources("quorvant-resources");
    const fs::path root(resources.Path());
    int cut = 0;
    for (const char* folder : {"data", "Fonts", "Translations"})
        if (fs::exists(built / folder))
            fs::create_directory_symlink(built / folder, root / folder);
    fs::create_directories(root / "bitmaps");
    for (fs::recursive_directory_iterator it(built / "bitmaps"), end; it != end; ++it) {
        const fs::path target = root / "bitmaps" / fs::relative(it->path(), built / "bitmaps");
        if (fs::is_directory(it->path())) {
            fs::create_directories(target);
        } else if (it->path().extension() == ".gif") {
            fs::copy_file(it->path(), target);
            fs::resize_file(target, fs::file_size(target) / 2);
            ++cut;
        } else {
            fs::create_symlink(it->path(), target);
        }
    }
    ASSERT_GT(cut, 50);
    m_resources = resources.Path();

    ASSERT_EQ(Run("wait=300;close"), 0);
    const wxString log = Read("QuorvantLog_1.log");
    EXPECT_TRUE(log.Contains("Shutdown completed successfully")) << log;
    EXPECT_TRUE(log.Contains("the GIF image \"" + resources.Path() + "/bitmaps/Playback/FristSet_off.gif\" is "
                             "refused: it is cut short; a blank image is used"))
        << log;
}

// Damaged files of the kinds a user receives from others, in a fresh home's content folders and in a damaged
// installation: a uniform material holding only a header, colour maps whose image data is damaged or that declare
// gigabytes, a pipe named as a uniform, a drum set and a flag nested a hundred thousand deep, the default flag
// cut short; a timeline button whose image data is damaged and Sally's skeleton without its header in the
// resources. The program starts, opens the show, draws it and names every refused file of the user's in one
// message, once; Sally falls back to markers with the reason in the log.
TEST_F(ProgramRunTest, DamagedFilesAreRefusedByNameAndTheShowOpensAndDraws)
{
    namespace fs = boost::filesystem;
    const fs::path built = fs::path(QUORVANT_TEST_BINARY_DIR).parent_path();
    const fs::path images = fs::path(QUORVANT_TEST_FIXTURES) / "images";
    qvt::test::TempDir resources("quorvant-resources");
    const fs::path root(resources.Path());
    const auto linkAllBut = [](const fs::path& from, const fs::path& to, const std::string& kept) {
        fs::create_directories(to);
        for (fs::directory_iterator it(from), end; it != end; ++it)
            if (it->path().filename() != kept)
                fs::create_symlink(it->path(), to / it->path().filename());
    };
    for (const char* folder : {"Fonts", "Translations", "Uniforms"})
        if (fs::exists(built / folder))
            fs::create_directory_symlink(built / folder, root / folder);
    linkAllBut(built / "bitmaps", root / "bitmaps", "Playback");
    linkAllBut(built / "bitmaps/Playback", root / "bitmaps/Playback", "FristSet_off.gif");
    fs::copy_file(images / "damaged-data.gif", root / "bitmaps/Playback/FristSet_off.gif");
    linkAllBut(built / "data", root / "data", "Sally");
    linkAllBut(built / "data/Sally", root / "data/Sally", "Top_skeleton.xsf");
    std::string skeleton = qvt::test::ReadBytes((built / "data/Sally/Top_skeleton.xsf").string());
    skeleton.replace(skeleton.find(" MAGIC=\"XSF\""), 12, "");
    qvt::test::WriteBytes((root / "data/Sally/Top_skeleton.xsf").string(), skeleton);
    m_resources = resources.Path();

    // A first start makes the content folders and installs the stock uniforms and default equipment.
    ASSERT_EQ(Run("close"), 0);
    const fs::path content(std::string(ProductFolder().utf8_str()));
    const fs::path uniform = content / "Uniforms/James/Quorvant";
    ASSERT_TRUE(fs::exists(uniform / "Jacket_material.xrf"));
    const fs::path fixtures(QUORVANT_TEST_FIXTURES);
    fs::copy_file(fixtures / "uniforms/header-only.xrf", uniform / "Jacket_material.xrf",
                  fs::copy_option::overwrite_if_exists);
    const auto mapped = [](const std::string& map) {
        return "<HEADER MAGIC=\"XRF\" VERSION=\"1100\" />\n<MATERIAL NUMMAPS=\"1\">\n  <AMBIENT>40 40 40 255</AMBIENT>\n"
               "  <DIFFUSE>200 30 30 255</DIFFUSE>\n  <SPECULAR>80 80 80 255</SPECULAR>\n"
               "  <SHININESS>0.25</SHININESS>\n  <MAP>" + map + "</MAP>\n</MATERIAL>\n";
    };
    qvt::test::WriteBytes((uniform / "Sleeves_material.xrf").string(), mapped("Sleeves.gif"));
    fs::copy_file(images / "damaged-data.gif", uniform / "Sleeves.gif");
    qvt::test::WriteBytes((uniform / "Gloves_material.xrf").string(), mapped("Gloves.tga"));
    fs::copy_file(images / "huge-declared.tga", uniform / "Gloves.tga");
    ASSERT_EQ(mkfifo((content / "Uniforms/James/Waiting.uni").c_str(), 0600), 0);
    const std::string deep = qvt::test::DeepXml("a");
    for (const auto& [file, entry] : {std::pair<const char*, const char*>{"Drums/Deep.drum", "DrumSet.drm"},
                                      {"Flags/Deep.flag", "Flag.flg"}}) {
        qvt::ZipPackageWriter package;
        package.Add(entry, deep);
        std::string bytes;
        ASSERT_TRUE(package.Finish(bytes));
        qvt::test::WriteBytes((content / file).string(), bytes);
    }
    const std::string flag = (content / "Flags/Flag1.flag").string();
    const std::string whole = qvt::test::ReadBytes(flag);
    ASSERT_GT(whole.size(), 100u);
    qvt::test::WriteBytes(flag, whole.substr(0, whole.size() / 2));

    const wxString shot = ScreenshotPath("damaged-files-show.png");
    const wxString shot3d = ScreenshotPath("damaged-files-show-3d.png");
    const wxString show = wxString(QUORVANT_TEST_FIXTURES) + "/drills/show.drl";
    // A performer added makes the drum sets' list, which reads every package of the Drums folder.
    ASSERT_EQ(Run("otherwise=ok;settle;addperformer=0,-20;wait=1500;screenshot=" + shot + ";view=3d;wait=1500;screenshot=" +
                      shot3d + ";report;close", show), 0);
    const wxString log = Read("QuorvantLog_1.log");
    EXPECT_TRUE(log.Contains("Shutdown completed successfully")) << log;
    EXPECT_FALSE(ReportedPositions().empty()) << "the show did not open";

    // The messages name every refused file of the user's, each with its reason, once.
    const wxString asked = "Automation: asked \"Quorvant did not read";
    wxArrayString told;
    for (size_t at = log.find(asked); at != wxString::npos; at = log.find(asked, at + 1)) {
        const size_t end = log.find("\", answered", at);
        told.Add(log.substr(at, end == wxString::npos ? wxString::npos : end - at));
    }
    ASSERT_FALSE(told.empty()) << log;
    const struct {
        fs::path file;
        const char* reason;
    } refused[] = {
        {uniform / "Jacket_material.xrf", "it holds no material"},
        {uniform / "Sleeves.gif", "it is damaged"},
        {uniform / "Gloves.tga", "it is no TGA image the program reads (true colour or grey, at most 8192 pixels"},
        {content / "Drums/Deep.drum", "its description is damaged"},
        {content / "Flags/Flag1.flag", "It was kept as \"Flag1.flag.damaged\" and the default written anew."},
    };
    for (const auto& r : refused) {
        const wxString line = wxString::FromUTF8(r.file.string().c_str()) + ": ";
        int times = 0;
        for (const wxString& message : told)
            if (message.Contains(line)) {
                ++times;
                EXPECT_TRUE(message.Mid(message.Find(line)).BeforeFirst('\n').Contains(r.reason)) << message;
            }
        EXPECT_EQ(times, 1) << r.file;
    }
    EXPECT_TRUE(fs::exists(content / "Flags/Flag1.flag.damaged"));
    // The damaged installation: refused in the log, the program goes on.
    EXPECT_TRUE(log.Contains("/bitmaps/Playback/FristSet_off.gif\" is refused: it is damaged")) << log;
    EXPECT_TRUE(log.Contains("Top_skeleton.xsf\" is refused: its header is no XSF header")) << log;
    EXPECT_TRUE(log.Contains("the figure 'Sally' did not load")) << log;

    for (const wxString& file : {shot, shot3d}) {
        wxImage screenshot;
        ASSERT_TRUE(screenshot.LoadFile(file, wxBITMAP_TYPE_PNG)) << file;
        EXPECT_LT(BlackShare(screenshot), 0.05) << "black pixels in " << file;
    }
}

// Page Setup and Print show the system's own dialogs, answered with their keys as a user answers them, each
// cancelled once and taken once; the page printed on the file printer is a US Letter page in landscape in the
// user's documents. Print data made before the toolkit had set up its print system once crashed both dialogs.
TEST_F(ProgramRunTest, PageSetupAndPrintShowTheSystemDialogsAndPrint)
{
    const wxString documents = m_home.Path() + "/Documents";
    ASSERT_TRUE(wxFileName::Mkdir(documents, 0777, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(m_home.Path() + "/.config", 0777, wxPATH_MKDIR_FULL));
    wxFFile(m_home.Path() + "/.config/user-dirs.dirs", "w").Write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");

    // 5012: File > Page Setup, 5010: File > Print.
    ASSERT_EQ(Run("pagesetup=cancel;command=5012;pagesetup=ok;command=5012;print=cancel;command=5010;print=ok;"
                  "command=5010;close"),
              0);
    const wxString log = Read("QuorvantLog_1.log");
    int after = 0;
    for (const char* answer : {"page setup dialog cancelled", "page setup dialog applied", "print dialog cancelled",
                               "print dialog printed"}) {
        const int at = log.find(wxString("Automation: ") + answer, after);
        ASSERT_NE(at, wxNOT_FOUND) << answer << "\n" << log.Right(3000) << m_errors;
        after = at;
    }
    EXPECT_FALSE(log.Contains("Automation: gave up")) << log.Right(3000);
    EXPECT_TRUE(log.Contains("Shutdown completed successfully"));
    for (const wxString& line : wxSplit(m_errors, '\n'))
        EXPECT_FALSE(line.Contains("CRITICAL") || line.Contains("ERROR")) << line;
    const wxString printed = documents + "/output.pdf";
    ASSERT_TRUE(wxFileExists(printed)) << m_errors;
    EXPECT_TRUE(qvt::test::RunTool("pdfinfo \"" + printed + "\"").Contains("792 x 612 pts (letter)"));
}

}  // namespace
