// The layers of src/: every #include "..." of a source file names a file of its own layer or of a lower one. The
// order and the few places that differ from it are the README's ("Layers"); a new folder must be given its place
// here, and the README with it. The windows, from the views up, reach the undo stack only through edits/, and no
// folder but app/ reaches the main frame: tools and command handlers reach it through their host.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up. A file belongs to the layer of the longest pattern that begins its path under src/: a
// folder ("sets/") or the start of a file name ("sets/DrillSetListSingletonForms.").
struct Layer {
    const char* name;
    std::vector<std::string> patterns;
};

const std::vector<Layer>& Layers()
{
    static const std::vector<Layer> layers = {
        {"platform", {"platform/"}},
        {"foundation", {"foundation/"}},
        {"figures", {"figures/"}},
        // The group kinds live with the group lists of the sets that create them by kind.
        {"sets", {"sets/", "groups/"}},
        // Each set's data owns the set's motion control, so the motion paths sit with the set data.
        {"setdata", {"setdata/", "motion/"}},
        {"performers", {"performers/"}},
        {"forms", {"forms/"}},
        {"field", {"field/"}},
        // The timeline's model: the set times over the music, the music itself, the playback and tool ranges, the
        // timeline panel's windowless model and the metronome; the timeline's windows stand above the tools.
        {"timing", {"timing/"}},
        {"performerlist", {"performerlist/"}},
        {"undo", {"undo/"}},
        // The edits: the commit that makes one user edit one undo step, and the performer list's copy, paste,
        // revert and switch, which record the paste of positions before they change them.
        {"edits", {"edits/", "performerlist/PerformerListCopyPaste."}},
        {"drillfile", {"drillfile/"}},
        // The web service's requests, their worker and the reading of its answers, below every window.
        {"web", {"web/"}},
        {"views", {"views/"}},
        {"tools", {"tools/"}},
        {"formtools", {"formtools/"}},
        {"performertools", {"performertools/"}},
        {"timeline", {"timeline/"}},
        {"frame", {"frame/"}},
        {"editors", {"editors/"}},
        {"uniforms", {"uniforms/"}},
        {"printing", {"printing/"}},
        // The dialogs of the web service's answers and the notification history's command.
        {"webui", {"webui/"}},
        // The application shell's dialogs (about, credits, the log question) and the about and credits commands.
        {"shell", {"shell/"}},
        {"show", {"show/"}},
        {"wizard", {"wizard/"}},
        {"app", {"app/"}},
    };
    return layers;
}

// Includes that go up against the order because the program's design puts them there.
struct Exception {
    std::string file;     // a path pattern of the including file
    std::string include;  // a path pattern of the included file
    const char* why;
};

const std::vector<Exception>& Exceptions()
{
    static const std::vector<Exception> exceptions = {
        // Subsets own their forms and write them in the drill's archive as pointers of the forms' own classes,
        // while each form asks the set list for its place; only the sources of the sets see the forms.
        {"sets/", "forms/", "subsets own, write and read their forms"},
    };
    return exceptions;
}

// Windows that still include undo/ themselves, and why.
const std::vector<Exception>& WindowUndoExceptions()
{
    static const std::vector<Exception> exceptions = {
        {"app/Automation.cpp", "undo/", "the automation script marks the drill changed and logs the undo count"},
    };
    return exceptions;
}

// The folders that may name the main frame: the frame itself and the program that builds it. Every other folder,
// those above the frame too, reaches the window through the host it is given (tools/ToolHost.h).
bool MayReachTheFrame(const std::string& path)
{
    return path.compare(0, 6, "frame/") == 0 || path.compare(0, 4, "app/") == 0;
}

// The layer index of a path under src/; -1 when no pattern covers it.
int LayerOf(const std::string& path)
{
    int layer = -1;
    size_t longest = 0;
    for (size_t i = 0; i < Layers().size(); ++i)
        for (const std::string& pattern : Layers()[i].patterns)
            if (path.compare(0, pattern.size(), pattern) == 0 && pattern.size() > longest) {
                longest = pattern.size();
                layer = static_cast<int>(i);
            }
    return layer;
}

