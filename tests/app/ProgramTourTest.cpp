// The program tour: the real program, driven by its automation script (app/Automation.h), opens every drill of
// tests/fixtures/drills and a generated drill of 500 performers, from the command line (a path relative to the
// folder it was started in) and from File > Open, and on each walks the tour below: the top view, the 3D view
// and the drill page, the sets stepped through, a performer selected, dragged with the mouse and the drag
// undone, a few counts played; then Save As ".drl", Export Show (a ".Quorvant" that unzip tests whole), Export
// ".drlx", both drills opened again. A new drill (File > New)
// gets the same tour. Every run must end cleanly: no crash, no question that the script did not expect, no step
// the program could not take, and the saved drills reopen with the same sets and performers.
//
// One run under a window manager (openbox) on a display of a user's size shows the views of a drill and of a
// new drill as a user meets them: the frame maximised by the manager, the field in the middle of the view.
// Screenshots of each view are saved into the build tree (screenshots/tour-*.png).
//
// The writing leg builds a drill from nothing as a drill writer does, through the tool pane's own controls and
// the mouse on the field: performers added, a line drawn and the performers dropped onto it, a second set with an
// arc, set properties, labels, playback, Page Setup and Print, a PDF, Save As and the drill opened again; the
// information panel's numbers are read after every step. It runs on the test's display and once under openbox.
//
// A tool that lands adds its rows to kTour (or a tour of its own), so that the program is walked through it too.

#include "drillfile/DrillDocument.h"
#include "foundation/ToolIds.h"
#include "frame/CommandTable.h"
#include "printing/PrintingTestSupport.h"
#include "support/FrameFixture.h"
#include "support/SyntheticDrill.h"
#include "support/TempDir.h"
#include "support/WindowManagerDisplay.h"
#include "support/ZipEntries.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = boost::filesystem;
using namespace qvt::frame;

struct TourStep {
    const char* name;
    // Automation steps, joined with ';'.
    wxString script;
};

wxString Id(int id)
{
    return wxString::Format("%d", id);
}

// Chooses the tool's command and waits until the tool is the open one.
wxString OpenTool(int id)
{
    return "command=" + Id(id) + ";tool=" + Id(id);
}

