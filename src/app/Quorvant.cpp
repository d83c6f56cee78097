#include "app/Quorvant.h"

#include "app/Automation.h"
#include "app/ContentMigration.h"
#include "app/MainFrameBuild.h"
#include "figures/DefaultEquipment.h"
#include "foundation/AppVersion.h"
#include "foundation/GifImage.h"
#include "foundation/FreedHeap.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ImageFile.h"
#include "foundation/Misc.h"
#include "foundation/PageFonts.h"
#include "foundation/ResourcePaths.h"
#include "app/wxTranslationHelper.h"
#include "frame/DrillFrame.h"
#include "platform/FileRefusals.h"
#include "platform/Prompt.h"
#include "shell/DialogAskToSendLog.h"
#include "web/LogUpload.h"
#include "web/WebService.h"
#include "webui/WebDialogs.h"

#include <wx/cmdline.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

wxIMPLEMENT_APP_NO_MAIN(Quorvant);

namespace {

// The first argument that is no option, as the shell handed it over.
std::string& CommandLineFile()
{
    static std::string bytes;
    return bytes;
}

// The name for the user, each byte that is no part of UTF-8 text shown as '?'.
wxString ShowUnreadableName(const std::string& bytes)
{
    wxString shown;
    for (std::size_t at = 0; at < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        // The length a sequence with this lead byte has; 0 for a byte that leads none.
        const std::size_t length = lead < 0x80 ? 1
                                   : (lead >> 5) == 0x06 ? 2
                                   : (lead >> 4) == 0x0E ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                   : 0;
        const wxString character = length == 0 || at + length > bytes.size()
                                       ? wxString()
                                       : wxString::FromUTF8(bytes.data() + at, length);
        if (character.empty()) {
            shown += '?';
            ++at;
        } else {
            shown += character;
            at += length;
        }
    }
    return shown;
}

const char* const kCvApiUrl = "CV_API_URL";
const char* const kCvApiCaFile = "CV_API_CA_FILE";
const char* const kLogUploadUrl = "LOG_UPLOAD_URL";
const char* const kEnableCascadeTool = "ENABLE_CASCADE_TOOL";

// The log of this run: log 1, the older ones moved up, for the user's first run; a file of its own for any
// other, so that the first run's open log is neither moved nor emptied.
wxString RunLogPath()
{
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    if (qvt::platform::IsPrimaryInstance())
        return admin->GetLogFilePath(true);
    return qvt::misc::GetQvtDocumentsDir(true) + "QuorvantLog" + qvt::platform::InstanceFileSuffix() + ".log";
}

}  // namespace

Quorvant::Quorvant()
{
    // Files go where a Linux user expects them: settings and data under the XDG folders, named after the
    // program rather than after whatever the executable is called.
    SetAppName("Quorvant");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    qvt::platform::SetPrimaryInstance(m_instanceLock.Acquire());
    m_logFile.Open(RunLogPath());
    prv_InitSettings();
    Bind(wxEVT_BUTTON, &Quorvant::prv_OnInitDrillFrame, this, kInitFrameEventId);
}

Quorvant::~Quorvant() = default;

void Quorvant::prv_InitSettings()
{
    // No address of the maker's service is built in: while it is empty the web checks are skipped.
    m_settings[kCvApiUrl] = "";
    m_settings[kCvApiCaFile] = "";
    // Nor any address to send logs to: while it is empty no log is offered or sent.
    m_settings[kLogUploadUrl] = "";
    m_settings[kEnableCascadeTool] = "false";
}

void Quorvant::prv_InitWebService()
{
    for (const char* key : {kCvApiUrl, kCvApiCaFile, kLogUploadUrl}) {
        const wxString stored = qvt::misc::ReadConfigString(key);
        if (!stored.empty())
            m_settings[key] = stored.ToStdString(wxConvUTF8);
    }
    // The answers' dialogs go on the main frame open when they arrive, never on one that has gone.
    m_webDialogs = std::make_unique<qvt::webui::WebDialogs>([]() -> wxWindow* {
        DrillFrame* frame = DrillFrame::GetInstance();
        return frame && !frame->IsBeingDeleted() && frame->IsShown() ? frame : nullptr;
    });
    qvt::web::WebService::Settings settings;
    settings.baseAddress = m_settings[kCvApiUrl];
    settings.caFile = m_settings[kCvApiCaFile];
    settings.logUploadAddress = m_settings[kLogUploadUrl];
    m_webService = std::make_unique<qvt::web::WebService>(settings, *m_webDialogs, *this);
    Bind(qvt::web::EVT_WEB_REQUEST_STATE, &Quorvant::prv_OnWebRequestState, this);
}