bool Begins(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

fs::path SourceRoot()
{
    return fs::path(QUORVANT_TEST_FIXTURES).parent_path().parent_path() / "src";
}

struct Include {
    std::string file;  // relative to src/
    int line;
    std::string target;
};

std::vector<std::string> SourceFiles(const fs::path& root)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Include> ReadIncludes(const fs::path& root, const std::vector<std::string>& files)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> includes;
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (std::regex_search(text, match, include))
                includes.push_back({file, line, match[1]});
        }
    }
    return includes;
}

// One line per include against the order, naming file and line; the exceptions used go to usedExceptions.
std::string UpwardIncludes(const std::vector<Include>& includes, std::set<size_t>& usedExceptions)
{
    std::ostringstream faults;
    for (const Include& include : includes) {
        const int from = LayerOf(include.file);
        if (from < 0) {
            faults << "src/" << include.file << ": its folder has no layer; give it one in tests/LayerCheckTest.cpp\n";
            continue;
        }
        const int to = LayerOf(include.target);
        if (to <= from)  // also an include of nothing in src/ ("support/...", a generated header)
            continue;
        bool excepted = false;
        for (size_t i = 0; i < Exceptions().size() && !excepted; ++i)
            if (Begins(include.file, Exceptions()[i].file) && Begins(include.target, Exceptions()[i].include)) {
                excepted = true;
                usedExceptions.insert(i);
            }
        if (!excepted)
            faults << "src/" << include.file << ":" << include.line << ": includes \"" << include.target
                   << "\" of layer " << Layers()[to].name << " from layer " << Layers()[from].name << "\n";
    }
    return faults.str();
}

// One line per include of undo/ from a window layer (the views and above), naming file and line; the exceptions
// used go to usedExceptions.
std::string WindowUndoIncludes(const std::vector<Include>& includes, std::set<size_t>& usedExceptions)
{
    std::ostringstream faults;
    const int windows = LayerOf("views/");
    for (const Include& include : includes) {
        const int from = LayerOf(include.file);
        if (from < windows || !Begins(include.target, "undo/"))
            continue;
        bool excepted = false;
        for (size_t i = 0; i < WindowUndoExceptions().size() && !excepted; ++i)
            if (Begins(include.file, WindowUndoExceptions()[i].file)) {
                excepted = true;
                usedExceptions.insert(i);
            }
        if (!excepted)
            faults << "src/" << include.file << ":" << include.line << ": includes \"" << include.target
                   << "\" from layer " << Layers()[from].name << "; a window makes its edits through edits/\n";
    }
    return faults.str();
}

// One line per include of frame/ from a folder that may not reach the frame, naming file and line.
std::string FrameIncludes(const std::vector<Include>& includes)
{
    std::ostringstream faults;
    for (const Include& include : includes)
        if (Begins(include.target, "frame/") && !MayReachTheFrame(include.file))
            faults << "src/" << include.file << ":" << include.line << ": includes \"" << include.target
                   << "\"; only app/ builds on the frame, the others reach it through their host\n";
    return faults.str();
}