// The tour of an open drill, row by row.
const std::vector<TourStep>& Tour()
{
    static const std::vector<TourStep> tour = {
        {"top view", "view=2d;state"},
        {"3D view", "view=3d;state"},
        {"drill page", "view=page;state"},
        {"sets stepped through on the drill page",
         "command=" + Id(CMD_NEXT_SET) + ";command=" + Id(CMD_GO_TO_END) + ";command=" + Id(CMD_PREVIOUS_SET) +
             ";command=" + Id(CMD_GO_TO_START)},
        {"back on the field", "view=2d"},
        {"sets stepped through on the field", "command=" + Id(CMD_NEXT_SET) + ";command=" + Id(CMD_GO_TO_START)},
        {"a performer selected", "select=0"},
        {"dragged with the mouse", "drag=0,2,1.5;state"},
        {"the drag undone", "command=" + Id(wxID_UNDO) + ";state"},
        {"the groups and ordering tools opened over the selection",
         "command=" + Id(TOOL_GROUPS) + ";command=" + Id(TOOL_ORDERING)},
        {"dragged in the 3D view and undone",
         "view=3d;drag=0,-1.5,1;command=" + Id(wxID_UNDO) + ";view=2d"},
        {"a few counts played, the moment left where playback stood", "play=4;state;command=" + Id(CMD_GO_TO_START)},
        // Follow the leader closes without a route when the next tool opens, which leaves the drill as it was.
        {"the path tools over the selection in the second set and the cascade in the last",
         "select=0;command=" + Id(CMD_NEXT_SET) + ";" + OpenTool(TOOL_FOLLOW_LEADER) + ";" + OpenTool(TOOL_CASCADE) +
             ";command=" + Id(CMD_MODE_PATH) + ";tool=" + Id(TOOL_PATHS) + ";command=" + Id(CMD_GO_TO_END) + ";" +
             OpenTool(TOOL_CASCADE) + ";command=" + Id(CMD_MODE_PERFORMER) + ";command=" + Id(CMD_GO_TO_START)},
        // Each edit is taken back at once, so that the drill saved after the tour is the drill opened. Revert and
        // Rotate Path close themselves through a queued switch of tools, which is let run before the next step.
        {"the band reverted, switched and its path rotated a step into the drill, each undone",
         "command=" + Id(wxID_SELECTALL) + ";command=" + Id(CMD_NEXT_SET) + ";command=" + Id(CMD_REVERT_PERFORMER) +
             ";tool=" + Id(TOOL_REVERT) + ";button=Perform Revert;settle;command=" + Id(wxID_UNDO) +
             ";command=" + Id(wxID_SELECTALL) + ";" + OpenTool(TOOL_SWITCH_PERFORMER) +
             ";button=Perform Switch;command=" + Id(wxID_UNDO) + ";" +
             OpenTool(TOOL_ROTATE_PATH) + ";type=Rotate Selection:,90;button=Perform Rotation;settle;command=" +
             Id(wxID_UNDO) + ";command=" + Id(CMD_GO_TO_START)},
        // The clone tool waits for its first point, and holds the moment meanwhile.
        {"the six form tools opened one after another",
         OpenTool(TOOL_FORM_LINE) + ";" + OpenTool(TOOL_FORM_ARC) + ";" + OpenTool(TOOL_FORM_CIRCLE) + ";" +
             OpenTool(TOOL_FORM_BEZIER) + ";" + OpenTool(TOOL_FORM_BLOCK) + ";" + OpenTool(TOOL_FORM_CLONE)},
        {"the performance detail tool over the selection, the moment moved under it",
         "select=0;" + OpenTool(TOOL_PERFORMANCE_DETAIL) + ";view=3d;command=" + Id(CMD_NEXT_SET) +
             ";command=" + Id(CMD_GO_TO_START) + ";view=2d"},
        // The delete closes the open tool, and its undo gives the set back with its counts and time.
        {"the first set's counts typed into Set Properties and the last set deleted from the Drill menu, each undone",
         OpenTool(TOOL_SET_PROPERTIES) + ";type=Counts:,12;command=" + Id(wxID_UNDO) + ";command=" +
             Id(CMD_GO_TO_END) + ";command=" + Id(CMD_DELETE_SET) + ";command=" + Id(wxID_UNDO) + ";command=" +
             Id(CMD_GO_TO_START)},
        // The boxes edit the performer as they change, each change a step of its own.
        {"the first performer's name and label typed into the performer editor, each undone",
         "select=0;" + OpenTool(TOOL_PERFORMER_EDITOR) + ";type=Performer Name:,Tour Lead;" +
             "type=Performer Label:,T9;command=" + Id(wxID_UNDO) + ";command=" + Id(wxID_UNDO)},
        {"the canvas editor, left for the 3D view, and the usage map at the drill's end",
         OpenTool(TOOL_CANVAS_EDITOR) + ";view=3d;command=" + Id(CMD_GO_TO_END) + ";" +
             OpenTool(TOOL_CANVAS_USAGE_MAPPING) + ";command=" + Id(CMD_GO_TO_START) + ";view=2d"},
        {"the uniform editor opened from its command and closed by the next tool",
         OpenTool(TOOL_UNIFORM_EDITOR) + ";" + OpenTool(TOOL_CAMERA) + ";view=2d"},
        {"the flag and drum-set editors opened from their commands and closed by the next tool",
         OpenTool(TOOL_FLAG_EDITOR) + ";" + OpenTool(TOOL_DRUM_EDITOR) + ";" + OpenTool(TOOL_CAMERA) + ";view=2d"},
        {"the show's title, the writer and the production's name typed into the show manager",
         OpenTool(TOOL_SHOW_MANAGER) + ";type=Show Title:,Autumn Tour;type=Drill Writer:,A. Writer" +
             ";type=Production Name:,Tour Opener"},
        // New puts the prop at the field's centre, selected; the drag takes it by the pointer as a performer. The
        // three undos take the drag, the run of widths and the prop away again: the new drill reopens with the
        // performers it had.
        {"a prop made, widened twice, dragged across the field and each step undone",
         OpenTool(TOOL_PROPS) + ";button=New;type=Width:,12;type=Width:,14;fielddrag=0,0,3,2;command=" +
             Id(wxID_UNDO) + ";command=" + Id(wxID_UNDO) + ";command=" + Id(wxID_UNDO)},
        {"the render panel's frame size and box view chosen in 3D, the view given back on closing",
         "view=3d;" + OpenTool(TOOL_RENDER) + ";button=1280x720 (16:9);button=3D High Box;" +
             OpenTool(TOOL_CAMERA) + ";view=2d"},
        // The tool stays open over the drills opened after this one.
        {"the label tool over the selection", "select=0;command=" + Id(CMD_LABELS) + ";view=page;view=2d"},
        // The tour's program has no service address: the command asks nothing and opens nothing.
        {"the notification history asked for", "command=" + Id(CMD_NOTIFICATION_HISTORY)},
        // Closed from its welcome page, the wizard builds nothing: the drill stays open as it was.
        {"Home opens the new-drill wizard, closed again from its welcome page",
         "modal=" + Id(CMD_WIZARD) + ";dialog=New Drill Wizard;dialogpress=Close;settle"},
        // Each closes before the next step runs: a step taken while a dialog is open runs inside it.
        {"about and credits opened and closed",
         "modal=" + Id(wxID_ABOUT) + ";dialog=About Quorvant;dialogpress=Close;settle;modal=" + Id(CMD_CREDITS) +
             ";dialog=Quorvant Credits;dialogpress=Close;settle"},
    };
    return tour;
}

