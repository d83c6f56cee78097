#include "support/FreshState.h"

#include "app/ToolRegistry.h"
#include "drillfile/DrillDocument.h"
#include "field/BitmapSingleton.h"
#include "field/Gui.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "field/ToolContextSingleton.h"
#include "foundation/AppVersion.h"
#include "foundation/FieldServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/PageFonts.h"
#include "foundation/ProgramServices.h"
#include "foundation/ResourcePaths.h"
#include "frame/DrillFrame.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MotionObject.h"
#include "performers/Performer.h"
#include "platform/Browser.h"
#include "platform/InstanceLock.h"
#include "platform/ProgressReporter.h"
#include "platform/FileRefusals.h"
#include "platform/Prompt.h"
#include "setdata/PerformerSetData.h"
#include "setdata/Prop.h"
#include "setdata/ThreadCountEvent.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "platform/ScreenReader.h"
#include "printing/PrintSettings.h"
#include "support/QuietToolkit.h"
#include "timing/AudioEngine.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/ThreadMetronome.h"
#include "tools/ToolSingleton.h"
#include "undo/UANewProp.h"
#include "undo/UndoSingleton.h"

#include <boost/filesystem.hpp>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <cstdlib>

namespace qvt::test {

namespace {

template <class T>
SingletonReset Singleton(const std::string& name)
{
    return {name, [] { return T::HasInstance(); }, [] { T::GetInstance(); }, [] { T::DestroyInstance(); }};
}

// The frame is a window: it is deleted, not destroyed through the toolkit's delayed deletion, so that it is gone
// before the singletons it is linked to.
SingletonReset Frame()
{
    return {"DrillFrame", [] { return DrillFrame::GetInstance() != nullptr; }, [] { new DrillFrame(); },
            [] { delete DrillFrame::GetInstance(); }};
}

// In place of the real dialogs, which would wait for a click that never comes: a question that the test did not
// script (with a ScriptedPrompt) fails the test, naming the question, and is answered as cancelled.
class UnscriptedPrompt : public qvt::platform::Prompt {
public:
    int MessageBox(const wxString& message, const wxString& caption, long) override
    {
        ADD_FAILURE() << "A message box no test answered: \"" << caption << "\": " << message;
        return wxCANCEL;
    }
    wxString OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                      const wxString&) override
    {
        ADD_FAILURE() << "A file dialog no test answered: " << message << " (" << folder << ", " << file << ")";
        return {};
    }
    wxString SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                      const wxString& wildcard) override
    {
        return OpenFile(message, folder, file, wildcard);
    }
};

void InstallUnscriptedPrompt()
{
    static UnscriptedPrompt prompt;
    qvt::platform::SetPrompt(&prompt);
}

// Events queued for windows are dropped, and the windows a test closed with Destroy (which the toolkit deletes
// only once it goes idle, and a test program never does) are deleted now, until none is left: deleting one may
// close another.
void DeletePendingWindows()
{
    if (!wxTheApp)
        return;
    do {
        wxTheApp->DeletePendingEvents();
        wxTheApp->ProcessPendingEvents();
    } while (DeleteScheduledObjects());
}

// Top-level windows a test left open (dialogs, frames it did not delete).
void DeleteTopLevelWindows()
{
    const wxWindowList windows = wxTopLevelWindows;
    for (wxWindow* window : windows)
        if (!window->IsBeingDeleted())
            delete window;
}

} // namespace

const std::vector<SingletonReset>& Singletons()
{
    static const std::vector<SingletonReset> singletons = {
        Frame(),
        Singleton<ToolSingleton>("ToolSingleton"),
        Singleton<DrillDocument>("DrillDocument"),
        Singleton<DrillMediaCtrl>("DrillMediaCtrl"),
        Singleton<AudioEngine>("AudioEngine"),
        Singleton<UndoSingleton>("UndoSingleton"),
        Singleton<PerformerListSingleton>("PerformerListSingleton"),
        Singleton<DrillSetListSingleton>("DrillSetListSingleton"),
        Singleton<FlagSingleton>("FlagSingleton"),
        Singleton<DrumSetSingleton>("DrumSetSingleton"),
        Singleton<Gui>("Gui"),
        Singleton<ToolContextSingleton>("ToolContextSingleton"),
        Singleton<BitmapSingleton>("BitmapSingleton"),
        Singleton<GlobalSettings>("GlobalSettings"),
    };
    return singletons;
}