void Quorvant::prv_OfferLogUpload(bool previousRunClean, bool anotherInstance)
{
    qvt::web::LogUploadHooks hooks;
    hooks.ask = [this] { return qvt::shell::AskToSendLog(m_mainFrame); };
    hooks.save = [] { GlobalSettings::GetInstance()->Save(); };
    hooks.upload = [this](const wxString& path) { return m_webService && m_webService->SendLogToServer(path); };
    qvt::web::OfferLogUpload(*GlobalSettings::GetInstance()->GetAdministrationSettings(), previousRunClean,
                             anotherInstance, !m_settings[kLogUploadUrl].empty(), hooks);
}

void Quorvant::prv_OnWebRequestState(qvt::web::WebRequestEvent& event)
{
    if (m_webService)
        m_webService->OnWebRequestState(event);
}

wxString Quorvant::GetSetting(const wxString& key) const
{
    auto found = m_settings.find(key.ToStdString());
    return found == m_settings.end() ? wxString() : wxString::FromUTF8(found->second);
}

bool Quorvant::GetSettingBool(const wxString& key) const
{
    return GetSetting(key) == "true";
}

wxString Quorvant::MakeVersionString(int major, int minor, int revision)
{
    return qvt::app::MakeVersionText(major, minor, revision);
}

void Quorvant::prv_InitVersion()
{
    m_major = qvt::app::kVersionMajor;
    m_minor = qvt::app::kVersionMinor;
    m_revision = qvt::app::kVersionRevision;
    m_versionString = MakeVersionString(m_major, m_minor, m_revision);
    m_drillFileVersion = qvt::app::kDrillFileVersion;
}

bool Quorvant::IsAnotherInstanceRunning() const
{
    return m_instanceLock.IsAnotherRunning();
}

void Quorvant::InitLogging()
{
    qvt::app::InitLogging(m_logFile, m_versionString);
}

void Quorvant::prv_CreateInstallerMutex()
{
    // Installers on this system look for no named mutex; the per-user instance lock taken at construction
    // stands in for it.
}

// Every read of the program's own files goes through ResourcePaths; the working folder follows it as well, so
// that a relative path that slips through still finds the same files.
void Quorvant::prv_UseResourceFolder()
{
    wxSetWorkingDirectory(qvt::ResourcePaths::GetDir());
}

bool Quorvant::IsChineseLocale()
{
    if (m_chinese == Tristate::Undecided) {
        const wxString chinese = wxString::FromUTF8("\xE5\x9C\xBA\xE6\x99\xAF\xEF\xBC\x9A");
        m_chinese = wxGetTranslation("Set: ") == chinese ? Tristate::Yes : Tristate::No;
        wxLogDebug("Quorvant::IsChineseLocale: (%s)", m_chinese == Tristate::Yes ? "true" : "false");
        qvt::misc::SetChineseInterface(m_chinese == Tristate::Yes);
    }
    return m_chinese == Tristate::Yes;
}

void Quorvant::prv_ShowSplash()
{
    // Decoded by the JPEG reader alone: the toolkit's own file load went through the system's image loaders.
    const wxImage picture = qvt::ReadImageFile(qvt::ResourcePaths::GetPath("bitmaps/Quorvant_Splash_Screen.jpg"));
    if (!picture.IsOk())
        return;
    const wxBitmap splash(picture);
    m_splash.reset(new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 100, nullptr,
                                      wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE));
}

void Quorvant::MoveContentDirectories()
{
    wxArrayString sources;
    sources.Add(qvt::ResourcePaths::GetDir());
    qvt::app::CopyContentFolders(sources, qvt::misc::GetQvtDocumentsDir(false));
    qvt::figures::InstallDefaultEquipment();
}

bool Quorvant::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    qvt::misc::GrowHeapInLargePages();
    qvt::app::Automation::InstallFirstPaintExit();
    prv_InitVersion();
    InitLogging();
    prv_CreateInstallerMutex();
    qvt::InstallImageHandlers();
    prv_UseResourceFolder();
    m_translation = std::make_unique<wxTranslationHelper>();
    IsChineseLocale();
    wxLogDebug("Quorvant::OnInit: fontPath=%s", qvt::ResourcePaths::GetPath("Fonts"));
    prv_ShowSplash();
    MoveContentDirectories();
    prv_InitWebService();
    m_automation = qvt::app::Automation::FromEnvironment();
    // Files refused from here on are told in a box once the program is idle (the script's prompt answers it).
    qvt::platform::ShowRefusalsWhenIdle();

    m_mainFrame = prv_DoCreateFrame();
    if (!m_mainFrame) {
        wxLogError("Quorvant::OnInit _drillFrame failed to create");
        OnExit();
    }
    wxLogStatus("Quorvant::OnInit delete splash screen.");
    m_splash.reset();
    wxLogStatus("Quorvant::OnInit Done");
    wxCommandEvent* trigger = new wxCommandEvent(wxEVT_BUTTON, kInitFrameEventId);
    QueueEvent(trigger);
    return true;
}