// The script of the tour, each row's steps after the other.
wxString TourScript()
{
    wxString script;
    for (const TourStep& step : Tour())
        script += step.script + ";";
    return script;
}

// The drill of 500 performers that the tour writes before it opens it.
const std::string kSyntheticDrill = "synthetic-500.drl";

// The drill files of the fixtures (every ".drl" and ".drlx"), by name, and the generated one: the tour of each is
// a test of its own, so that the tours run side by side and each stays well inside the time a test is given.
std::vector<std::string> TourDrills()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(QUORVANT_TEST_FIXTURES) + "/drills")) {
        const std::string extension = entry.path().extension().string();
        // count-object-twice.drl is a damaged drill, refused with a message (its own test shows that).
        const std::string name = entry.path().filename().string();
        if ((extension == ".drl" || extension == ".drlx") && name != "count-object-twice.drl")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.push_back(kSyntheticDrill);
    return names;
}

// One "Automation: state ..." line, read into its fields.
struct State {
    std::map<std::string, std::string> fields;
    std::string operator[](const std::string& key) const
    {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    }
};

class ProgramTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_drills = m_work.File("drills");
        m_saves = m_work.File("saves");
        fs::create_directories(m_saves);
        fs::create_directories(m_drills);
        for (const fs::directory_entry& entry : fs::directory_iterator(std::string(QUORVANT_TEST_FIXTURES) + "/drills"))
            fs::copy_file(entry.path(), fs::path(m_drills) / entry.path().filename());
        m_shots = qvt::test::ScreenshotFolder();
    }

    // A drill of 500 performers over 6 sets, written by this process as a user's drill file.
    void WriteSyntheticDrill()
    {
        DrillDocument* document = DrillDocument::GetInstance();
        document->NewDrill();
        qvt::test::BuildSyntheticDrill({500, 6, 0});
        EXPECT_TRUE(document->SaveDrl(m_drills + "/" + kSyntheticDrill));
    }

    // Runs the program once in a home of its own, started in the drills' folder; its exit code. The log of the
    // run is kept for the checks.
    int Run(const wxString& script, const wxString& argument = wxString(), const std::string& display = {})
    {
        qvt::test::TempDir home("quorvant-tour-home");
        wxExecuteEnv env;
        wxGetEnvMap(&env.env);
        env.env["HOME"] = home.Path();
        env.env["XDG_CONFIG_HOME"] = home.Path() + "/.config";
        env.env["XDG_DATA_HOME"] = home.Path() + "/.local/share";
        env.env["XDG_CACHE_HOME"] = home.Path() + "/.cache";
        env.env["XDG_RUNTIME_DIR"] = home.Path();
        // A question that the tour does not script is answered No and logged; ExpectCleanRun allows only those a
        // user meets with these drills.
        env.env["QUORVANT_AUTOMATION"] = "otherwise=no;" + script;
        if (!display.empty())
            env.env["DISPLAY"] = display;
        env.cwd = m_drills;
        // A run that hangs (a close the program refused) is ended, and fails with its log.
        wxString command = wxString("timeout -s KILL 300 \"") + QUORVANT_PROGRAM + "\"";
        if (!argument.empty())
            command += " \"" + argument + "\"";
        wxArrayString output, errors;
        const int code = static_cast<int>(wxExecute(command, output, errors, wxEXEC_BLOCK | wxEXEC_NOEVENTS, &env));
        m_errors = wxJoin(errors, '\n');
        wxArrayString logs;
        wxDir::GetAllFiles(home.Path(), &logs, "QuorvantLog_1.log", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        m_log.clear();
        if (!logs.empty())
            wxFFile(logs[0]).ReadAll(&m_log);
        return code;
    }

    // The states the run wrote, in order.
    std::vector<State> States() const
    {
        std::vector<State> states;
        wxRegEx field("([a-z]+)=(\"[^\"]*\"|[^ ]+)");
        for (const wxString& line : wxSplit(m_log, '\n')) {
            const int at = line.Find("Automation: state ");
            if (at == wxNOT_FOUND)
                continue;
            State state;
            wxString rest = line.Mid(at + 18);
            while (field.Matches(rest)) {
                size_t start = 0, length = 0;
                field.GetMatch(&start, &length, 0);
                // A quoted value is kept without its quotes.
                wxString value = field.GetMatch(rest, 2);
                if (value.StartsWith("\"") && value.EndsWith("\""))
                    value = value.Mid(1, value.length() - 2);
                state.fields[field.GetMatch(rest, 1).ToStdString()] = value.ToStdString();
                rest = rest.Mid(start + length);
            }
            states.push_back(state);
        }
        return states;
    }

    // The positions of each "report" step, in order: (performer, set) -> (x, y).
    std::vector<std::map<std::pair<int, int>, std::pair<double, double>>> Reports() const
    {
        std::vector<std::map<std::pair<int, int>, std::pair<double, double>>> reports;
        wxRegEx position("Automation: position ([0-9]+) set ([0-9]+): (-?[0-9.]+),(-?[0-9.]+)");
        for (const wxString& line : wxSplit(m_log, '\n')) {
            if (line.Contains(" sets, ") && line.Contains(" performers") && line.Contains("Automation: "))
                reports.emplace_back();
            else if (!reports.empty() && position.Matches(line)) {
                long performer = 0, set = 0;
                double x = 0, y = 0;
                position.GetMatch(line, 1).ToLong(&performer);
                position.GetMatch(line, 2).ToLong(&set);
                position.GetMatch(line, 3).ToCDouble(&x);
                position.GetMatch(line, 4).ToCDouble(&y);
                reports.back()[{static_cast<int>(performer), static_cast<int>(set)}] = {x, y};
            }
        }
        return reports;
    }

    // What must never happen in a run: a step the program could not take, a question nobody expected, an
    // error of the program's own.
    void ExpectCleanRun(const wxString& what) const
    {
        // The questions these drills rightly ask: music and production files that the fixtures do not ship, and
        // the confirmation of a JSON drill's import.
        for (const wxString& line : wxSplit(m_log, '\n')) {
            if (!line.Contains("Automation: unscripted"))
                continue;
            EXPECT_TRUE(line.Contains("cannot be found") || line.Contains("No show file (.Qvt) can be found") ||
                        line.Contains("imported successfully"))
                << what << ": " << line;
        }
        EXPECT_TRUE(m_log.Contains("Shutdown completed successfully")) << what << "\n" << m_log << m_errors;
        // Nothing on the terminal that the toolkit or the program calls an error (a GTK-CRITICAL at the start under
        // a window manager once stood there).
        for (const wxString& line : wxSplit(m_errors, '\n'))
            EXPECT_FALSE(line.Contains("CRITICAL") || line.Contains("Error") || line.Contains("ERROR"))
                << what << ": " << line;
        for (const char* sign : {"Automation: unanswered", "Automation: unknown", "Automation: no ",
                                 "Automation: cannot", "Automation: gave up", "Automation: the performer",
                                 "Automation: playback did not start"}) {
            EXPECT_FALSE(m_log.Contains(sign)) << what << ": " << sign << "\n" << Around(sign);
        }
    }

    // The lines of the log around the first one holding the text.
    wxString Around(const wxString& text) const
    {
        const int at = m_log.Find(text);
        return at == wxNOT_FOUND ? wxString() : m_log.Mid(at > 3000 ? at - 3000 : 0, 3500);
    }

    wxString Shot(const wxString& name) const { return m_shots + "/tour-" + name + ".png"; }

public:
    wxString ShotPath(const wxString& name) const { return Shot(name); }

protected:
    qvt::test::TempDir m_work{"quorvant-tour"};
    std::string m_drills;
    std::string m_saves;
    wxString m_shots;
    wxString m_log;
    wxString m_errors;
};

