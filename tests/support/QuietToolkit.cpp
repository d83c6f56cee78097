#include "support/QuietToolkit.h"

#include "foundation/GifImage.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace qvt::test {

namespace {

// Logs go nowhere unless a test captures them; no log window or message box may pop up.
class QuietLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {}
};

// The toolkit keeps its deletion of scheduled objects to itself; this application lends it out.
class QuietApp : public wxApp {
public:
    using wxApp::DeletePendingObjects;
};

}  // namespace

void UseTemporaryHome(const std::string& home)
{
    boost::filesystem::create_directories(home + "/tmp");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
    // Temporary files of one run are not counted or found by another, nor by another program on the machine.
    setenv("TMPDIR", (home + "/tmp").c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
}

bool StartQuietToolkit(int& argc, char** argv)
{
    // A loaded virtual display refuses now and then a new connection (it resets it during the handshake); a
    // second try a moment later gets through. Only a display that refuses every try is reported.
    constexpr int kAttempts = 5;
    // Set before the toolkit starts, so that the toolkit's complaint goes to stderr and not into a dialog later.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    for (int attempt = 1;; ++attempt) {
        wxApp::SetInstance(new QuietApp());
        if (wxEntryStart(argc, argv))
            break;
        if (attempt == kAttempts)
            return false;
        fprintf(stderr, "The display refused the connection; trying again (%d of %d)\n", attempt + 1, kAttempts);
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
    wxTheApp->SetAppName("Quorvant");
    wxTheApp->CallOnInit();
    qvt::InstallImageHandlers();
    delete wxLog::SetActiveTarget(new QuietLog());
    wxLog::SetLogLevel(wxLOG_Info);
    return true;
}

bool DeleteScheduledObjects()
{
    auto* app = dynamic_cast<QuietApp*>(wxTheApp);
    if (!app || wxPendingDelete.IsEmpty())
        return false;
    app->DeletePendingObjects();
    return true;
}

}  // namespace qvt::test