// One line per call of the frame's singleton outside the frame and app/, naming file and line.
std::string FrameSingletonCalls(const fs::path& root, const std::vector<std::string>& files)
{
    std::ostringstream faults;
    for (const std::string& file : files) {
        if (MayReachTheFrame(file))
            continue;
        std::ifstream in(root / file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (text.find("DrillFrame::GetInstance(") != std::string::npos)
                faults << "src/" << file << ":" << line << ": calls DrillFrame::GetInstance(); use the host\n";
    }
    return faults.str();
}

TEST(LayerCheck, EveryIncludeGoesToTheSameLayerOrALowerOne)
{
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const std::vector<std::string> files = SourceFiles(root);
    const std::vector<Include> includes = ReadIncludes(root, files);
    ASSERT_GT(includes.size(), 1000u) << "the sources were not read";

    std::set<size_t> usedExceptions;
    std::string faults = UpwardIncludes(includes, usedExceptions);
    for (size_t i = 0; i < Exceptions().size(); ++i)
        if (!usedExceptions.count(i))
            faults += "the exception " + Exceptions()[i].file + " -> " + Exceptions()[i].include +
                      " is no longer needed; take it out\n";
    // A file pattern that names no file any more would silently place a new file of that name.
    for (const Layer& layer : Layers())
        for (const std::string& pattern : layer.patterns)
            if (pattern.back() != '/' &&
                std::none_of(files.begin(), files.end(), [&](const std::string& f) { return Begins(f, pattern); }))
                faults += "the pattern " + pattern + " of layer " + layer.name + " names no file; take it out\n";
    EXPECT_EQ(faults, "");
}

// The check itself: a pattern of a file name wins over its folder, an upward include is reported with its file
// and line, and an include of the same layer, a lower one or an excepted one is not.
TEST(LayerCheck, ReportsUpwardIncludesByFileAndLine)
{
    const auto layerName = [](const std::string& path) {
        const int layer = LayerOf(path);
        return layer < 0 ? std::string("none") : std::string(Layers()[layer].name);
    };
    EXPECT_EQ(layerName("performers/Performer.h"), "performers");
    EXPECT_EQ(layerName("performerlist/PerformerListCopyPaste.cpp"), "edits");
    EXPECT_EQ(layerName("performerlist/PerformerListInput.cpp"), "performerlist");
    EXPECT_EQ(layerName("sets/DrillSetListSingleton.cpp"), "sets");
    EXPECT_EQ(layerName("motion/MotionControl.cpp"), "setdata");
    EXPECT_EQ(layerName("groups/PerformerGroup.h"), "sets");
    EXPECT_EQ(layerName("timing/TimeAxisFiles.cpp"), "timing");
    EXPECT_EQ(layerName("timeline/PanelTimeline.cpp"), "timeline");
    EXPECT_EQ(layerName("wx/string.h"), "none");

    const std::vector<Include> includes = {
        {"sets/Subset.cpp", 3, "foundation/Vector.h"},
        {"sets/Subset.cpp", 4, "sets/Subset.h"},
        {"sets/Subset.cpp", 7, "forms/Form.h"},
        {"field/Gui.cpp", 12, "performerlist/PerformerListSingleton.h"},
        {"drillfile/DrillManifest.cpp", 3, "app/Quorvant.h"},
        {"undo/UAPaste.cpp", 2, "performerlist/PerformerListCopyPaste.h"},
        {"newfolder/Thing.cpp", 1, "foundation/Vector.h"},
    };
    std::set<size_t> used;
    EXPECT_EQ(UpwardIncludes(includes, used),
              "src/field/Gui.cpp:12: includes \"performerlist/PerformerListSingleton.h\" of layer performerlist from "
              "layer field\n"
              "src/drillfile/DrillManifest.cpp:3: includes \"app/Quorvant.h\" of layer app from layer drillfile\n"
              "src/undo/UAPaste.cpp:2: includes \"performerlist/PerformerListCopyPaste.h\" of layer edits from "
              "layer undo\n"
              "src/newfolder/Thing.cpp: its folder has no layer; give it one in tests/LayerCheckTest.cpp\n");
    EXPECT_EQ(used, std::set<size_t>{0});
}

// Tools and windows make their edits through a commit and the staging functions of edits/, and ask
// edits/History.h what can be undone: none of them includes undo/ but the exceptions named.
TEST(LayerCheck, WindowsReachTheUndoStackOnlyThroughTheEdits)
{
    const fs::path root = SourceRoot();
    const std::vector<Include> includes = ReadIncludes(root, SourceFiles(root));
    ASSERT_GT(includes.size(), 1000u) << "the sources were not read";
    std::set<size_t> used;
    std::string faults = WindowUndoIncludes(includes, used);
    for (size_t i = 0; i < WindowUndoExceptions().size(); ++i)
        if (!used.count(i))
            faults += "the exception " + WindowUndoExceptions()[i].file + " -> undo/ is no longer needed; take it out\n";
    EXPECT_EQ(faults, "");

    // The check itself: a window's include of undo/ is reported, the edits' and an excepted window's are not.
    const std::vector<Include> made = {
        {"frame/SetCommands.cpp", 13, "undo/UAAddSet.h"},
        {"frame/SetCommands.cpp", 14, "edits/SetEdits.h"},
        {"edits/SetEdits.cpp", 9, "undo/UAAddSet.h"},
        {"app/Automation.cpp", 12, "undo/UndoSingleton.h"},
        {"views/DrillPanel.cpp", 20, "undo/UndoSingleton.h"},
    };
    std::set<size_t> madeUsed;
    EXPECT_EQ(WindowUndoIncludes(made, madeUsed),
              "src/frame/SetCommands.cpp:13: includes \"undo/UAAddSet.h\" from layer frame; a window makes its edits "
              "through edits/\n"
              "src/views/DrillPanel.cpp:20: includes \"undo/UndoSingleton.h\" from layer views; a window makes its "
              "edits through edits/\n");
    EXPECT_EQ(madeUsed, std::set<size_t>{0});
}

// Nothing but app/ builds on the main frame: the tools, the command handlers and every folder above the frame reach
// the window through the host they are given, never through the frame's includes or its singleton.
TEST(LayerCheck, OnlyTheAppReachesTheFrame)
{
    const fs::path root = SourceRoot();
    const std::vector<std::string> files = SourceFiles(root);
    const std::vector<Include> includes = ReadIncludes(root, files);
    ASSERT_GT(includes.size(), 1000u) << "the sources were not read";
    EXPECT_EQ(FrameIncludes(includes), "");
    EXPECT_EQ(FrameSingletonCalls(root, files), "");

    // The check itself: the frame's and the app's includes of frame/ pass, any other folder's is reported, those
    // above the frame in the layer order too.
    const std::vector<Include> made = {
        {"frame/DrillFrame.cpp", 3, "frame/DrillFrame.h"},
        {"app/Quorvant.cpp", 14, "frame/DrillFrame.h"},
        {"printing/ToolPrintMode.cpp", 8, "frame/DrillFrame.h"},
        {"wizard/Wizard.cpp", 5, "frame/CommandTable.h"},
        {"printing/ToolPrintMode.cpp", 9, "tools/ToolHost.h"},
    };
    EXPECT_EQ(FrameIncludes(made),
              "src/printing/ToolPrintMode.cpp:8: includes \"frame/DrillFrame.h\"; only app/ builds on the frame, the "
              "others reach it through their host\n"
              "src/wizard/Wizard.cpp:5: includes \"frame/CommandTable.h\"; only app/ builds on the frame, the others "
              "reach it through their host\n");

    // A call of the singleton is reported outside frame/ and app/ only.
    const fs::path madeRoot = fs::temp_directory_path() / "layer-check-frame-calls";
    fs::remove_all(madeRoot);
    for (const char* folder : {"frame", "app", "printing"}) {
        fs::create_directories(madeRoot / folder);
        std::ofstream(madeRoot / folder / "Made.cpp") << "// first line\nDrillFrame::GetInstance()->Refresh();\n";
    }
    EXPECT_EQ(FrameSingletonCalls(madeRoot, SourceFiles(madeRoot)),
              "src/printing/Made.cpp:2: calls DrillFrame::GetInstance(); use the host\n");
    fs::remove_all(madeRoot);
}

}  // namespace