// The middle of the turf a screenshot shows within the view: halfway between the first and the last column (and
// row) of the view that is turf for a fifth of its length.
wxPoint TurfMiddle(const wxImage& shot, const wxRect& view)
{
    const auto span = [&](bool columns) {
        const int count = columns ? view.width : view.height;
        int first = -1, last = -1;
        for (int i = 0; i < count; ++i) {
            const wxRect line = columns ? wxRect(view.x + i, view.y, 1, view.height)
                                        : wxRect(view.x, view.y + i, view.width, 1);
            if (qvt::test::GrassShare(shot, line) < 0.2)
                continue;
            if (first < 0)
                first = i;
            last = i;
        }
        return first < 0 ? -1 : (columns ? view.x : view.y) + (first + last) / 2;
    };
    return wxPoint(span(true), span(false));
}

// The states of one tour from its first: the views, the drag recorded as one undo step and the undo taking it
// back, and the moment moved on by the counts played.
void ExpectTourStates(const std::vector<State>& states, size_t first, const std::string& drill)
{
    // The tour writes six states: top view, 3D view, drill page, after the drag, after the undo, after playing.
    ASSERT_GE(states.size(), first + 6) << drill;
    EXPECT_EQ(states[first]["view"], "702") << drill;
    EXPECT_EQ(states[first + 1]["view"], "701") << drill;
    EXPECT_EQ(states[first + 2]["view"], "700") << drill;
    EXPECT_EQ(std::stoi(states[first + 3]["undo"]), std::stoi(states[first]["undo"]) + 1) << drill << ": the drag";
    EXPECT_EQ(states[first + 4]["undo"], states[first]["undo"]) << drill << ": the undo";
    const State& played = states[first + 5];
    EXPECT_FALSE(played["set"] == "1" && played["count"] == "0") << drill << ": the moment after playing";
}

