// Opening and saving a large drill (500 performers, 100 sets of 8 counts) in both file forms, as the user waits
// for them: the archive drill (".drl") and the JSON drill (".drlx"). Beside each, the floor the format sets: a
// bare pass of the archive's text reader over the same bytes; the unzip of the drill's document and a bare
// RapidJSON parse of its text. Each open also reports the most heap it held above what was held before it
// ("peak_bytes"), beside the heap a bare parse's document holds ("document_bytes"). The bare parse is also run
// into freshly mapped memory, as a single open meets it (BM_BareRapidJsonParseFreshPages).
// Run under a display (xvfb-run): the toolkit is started as the program starts it.

#include "support/HeapCounter.h"

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "foundation/FreedHeap.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "support/RatioReport.h"
#include "undo/UndoSingleton.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <rapidjson/document.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kPerformers = 500;
constexpr int kSets = 100;

class SilentProgress : public qvt::platform::ProgressReporter {
public:
    bool Update(int, const wxString&) override { return true; }
};

// Answers every question with OK and keeps no record.
class QuietPrompt : public qvt::platform::Prompt {
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxOK; }
    wxString OpenFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
    wxString SaveFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
};

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's state with the synthetic drill, its two files and their bytes, made once for every benchmark.
struct Drill {
    DrillDocument* document = nullptr;
    QuietPrompt prompt;
    std::string folder;
    std::string drl;
    std::string drlx;
    std::string archiveBytes;
    std::string documentBytes;

    Drill()
    {
        int argc = 1;
        static char name[] = "DrillFileBench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        wxEntryStart(argc, argv);
        wxTheApp->CallOnInit();
        // The program sets its heap up first thing once the toolkit has started (app/Quorvant.cpp).
        qvt::misc::GrowHeapInLargePages();
        wxLog::EnableLogging(false);
        qvt::platform::SetPrompt(&prompt);
        qvt::platform::SetProgressFactory(
            [](const wxString&, const wxString&, int) { return std::make_unique<SilentProgress>(); });

        namespace fs = boost::filesystem;
        folder = (fs::temp_directory_path() / fs::unique_path("drill-bench-%%%%-%%%%")).string();
        fs::create_directories(folder);
        drl = folder + "/large.drl";
        drlx = folder + "/large.drlx";

        document = DrillDocument::GetInstance();
        document->NewDrill();
        Build();
        document->SaveDrl(drl);
        document->SaveDrlxRapid(drlx);
        archiveBytes = ReadBytes(drl);

        wxFFileInputStream file(drlx, "rb");
        wxZipInputStream zip(file);
        while (wxZipEntry* entry = zip.GetNextEntry()) {
            const bool document = entry->GetName(wxPATH_UNIX).StartsWith("productions/");
            delete entry;
            if (!document)
                continue;
            char block[65536];
            while (!zip.Eof()) {
                zip.Read(block, sizeof block);
                documentBytes.append(block, zip.LastRead());
            }
        }
    }

    ~Drill()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(folder, ignored);
    }

    void Build()
    {
        DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
        for (int set = 2; set <= kSets; ++set)
            list->AddNewSet(8, -1, false, true);
        PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
        for (int p = 0; p < kPerformers; ++p) {
            auto performer = performers->AddPerformer(static_cast<float>(p % 25), static_cast<float>(p / 25),
                                                      p % 5 == 4 ? "Sally" : "James");
            for (int set = 2; set <= kSets; ++set)
                performer->SetPosition(VECTOR3(std::sin(p * 0.37f + set) * 40.0f,
                                               std::cos(p * 0.11f - set) * 20.0f, 0.0f),
                                       set, 0);
        }
        list->SetCurrentSetAndCount(1, 0);
    }
};

Drill& TheDrill()
{
    static Drill drill;
    return drill;
}

void ReportBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Runs the work once per iteration and reports the most heap any run held above what was held before it. Between
// runs the event loop takes its turn outside the measure, as it does in the program once an open has returned:
// the drill the open replaced goes there.
template <class Work>
void MeasurePeak(benchmark::State& state, Work work)
{
    size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
        const size_t before = qvt::bench::HeapCounter::Current();
        qvt::bench::HeapCounter::ResetPeak();
        work();
        peak = std::max(peak, qvt::bench::HeapCounter::Peak() - before);
    }
    state.counters["peak_bytes"] = static_cast<double>(peak);
}

void BM_SaveDrl(benchmark::State& state)
{
    Drill& drill = TheDrill();
    for (auto _ : state)
        benchmark::DoNotOptimize(drill.document->SaveDrl(drill.drl));
    ReportBytes(state, drill.archiveBytes.size());
}

