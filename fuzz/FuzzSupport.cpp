#include "FuzzSupport.h"

#include "drillfile/DrillDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UndoSingleton.h"

#include "support/QuietToolkit.h"

#include <wx/font.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace qvt::fuzz {

namespace {

// Every question is answered as cancelled, and nothing is kept of it.
class SilentPrompt : public platform::Prompt {
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxCANCEL; }
    wxString OpenFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
    wxString SaveFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
};

// Long loads and saves report to nobody, and are never cancelled.
class SilentProgress : public platform::ProgressReporter {
public:
    bool Update(int, const wxString&) override { return true; }
};

std::string& Scratch()
{
    static std::string folder;
    return folder;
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
    qvt::test::UseTemporaryHome(home);
    Scratch() = std::string(home) + "/inputs";
    std::system(("mkdir -p '" + Scratch() + "'").c_str());

    if (!qvt::test::StartQuietToolkit(*argc, *argv)) {
        std::fprintf(stderr, "The toolkit could not start (run the fuzz targets under xvfb-run)\n");
        std::abort();
    }
    static SilentPrompt prompt;
    platform::SetPrompt(&prompt);
    platform::SetProgressFactory(
        [](const wxString&, const wxString&, int) { return std::make_unique<SilentProgress>(); });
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

void ResetDrill()
{
    // The document first: it unhooks itself from the set list. The field stays: every drill load resets it, and
    // a new one would read the content folders again, which takes longer than the read under test.
    DrillDocument::DestroyInstance();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    UndoSingleton::DestroyInstance();
    // What other threads logged (the zip stream's complaints while the parse thread reads) waits for the main
    // thread, which the program's idle time flushes; unflushed it piles up, and libFuzzer, seeing more
    // allocations than frees, would rerun every input under a full leak scan.
    wxLog::FlushActive();
}

}  // namespace qvt::fuzz