class ProgramTourDrillTest : public ProgramTourTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ProgramTourDrillTest, OpensFromTheCommandLineAndFileOpenAndTakesTheWholeTour)
{
    const std::string drill = GetParam();
    if (drill == kSyntheticDrill)
        WriteSyntheticDrill();
    const std::string stem = fs::path(drill).stem().string() + fs::path(drill).extension().string().substr(1);
    // Saved beside the drill, where its production file and canvas are.
    const wxString drl = m_drills + "/" + stem + "-tour.drl";
    const wxString drlx = m_drills + "/" + stem + "-tour.drlx";
    const wxString archive = m_drills + "/" + stem + "-tour.Quorvant";
    // Started with the drill's name relative to the folder it is started in; then the tour, Save As ".drl",
    // Export Show and Export ".drlx" (their messages confirmed), both drills opened again, and the drill opened
    // again through File > Open for a second tour.
    const wxString script = "state;" + TourScript() + "saveas=" + drl + ";state;file=" + archive +
                            ";answer=ok;command=" + Id(CMD_EXPORT_SHOW) + ";state;file=" + drlx +
                            ";answer=ok;command=" + Id(CMD_EXPORT_DRLX) + ";discard;open=" + drl +
                            ";state;discard;open=" + drlx + ";state;discard;open=" + m_drills + "/" + drill + ";" +
                            TourScript() + "state;discard;close";
    ASSERT_EQ(Run(script, drill), 0) << m_errors << "\n" << m_log.Right(4000);
    ExpectCleanRun(drill);
    EXPECT_TRUE(m_log.Contains("DrillFrame::OpenFromCommandLine")) << drill;
    const std::vector<State> states = States();
    ASSERT_EQ(states.size(), 18u) << m_log.Right(4000);
    const State& opened = states[0];
    EXPECT_GT(std::stoi(opened["performers"]), 0) << "the drill opened";
    ExpectTourStates(states, 1, drill);
    // 8: the saved drill open again after Export Show; 9, 10: the ".drl" and the ".drlx" opened; 11: the drill.
    for (size_t reopened : {8u, 9u, 10u, 11u}) {
        EXPECT_EQ(states[reopened]["sets"], opened["sets"]) << reopened;
        EXPECT_EQ(states[reopened]["performers"], opened["performers"]) << reopened;
    }
    EXPECT_EQ(states[8]["title"], states[7]["title"]) << "Export Show opens the drill open before again";
    ExpectTourStates(states, 11, drill);
    EXPECT_TRUE(wxFileExists(drl));
    EXPECT_TRUE(wxFileExists(drlx));
    EXPECT_TRUE(m_log.Contains("asked \"Exporting to file " + stem + "-tour.Quorvant has been completed"))
        << m_log.Right(4000);
    EXPECT_TRUE(qvt::test::UnzipFindsWhole(archive.ToStdString())) << archive;
}

// Test names hold letters, digits and '_' only: "show-saved.drlx" tours as show_saved_drlx.
std::string TourTestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryDrill, ProgramTourDrillTest, ::testing::ValuesIn(TourDrills()), TourTestName);

TEST_F(ProgramTourTest, NewDrillTakesTheTourAndSavesAndReopens)
{
    const wxString drl = m_saves + "/new.drl";
    // Two performers and a second set (Drill > Add), so that there is something to drag and to play.
    const wxString script = "command=" + Id(wxID_NEW) + ";addperformer=0,0;addperformer=4,2;command=" +
                            Id(CMD_ADD_SET) + ";command=" + Id(CMD_GO_TO_START) + ";state;" + TourScript() +
                            "saveas=" + drl + ";discard;open=" + drl + ";state;discard;close";
    ASSERT_EQ(Run(script), 0) << m_errors << "\n" << m_log.Right(4000);
    ExpectCleanRun("new drill");
    const std::vector<State> states = States();
    ASSERT_EQ(states.size(), 8u);
    EXPECT_EQ(states[0]["performers"], "2");
    ExpectTourStates(states, 1, "new drill");
    EXPECT_EQ(states[7]["performers"], "2");
}