DrillFrame* Quorvant::prv_DoCreateFrame()
{
    DrillFrame* frame = qvt::app::ReplaceMainFrame(GetTopWindow(), GetSettingBool(kEnableCascadeTool));
    if (!frame)
        return nullptr;
    ParseCommandLineArgs();
    // A drill named on the command line opens at start-up in place of the last one.
    frame->SetFileToOpen(m_fileToOpen);
    // A scripted run starts without the new-drill wizard unless its script walks it.
    frame->SetWizardAtStartup(!m_automation || m_automation->LetsStartupWizardOpen());
    frame->SetPreviousRunCheck([this](bool clean, bool another) { prv_OfferLogUpload(clean, another); });
    // The web service is asked once the frame's own start-up runs, without waiting for its answers.
    if (m_webService)
        frame->SetStartupRequests([this] { m_webService->StartupRequests(m_versionString); });
    wxLogStatus("Quorvant::OnInit OnFirstSet.");
    return frame;
}

bool Quorvant::SelectLanguage()
{
    if (!m_translation)
        return false;
    wxArrayString names;
    wxArrayInt identifiers;
    m_translation->GetInstalledLanguages(names, identifiers);
    if (!m_translation->AskUserForLanguage(names, identifiers))
        return false;
    // The pages of the rebuilt frame draw in the language's fonts.
    m_chinese = Tristate::Undecided;
    IsChineseLocale();
    DrillFrame* rebuilt = prv_DoCreateFrame();
    if (!rebuilt) {
        wxLogStatus("Quorvant::SelectLanguage: the main frame stays as it was");
        return true;
    }
    m_mainFrame = rebuilt;
    rebuilt->StartAsRebuilt();
    if (m_automation)
        m_automation->Start(*rebuilt);
    return true;
}

void Quorvant::prv_OnInitDrillFrame(wxCommandEvent& event)
{
    if (event.GetId() != kInitFrameEventId) {
        event.Skip();
        return;
    }
    if (!m_mainFrame) {
        wxLogError("Quorvant::prv_OnInitDrillFrame - DrillFrame is NULL");
        return;
    }
    wxLogStatus("Quorvant::prv_OnInitDrillFrame");
    if (!m_unreadableFileName.empty()) {
        const wxString message =
            _("The name of the file given on the command line is not valid text (UTF-8), so Quorvant cannot open "
              "it:") +
            "\n" + m_unreadableFileName + "\n" + _("Rename the file and open it again.");
        wxLogError("Quorvant::prv_OnInitDrillFrame - %s", message);
        qvt::platform::GetPrompt().MessageBox(message, _("Quorvant Error"), wxOK | wxICON_ERROR | wxCENTRE);
    }
    if (wxEvtHandler* handler = m_mainFrame->GetEventHandler())
        handler->QueueEvent(new wxCommandEvent(wxEVT_MENU, DrillFrame::kInitCommandId));
    if (m_automation)
        m_automation->Start(*m_mainFrame);
}

void Quorvant::ParseCommandLineArgs()
{
    wxLogStatus("Quorvant::ParseCommandLineArgs");
    const wxString program = argc > 0 ? wxString(argv[0]) : wxString();
    wxLogStatus("Quorvant::ParseCommandLineArgs: AppName=%s", program.AfterLast(wxFileName::GetPathSeparator()));
}

void Quorvant::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam(_("drill file"), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool Quorvant::OnCmdLineParsed(wxCmdLineParser& parser)
{
    wxString named;
    if (parser.GetParamCount() > 0) {
        named = parser.GetParam(0);
    } else if (!CommandLineFile().empty()) {
        // The toolkit dropped the name: it is no text in the system's encoding. UTF-8 is what the program reads.
        named = wxString::FromUTF8(CommandLineFile());
        if (named.empty())
            m_unreadableFileName = ShowUnreadableName(CommandLineFile());
    }
    // Taken from the folder the program was started in, before the start-up moves to the resource folder.
    if (!named.empty()) {
        wxFileName file(named);
        file.MakeAbsolute();
        m_fileToOpen = file.GetFullPath();
    }
    return wxApp::OnCmdLineParsed(parser);
}

void Quorvant::NoteCommandLine(int argc, char** argv)
{
    CommandLineFile().clear();
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && argv[i][0] != '-') {
            CommandLineFile() = argv[i];
            return;
        }
    }
}

int Quorvant::OnExit()
{
    // No answer arrives once the program ends.
    if (m_webService)
        m_webService->Stop();
    m_automation.reset();
    // The language choice is written now, at the orderly end of the run.
    m_translation.reset();
    return wxApp::OnExit();
}
