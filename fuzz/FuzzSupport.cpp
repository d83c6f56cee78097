#include "FuzzSupport.h"

#include "platform/Prompt.h"

#include <wx/app.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace qvt::fuzz {

namespace {

class QuietLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {}
};

// Every question is answered as cancelled, and nothing is kept of it.
class SilentPrompt : public platform::Prompt {
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxCANCEL; }
    wxString OpenFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
    wxString SaveFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
};

std::string& Scratch()
{
    static std::string folder;
    return folder;
}

void UseHome(const std::string& home)
{
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
}

}  // namespace

void Initialise(int* argc, char*** argv)
{
    char pattern[] = "/tmp/quorvant-fuzz-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home) {
        std::perror("mkdtemp");
        std::abort();
    }
    UseHome(home);
    Scratch() = std::string(home) + "/inputs";
    std::system(("mkdir -p '" + Scratch() + "'").c_str());

    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(*argc, *argv)) {
        std::fprintf(stderr, "The toolkit could not start (run the fuzz targets under xvfb-run)\n");
        std::abort();
    }
    wxTheApp->SetAppName("Quorvant");
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new QuietLog());
    wxLog::SetLogLevel(wxLOG_Info);
    static SilentPrompt prompt;
    platform::SetPrompt(&prompt);
    // The toolkit loads its theme with the first font, which takes seconds: not the first input's time.
    const wxFont warm(wxFontInfo(wxSize(0, 80)).Family(wxFONTFAMILY_SWISS).Bold());
    (void)warm.GetPixelSize();
}

std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    const std::string path = Scratch() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string ScratchFolder()
{
    return Scratch();
}

}  // namespace qvt::fuzz