// Under a window manager on a screen of a user's size: the frame maximised, a new drill's field shown in the
// middle of the top view, an opened drill framed in the middle of every view, and kept there when the user gives
// the frame back a smaller size. The screenshots of every view are kept for a look.
TEST_F(ProgramTourTest, UnderAWindowManagerTheFieldFillsTheMiddleOfEveryView)
{
    qvt::test::WindowManagerDisplay display(1920, 1080);
    ASSERT_TRUE(display.Ok()) << "Xvfb with openbox did not start: " << display.Failure();
    const wxString script = "settle;state;screenshot=" + Shot("new-2d") + ";view=3d;settle;screenshot=" +
                            Shot("new-3d") + ";discard;open=" + m_drills + "/show.drl;view=2d;settle;state;screenshot=" +
                            Shot("show-2d") + ";view=3d;settle;screenshot=" + Shot("show-3d") +
                            ";view=page;settle;screenshot=" + Shot("show-page") + ";view=2d;size=1200,800;settle;" +
                            "state;screenshot=" + Shot("show-2d-resized") + ";" + TourScript() + "discard;close";
    ASSERT_EQ(Run(script, wxString(), display.Name()), 0) << m_errors << "\n" << m_log.Right(4000);
    ExpectCleanRun("window manager");
    const std::vector<State> states = States();
    ASSERT_GE(states.size(), 3u);
    // Maximised by the manager: the view is most of the screen.
    EXPECT_GT(std::stoi(states[0]["width"]), 1200) << m_log.Right(3000);

    // Each screenshot with the state that tells where its view stood; the last one after the user gave the frame
    // back a normal size (the top view once lost its middle there: the field centre drawn near the top right).
    const std::pair<const char*, size_t> shots[] = {
        {"new-2d", 0}, {"new-3d", 0}, {"show-2d", 1}, {"show-3d", 1}, {"show-2d-resized", 2}};
    EXPECT_LT(std::stoi(states[2]["width"]), std::stoi(states[1]["width"])) << "the frame was made smaller";
    for (const auto& [name, index] : shots) {
        SCOPED_TRACE(name);
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(Shot(name), wxBITMAP_TYPE_PNG));
        // The middle of the view shows the field, and so do both halves around it: the field is centred.
        const State& state = states[index];
        // The views as far as the screenshot of the frame holds them.
        const wxRect view = wxRect(std::stoi(state["x"]), std::stoi(state["y"]), std::stoi(state["width"]),
                                   std::stoi(state["height"]))
                                .Intersect(wxRect(0, 0, shot.GetWidth(), shot.GetHeight()));
        ASSERT_GT(view.width, 600) << state["x"] << "," << state["y"];
        ASSERT_GT(view.height, 300) << state["x"] << "," << state["y"];
        const wxPoint middle(view.x + view.width / 2, view.y + view.height / 2);
        const wxRect centre(middle.x - view.width / 8, middle.y - view.height / 8, view.width / 4, view.height / 4);
        EXPECT_GT(qvt::test::GrassShare(shot, centre), 0.5) << "the middle of the view is no field";
        const double left = qvt::test::GrassShare(shot, wxRect(view.x, middle.y - 20, view.width / 2, 40));
        const double right = qvt::test::GrassShare(shot, wxRect(middle.x, middle.y - 20, view.width / 2, 40));
        EXPECT_NEAR(left, right, 0.15) << "the field is off-centre";
        // In the top views the field's own middle (the middle of the turf drawn) is the view's middle.
        if (wxString(name).Contains("3d"))
            continue;
        const wxPoint field = TurfMiddle(shot, view);
        EXPECT_NEAR(field.x, middle.x, view.width / 50) << "the field centre drawn at " << field.x << "," << field.y;
        EXPECT_NEAR(field.y, middle.y, view.height / 50) << "the field centre drawn at " << field.x << "," << field.y;
    }
}