const std::vector<HookReset>& Hooks()
{
    static const std::vector<HookReset> hooks = {
        {"ProgramServices", [] { qvt::SetProgramServices(nullptr); }},
        {"FieldServices", [] { qvt::SetFieldServices(nullptr); }},
        {"Prompt", InstallUnscriptedPrompt},
        {"FileRefusals", [] { qvt::platform::ResetRefusedFiles(); }},
        {"ProgressFactory", [] { qvt::platform::SetProgressFactory({}); }},
        {"MsPerCountSource", [] { qvt::SetMsPerCountSource(nullptr); }},
        {"PlaybackSystemClock", [] { PerformerListSingleton::SetSystemClock(nullptr); }},
        {"MetronomeBeep", [] { ThreadMetronome::SetBeepHook(nullptr); }},
        {"MotionSetQueries", [] { MotionSetQueries::Install(nullptr); }},
        {"PerformerServices", [] { PerformerServices::Install(nullptr); }},
        {"PerformerListUniforms", [] { PerformerListUniforms::Install(nullptr); }},
        {"PropModelLoader", [] { Prop::SetModelLoader(nullptr); }},
        {"CurrentPropPerformerQuery", [] { UANewProp::SetCurrentPropPerformerQuery(nullptr); }},
        {"RegisteredTools", [] { qvt::app::RegisterTools(); }},
        // Made from the stored print data at its first use.
        {"PrintSettings", [] { qvt::printing::PrintSettings::Reset(); }},
        {"PrimaryInstance", [] { qvt::platform::SetPrimaryInstance(true); }},
        // No test starts the system's browser.
        {"BrowserOpener", [] { qvt::platform::SetBrowserOpener([](const wxString&) { return false; }); }},
        {"ChineseInterface", [] { qvt::misc::SetChineseInterface(false); }},
        {"ResourcePaths", [] { qvt::ResourcePaths::Reset(); }},
        // The state of a file being read, left behind by a read that a test broke off.
        {"LoadFileVersion", [] { qvt::app::SetLoadFileVersion(0); }},
        {"LoadingSetListVersion", [] { DrillSet::SetLoadingSetListVersion(0.9f); }},
        {"SetDataBeingLoaded", [] { PerformerSetData::SetSetDataBeingLoaded(nullptr); }},
    };
    return hooks;
}

void ResetProgramState()
{
    DeletePendingWindows();
    for (const SingletonReset& singleton : Singletons())
        if (singleton.exists())
            singleton.destroy();
    DeletePendingWindows();
    DeleteTopLevelWindows();
    // Destructors above may have created a singleton again on their way out (a performer list asks the set list).
    for (const SingletonReset& singleton : Singletons())
        if (singleton.exists())
            singleton.destroy();
    ResetHooks();
    DeletePendingWindows();
    // The next test may read the screen back: the windows deleted here must be gone from it, not only from the
    // program.
    qvt::platform::SyncDisplay();
}

void ResetHooks()
{
    for (const HookReset& hook : Hooks())
        hook.reset();
}

void UseHome(const std::string& folder)
{
    UseTemporaryHome(folder);
    qvt::misc::detail::ResetQvtDocumentsDirCache();
}

FreshStateListener::FreshStateListener(std::string root)
    : m_root(std::move(root)), m_workingFolder(wxGetCwd().ToStdString())
{
}

void FreshStateListener::OnTestProgramStart(const ::testing::UnitTest&)
{
    ResetHooks();
}

void FreshStateListener::OnTestStart(const ::testing::TestInfo&)
{
    m_home = m_root + "/test-" + std::to_string(++m_count);
    UseHome(m_home);
}

void FreshStateListener::OnTestEnd(const ::testing::TestInfo&)
{
    ResetProgramState();
    wxSetWorkingDirectory(m_workingFolder);
    wxLog::SetLogLevel(wxLOG_Info);
    boost::system::error_code ignored;
    boost::filesystem::remove_all(m_home, ignored);
}

} // namespace qvt::test