void BM_LoadDrl(benchmark::State& state)
{
    Drill& drill = TheDrill();
    MeasurePeak(state, [&] { benchmark::DoNotOptimize(drill.document->LoadDrl(drill.drl)); });
    ReportBytes(state, drill.archiveBytes.size());
}

// The archive's text reader alone over the same bytes: every token read as the reader reads numbers and texts,
// nothing built.
void BM_BareArchiveRead(benchmark::State& state)
{
    Drill& drill = TheDrill();
    for (auto _ : state) {
        std::istringstream in(drill.archiveBytes);
        std::string token;
        size_t tokens = 0;
        while (in >> token)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    ReportBytes(state, drill.archiveBytes.size());
}

void BM_SaveDrlx(benchmark::State& state)
{
    Drill& drill = TheDrill();
    for (auto _ : state)
        benchmark::DoNotOptimize(drill.document->SaveDrlxRapid(drill.drlx));
    ReportBytes(state, drill.documentBytes.size());
}

void BM_LoadDrlx(benchmark::State& state)
{
    Drill& drill = TheDrill();
    MeasurePeak(state, [&] { drill.document->LoadDrlxRapid(drill.drlx); });
    ReportBytes(state, drill.documentBytes.size());
}

// The drill's document inflated out of the container into memory, as the loader reads it.
void BM_BareUnzip(benchmark::State& state)
{
    Drill& drill = TheDrill();
    for (auto _ : state) {
        wxFFileInputStream file(drill.drlx, "rb");
        wxZipInputStream zip(file);
        std::string text;
        while (wxZipEntry* entry = zip.GetNextEntry()) {
            const bool document = entry->GetName(wxPATH_UNIX).StartsWith("productions/");
            delete entry;
            if (!document)
                continue;
            text.resize(drill.documentBytes.size());
            zip.Read(text.data(), text.size());
            text.resize(zip.LastRead());
        }
        benchmark::DoNotOptimize(text.data());
    }
    ReportBytes(state, drill.documentBytes.size());
}

void BM_BareRapidJsonParse(benchmark::State& state)
{
    Drill& drill = TheDrill();
    size_t held = 0;
    for (auto _ : state) {
        const size_t before = qvt::bench::HeapCounter::Current();
        rapidjson::Document document;
        document.Parse(drill.documentBytes.c_str(), drill.documentBytes.size());
        held = qvt::bench::HeapCounter::Current() - before;
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.counters["document_bytes"] = static_cast<double>(held);
    ReportBytes(state, drill.documentBytes.size());
}

// Chunks of RapidJSON's pool mapped afresh from the system for each parse and handed back after it, so that
// the parse writes into pages it has never touched. An open in the program runs once on such memory, while a
// parse repeated in one process reuses the heap its last run freed; on this machine's virtual memory a page's
// first touch costs more than the parse of its bytes.
struct FreshPages {
    static constexpr bool kNeedFree = true;
    void* Malloc(size_t size)
    {
        const size_t total = size + kHeader;
        void* block = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return nullptr;
        *static_cast<size_t*>(block) = total;
        return static_cast<char*>(block) + kHeader;
    }
    void* Realloc(void*, size_t, size_t) { return nullptr; } // the pool never grows a chunk in place
    static void Free(void* pointer)
    {
        if (pointer == nullptr)
            return;
        char* block = static_cast<char*>(pointer) - kHeader;
        munmap(block, *reinterpret_cast<size_t*>(block));
    }
    static constexpr size_t kHeader = 16;
};

// The bare parse as a single open meets it: into memory fresh from the system.
void BM_BareRapidJsonParseFreshPages(benchmark::State& state)
{
    Drill& drill = TheDrill();
    using FreshDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<FreshPages>>;
    for (auto _ : state) {
        FreshDocument document;
        document.Parse(drill.documentBytes.c_str(), drill.documentBytes.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    ReportBytes(state, drill.documentBytes.size());
}

}  // namespace

BENCHMARK(BM_SaveDrl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDrl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDrlx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDrlx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRapidJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRapidJsonParseFreshPages)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithRatios(
        argc, argv,
        {
            Ratio{{"BM_LoadDrl"}, {{"BM_BareArchiveRead"}}},
            Ratio{{"BM_LoadDrlx"}, {{"BM_BareUnzip"}, {"BM_BareRapidJsonParse"}}},
            Ratio{{"BM_LoadDrlx"}, {{"BM_BareUnzip"}, {"BM_BareRapidJsonParseFreshPages"}}},
            Ratio{{"BM_LoadDrlx", "peak_bytes"}, {{"BM_BareRapidJsonParse", "document_bytes"}}},
        });
}