// The writing leg's script: a drill written from nothing, with the state written after every step and screenshots
// named "write-<step><suffix>".
wxString WritingScript(const ProgramTourTest& tour, const wxString& saves, const wxString& suffix)
{
    const auto shot = [&](const wxString& name) { return "screenshot=" + tour.ShotPath("write-" + name + suffix); };
    const wxString drl = saves + "/written" + suffix + ".drl";
    const wxString pdf = saves + "/written" + suffix + ".pdf";
    return "command=" + Id(wxID_NEW) + ";view=2d;state;"
           // Six trumpets from the New Performers panel: type chosen in its tree, amount typed, Add clicked.
           + OpenTool(TOOL_NEW_PERFORMER) + ";pick=Trumpet;type=Amount:,6;button=Add;state;"
           // A line across the middle of the field, 16 units long.
           + OpenTool(TOOL_FORM_LINE) + ";fielddrag=-8,0,8,0;forms;state;"
           // All six dragged from the bull pen onto the middle of the line by the third of them: the selection's
           // handles lie over the ends and the middle of a row this close.
           "command=" + Id(CMD_MODE_PERFORMER) + ";command=" + Id(wxID_SELECTALL) + ";dropon=2,0,14;state;report;" +
           shot("line") + ";"
           // Set 2, an arc on the chord from (-6, -4) to (6, -4), the six dropped onto its top and spread over it.
           "command=" + Id(CMD_ADD_SET) + ";" + OpenTool(TOOL_FORM_ARC) + ";fielddrag=-6,-4,6,-4;command=" +
           Id(CMD_MODE_PERFORMER) + ";dropon=2,0,17;button=Expand to Fit;state;report;" + shot("arc") + ";"
           // Set 1 takes 16 counts at tempo 120 in the Set Properties panel.
           "command=" + Id(CMD_GO_TO_START) + ";" + OpenTool(TOOL_SET_PROPERTIES) +
           ";type=Counts:,16;state;type=Tempo:,120;state;" + shot("set-properties") + ";command=" +
           Id(CMD_NEXT_SET) + ";state;"
           // The labels follow the arc.
           + OpenTool(TOOL_PERFORMER_LABEL) + ";button=Side 2;state;"
           // Twelve counts played from the start.
           "play=12;state;"
           // Page Setup taken and cancelled, Print cancelled from the menu and taken from the print panel's button
           // (the section above it carries the same label), on the printer to file.
           "view=page;pagesetup=ok;command=" + Id(wxID_PAGE_SETUP) + ";pagesetup=cancel;command=" +
           Id(wxID_PAGE_SETUP) + ";print=cancel;command=" + Id(wxID_PRINT) + ";" + OpenTool(TOOL_PRINT_MODE) +
           ";print=ok;button=Print,2;state;" + shot("page") + ";"
           // An arrow drawn on the page from the print panel's Arrow Tool, its head dragged on, the drag undone.
           "button=Arrow Tool;tool=" + Id(TOOL_PRINT_ARROWS) + ";fielddrag=-5,3,-1,1;state;fielddrag=-1,1,3,-2;state;"
           "command=" + Id(wxID_UNDO) + ";state;" + shot("arrow") + ";"
           // The drill pages as a PDF.
           "file=" + pdf + ";command=" + Id(CMD_PRINT_TO_PDF) + ";"
           // Saved, and opened again.
           "view=2d;saveas=" + drl + ";state;report;discard;open=" + drl + ";state;report;" + shot("reopened") +
           ";discard;close";
}

