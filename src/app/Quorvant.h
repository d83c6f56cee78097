#pragma once
// The application object. It owns what belongs to the process as a whole rather than to the main window: the
// version, the built-in settings, the log file, the per-user instance lock and the pointer to the main frame.
// Its OnInit runs the start-up in a fixed order and ends by creating the main frame; the frame's own start-up
// (DrillFrame::OnInit) runs afterwards from the event loop, set off by two queued events (id 1 to the
// application, then the menu command 337 to the frame).

#include "app/QuorvantLog.h"
#include "platform/InstanceLock.h"

#include <wx/app.h>

#include <map>
#include <memory>
#include <string>

class DrillFrame;
class wxTranslationHelper;

namespace qvt::app {
class Automation;
}
namespace qvt::web {
class WebRequestEvent;
class WebService;
}
namespace qvt::webui {
class WebDialogs;
}

class Quorvant : public wxApp {
public:
    static constexpr int kInitFrameEventId = 1;

    Quorvant();
    ~Quorvant() override;

    bool OnInit() override;
    int OnExit() override;
    // The command line may name one drill to open at start-up.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // Keeps the drill's name as the bytes the shell handed over, before the toolkit reads the command line: the
    // toolkit drops an argument that is no text in the system's encoding without a word.
    static void NoteCommandLine(int argc, char** argv);

    // The built-in settings: "CV_API_URL" (the web service's address: empty, it is not asked), "CV_API_CA_FILE" (the
    // certificates its https is checked against; empty, the system's), "LOG_UPLOAD_URL" (the https address a log
    // is sent to after an unclean end: empty, nothing is offered), each taken from the settings store "QuorvantV2"
    // when it holds them, and "ENABLE_CASCADE_TOOL".
    wxString GetSetting(const wxString& key) const;
    bool GetSettingBool(const wxString& key) const;
    // Whether the user interface is Chinese, as the language applied makes it (the pages' fonts follow it).
    bool IsChineseLocale();
    // File > Language: the choice of the installed languages; a language chosen is applied at once and the main
    // frame rebuilt in it (after the close's unsaved-changes question, which may keep the old frame). True when a
    // language was chosen.
    bool SelectLanguage();
    wxString GetVersionString() const { return m_versionString; }
    int GetDrillFileVersion() const { return m_drillFileVersion; }
    bool IsAnotherInstanceRunning() const;
    DrillFrame* GetMainFrame() const { return m_mainFrame; }
    // The client of the web service; null before OnInit.
    qvt::web::WebService* GetWebService() const { return m_webService.get(); }

    DrillFrame* prv_DoCreateFrame();
    void prv_OnInitDrillFrame(wxCommandEvent& event);
    void ParseCommandLineArgs();
    void InitLogging();
    void MoveContentDirectories();

    // The version text for a revision: major.minor. and the revision with at least two digits.
    static wxString MakeVersionString(int major, int minor, int revision);

private:
    void prv_InitSettings();
    void prv_InitVersion();
    void prv_CreateInstallerMutex();
    void prv_UseResourceFolder();
    void prv_ShowSplash();
    void prv_InitWebService();
    // After a run that did not end properly: the question whether to send its log, and the upload.
    void prv_OfferLogUpload(bool previousRunClean, bool anotherInstance);
    void prv_OnWebRequestState(qvt::web::WebRequestEvent& event);

    DrillFrame* m_mainFrame = nullptr;
    wxString m_versionString;
    int m_major = 0;
    int m_minor = 0;
    int m_revision = 0;
    int m_drillFileVersion = 0;
    enum class Tristate { Undecided, No, Yes } m_chinese = Tristate::Undecided;
    qvt::platform::InstanceLock m_instanceLock;
    qvt::app::RunLogFile m_logFile;
    std::map<std::string, std::string> m_settings;
    std::unique_ptr<wxWindow> m_splash;
    std::unique_ptr<wxTranslationHelper> m_translation;
    std::unique_ptr<qvt::app::Automation> m_automation;
    std::unique_ptr<qvt::webui::WebDialogs> m_webDialogs;
    std::unique_ptr<qvt::web::WebService> m_webService;
    wxString m_fileToOpen;
    // The drill's name when it was no UTF-8 text, each stray byte shown as '?'; the user is told at start-up.
    wxString m_unreadableFileName;
};

wxDECLARE_APP(Quorvant);