// The checks of the writing leg's run: the states the steps wrote, the places of the performers, the dialogs
// answered, the PDF and the drill opened again.
void ExpectWrittenDrill(const std::vector<State>& states,
                        const std::vector<std::map<std::pair<int, int>, std::pair<double, double>>>& reports,
                        const wxString& log, const wxString& pdf)
{
    ASSERT_EQ(states.size(), 16u) << log.Right(4000);
    const auto undo = [&](size_t i) { return std::stoi(states[i]["undo"]); };
    EXPECT_EQ(states[0]["selected"], "# Selected: 0") << "a new drill has nothing selected";
    const State& added = states[1];
    EXPECT_EQ(added["performers"], "6");
    EXPECT_EQ(added["selected"], "# Selected: 6") << "the information panel counts the new performers";
    EXPECT_EQ(added["moment"], "Set: 1 Count: 0/8");
    EXPECT_EQ(undo(2), undo(1) + 1) << "the line is one step";
    EXPECT_EQ(undo(3), undo(2) + 1) << "the drop is one step";
    EXPECT_EQ(states[3]["selected"], "# Selected: 6");
    const State& arc = states[4];
    EXPECT_EQ(arc["sets"], "2");
    EXPECT_EQ(arc["moment"], "Set: 2 Count: 0/8");
    EXPECT_EQ(arc["tempo"], "00:02:625 Tempo: 160.0") << "seven counts at 160 after set 1's flag";

    // Set 1 of 16 counts, then at tempo 120: its flag one count, 500 ms, after its start; set 2 fifteen counts on.
    EXPECT_EQ(states[5]["moment"], "Set: 1 Count: 0/16");
    EXPECT_EQ(states[5]["tempo"], "-00:00:375 Tempo: 160.0");
    EXPECT_EQ(states[6]["moment"], "Set: 1 Count: 0/16");
    EXPECT_EQ(states[6]["tempo"], "-00:00:500 Tempo: 120.0");
    EXPECT_EQ(undo(6), undo(4) + 2) << "counts and tempo, a step each";
    EXPECT_EQ(states[7]["moment"], "Set: 2 Count: 0/8");
    EXPECT_EQ(states[7]["tempo"], "00:07:500 Tempo: 160.0");
    EXPECT_EQ(undo(8), undo(7) + 1) << "the labels' change is one step";

    // Played on: the panel names the moment playback reached.
    const State& played = states[9];
    EXPECT_EQ(played["moment"], "Set: " + played["set"] + " Count: " + played["count"] + "/16");
    EXPECT_NE(played["count"], "0");
    // Playback framed the performers (auto fit is on in a new home) and gives the view it framed from back.
    ASSERT_FALSE(states[8]["camera"].empty());
    EXPECT_EQ(played["camera"], states[8]["camera"]) << "the view stays where playback's framing left it";

    int after = 0;
    for (const char* answer : {"page setup dialog applied", "page setup dialog cancelled", "print dialog cancelled",
                               "print dialog printed"}) {
        const int at = log.Mid(after).Find(wxString("Automation: ") + answer);
        ASSERT_NE(at, wxNOT_FOUND) << answer << "\n" << log.Right(3000);
        after += at + 1;
    }
    // The arrow on the page: drawn as one step, its head dragged on as another, which undo puts back.
    const auto arrow = [&](size_t i) {
        std::array<double, 4> ends{};
        EXPECT_EQ(std::sscanf(states[i]["arrows"].c_str(), "%lf,%lf>%lf,%lf", &ends[0], &ends[1], &ends[2],
                              &ends[3]), 4)
            << states[i]["arrows"];
        return ends;
    };
    const auto expectArrow = [&](size_t i, std::array<double, 4> ends, const char* what) {
        const std::array<double, 4> shown = arrow(i);
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(shown[c], ends[c], 0.15) << what << ": " << states[i]["arrows"];
        EXPECT_EQ(states[i]["arrows"].find(' '), std::string::npos) << what << ": one arrow";
    };
    expectArrow(11, {-5, 3, -1, 1}, "drawn");
    EXPECT_EQ(undo(11), undo(10) + 1) << "the arrow is one step";
    expectArrow(12, {-5, 3, 3, -2}, "its head dragged");
    EXPECT_EQ(undo(12), undo(11) + 1) << "the drag is one step";
    expectArrow(13, arrow(11), "the drag undone");
    EXPECT_EQ(undo(13), undo(11));

    EXPECT_TRUE(log.Contains("PrintDrillPagesToPdf: completed"));
    EXPECT_EQ(qvt::test::PdfPages(pdf), 2) << "a page per set";
    EXPECT_TRUE(qvt::test::RunTool("pdfinfo \"" + pdf + "\"").Contains("792 x 612 pts (letter)"));

    // The drill opened again is the one saved.
    const State& saved = states[14];
    const State& reopened = states[15];
    EXPECT_EQ(reopened["sets"], "2");
    EXPECT_EQ(reopened["performers"], "6");
    EXPECT_EQ(reopened["title"], saved["title"]);
    EXPECT_EQ(reopened["moment"], "Set: 1 Count: 0/16");
    EXPECT_EQ(reopened["selected"], "# Selected: 0") << "the selection went with the drill that was open";
    EXPECT_EQ(reopened["tempo"], "-00:00:500 Tempo: 120.0");

    // Where the performers stand: on the line in set 1 (y 0, 0.58 apart), on the arc in set 2 (6 from its
    // centre (0, -4), above the chord), and so in the drill opened again.
    ASSERT_EQ(reports.size(), 4u);
    for (const auto& report : {reports[0], reports[2], reports[3]}) {
        ASSERT_EQ(report.size(), report == reports[0] ? 6u : 12u);
        for (int performer = 1; performer <= 6; ++performer) {
            const auto [x, y] = report.at({performer, 1});
            EXPECT_NEAR(y, 0.0, 0.1) << "performer " << performer << " on the line";
            EXPECT_LT(std::abs(x), 2.0) << "performer " << performer << " in the middle of the line";
        }
    }
    for (const auto& report : {reports[1], reports[2], reports[3]}) {
        for (int performer = 1; performer <= 6; ++performer) {
            const auto [x, y] = report.at({performer, 2});
            EXPECT_NEAR(std::hypot(x, y + 4.0), 6.0, 0.15) << "performer " << performer << " on the arc";
            EXPECT_GT(y, -4.1) << "performer " << performer;
        }
    }
    EXPECT_EQ(reports[3], reports[2]) << "the drill opened again has the places saved";
}

TEST_F(ProgramTourTest, WritingADrillFromNothing)
{
    ASSERT_EQ(Run(WritingScript(*this, m_saves, wxString())), 0) << m_errors << "\n" << m_log.Right(4000);
    ExpectCleanRun("writing");
    ExpectWrittenDrill(States(), Reports(), m_log, m_saves + "/written.pdf");
}

// The same under a window manager on a display of a user's size, where the dialogs of the system are windows the
// manager places and focuses.
TEST_F(ProgramTourTest, WritingADrillFromNothingUnderAWindowManager)
{
    qvt::test::WindowManagerDisplay display(1920, 1080);
    ASSERT_TRUE(display.Ok()) << "Xvfb with openbox did not start: " << display.Failure();
    ASSERT_EQ(Run("settle;" + WritingScript(*this, m_saves, "-wm"), wxString(), display.Name()), 0)
        << m_errors << "\n"
        << m_log.Right(4000);
    ExpectCleanRun("writing under a window manager");
    ExpectWrittenDrill(States(), Reports(), m_log, m_saves + "/written-wm.pdf");
}


}  // namespace
