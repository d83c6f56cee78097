// Show archives of a large show (500 performers, 50 sets of 8 counts, with the stock uniforms its performers
// wear), as the user waits for them: Export Show (the drill opened from its file, written into the archive with its
// production and uniform packages, the drill opened again) and the import (the archive unpacked into the content
// folders and its drill opened), and the import's unpacking alone. Beside them, in the same run, the floor the
// container sets: a bare zip of the same files (the archive's entries, deflated at the default level into a zip
// file) and a bare unzip of the archive into files. Run under a display (xvfb-run): the toolkit is started as the
// program starts it.

#include "support/RatioReport.h"
#include "support/SyntheticDrill.h"

#include "drillfile/DrillDocument.h"
#include "drillfile/ShowArchiveUnpacker.h"
#include "drillfile/ShowExport.h"
#include "foundation/FreedHeap.h"
#include "foundation/Misc.h"
#include "platform/Prompt.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = boost::filesystem;

class QuietPrompt : public qvt::platform::Prompt {
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxOK; }
    wxString OpenFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
    wxString SaveFile(const wxString&, const wxString&, const wxString&, const wxString&) override { return {}; }
};

// A home with the show saved in its content folders, its archive, and the archive's entries in memory.
struct Show {
    QuietPrompt prompt;
    std::string root;
    std::string drill;
    std::string archive;
    std::string receiving;  // the folder the bare unzip writes into
    std::vector<std::pair<std::string, std::string>> entries;

    Show()
    {
        root = (fs::temp_directory_path() / fs::unique_path("show-archive-bench-%%%%-%%%%")).string();
        fs::create_directories(root + "/home");
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/home/.local/share").c_str(), 1);
        qvt::misc::detail::ResetQvtDocumentsDirCache();
        qvt::platform::SetPrompt(&prompt);

        DrillDocument* document = DrillDocument::GetInstance();
        document->NewDrill();
        qvt::test::BuildSyntheticDrill({500, 50, 0});
        const std::string drills = qvt::misc::GetDrillsDir(false).ToStdString();
        fs::create_directories(drills);
        drill = drills + "/show.drl";
        document->SaveProductionInfo(drills + "/show.Qvt");
        document->Save(drill);
        document->Load(drill, true);

        archive = root + "/show.Quorvant";
        receiving = root + "/unzipped";
        wxString error;
        if (!qvt::drillfile::ExportShow(*document, archive, error))
            std::fprintf(stderr, "the show could not be exported: %s\n", static_cast<const char*>(error.utf8_str()));
        wxFFileInputStream file(archive, "rb");
        wxZipInputStream zip(file);
        while (wxZipEntry* entry = zip.GetNextEntry()) {
            std::string content;
            char block[65536];
            while (zip.IsOk()) {
                zip.Read(block, sizeof block);
                content.append(block, zip.LastRead());
            }
            entries.emplace_back(entry->GetName(wxPATH_UNIX).ToStdString(), std::move(content));
            delete entry;
        }
    }

    ~Show()
    {
        boost::system::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Empties the folder the unpackings write into, outside the measure.
    void EmptyReceiving(benchmark::State& state) const
    {
        state.PauseTiming();
        boost::system::error_code ignored;
        fs::remove_all(receiving, ignored);
        fs::create_directories(receiving);
        state.ResumeTiming();
    }

    size_t Bytes() const
    {
        size_t bytes = 0;
        for (const auto& entry : entries)
            bytes += entry.second.size();
        return bytes;
    }
};

Show& TheShow()
{
    static Show show;
    return show;
}

void ReportBytes(benchmark::State& state)
{
    const size_t bytes = TheShow().Bytes();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["entries"] = static_cast<double>(TheShow().entries.size());
}

void BM_ExportShow(benchmark::State& state)
{
    Show& show = TheShow();
    const std::string target = show.root + "/exported.Quorvant";
    for (auto _ : state) {
        wxString error;
        if (!qvt::drillfile::ExportShow(*DrillDocument::GetInstance(), target, error))
            state.SkipWithError("the show was not exported");
    }
    ReportBytes(state);
}
BENCHMARK(BM_ExportShow)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The same files deflated into a zip file: the container's floor under the export.
void BM_BareZip(benchmark::State& state)
{
    Show& show = TheShow();
    const std::string target = show.root + "/bare.zip";
    for (auto _ : state) {
        wxFFileOutputStream file(target, "wb");
        wxZipOutputStream zip(file);
        for (const auto& [name, content] : show.entries) {
            zip.PutNextEntry(name);
            zip.Write(content.data(), content.size());
        }
        if (!zip.Close())
            state.SkipWithError("the bare zip was not written");
    }
    ReportBytes(state);
}
BENCHMARK(BM_BareZip)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_ImportProduction(benchmark::State& state)
{
    Show& show = TheShow();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrillDocument::GetInstance()->ImportProduction(show.archive, false));
    ReportBytes(state);
}
BENCHMARK(BM_ImportProduction)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The import's unpacking alone: the directory checked, every entry read through its bounds into a file saved
// atomically, the uniform packages unpacked.
void BM_UnpackShowArchive(benchmark::State& state)
{
    Show& show = TheShow();
    for (auto _ : state) {
        show.EmptyReceiving(state);
        OverwriteQuestion question([](const wxString&) { return wxID_YESTOALL; });
        qvt::drillfile::ShowArchiveUnpacker unpacker(show.receiving, question);
        if (unpacker.Unpack(show.archive) != qvt::drillfile::ShowArchiveUnpacker::Result::Unpacked)
            state.SkipWithError("the archive was not unpacked");
    }
    ReportBytes(state);
}
BENCHMARK(BM_UnpackShowArchive)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The archive inflated into files as plainly as the toolkit does it: the container's floor under the import.
void BM_BareUnzip(benchmark::State& state)
{
    Show& show = TheShow();
    for (auto _ : state) {
        show.EmptyReceiving(state);
        wxFFileInputStream file(show.archive, "rb");
        wxZipInputStream zip(file);
        while (wxZipEntry* entry = zip.GetNextEntry()) {
            const fs::path target = fs::path(show.receiving) / entry->GetName(wxPATH_UNIX).ToStdString();
            delete entry;
            fs::create_directories(target.parent_path());
            std::ofstream out(target.string(), std::ios::binary);
            char block[65536];
            while (zip.IsOk()) {
                zip.Read(block, sizeof block);
                out.write(block, static_cast<std::streamsize>(zip.LastRead()));
            }
        }
    }
    ReportBytes(state);
}
BENCHMARK(BM_BareUnzip)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

}  // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    // The program sets its heap up first thing once the toolkit has started (app/Quorvant.cpp).
    qvt::misc::GrowHeapInLargePages();
    wxLog::EnableLogging(false);
    TheShow();
    const int result = qvt::bench::RunWithRatios(
        argc, argv,
        {
            Ratio{{"BM_ExportShow/iterations:3/repeats:3"}, {{"BM_BareZip/iterations:3/repeats:3"}}},
            Ratio{{"BM_ImportProduction/iterations:3/repeats:3"}, {{"BM_BareUnzip/iterations:3/repeats:3"}}},
            Ratio{{"BM_UnpackShowArchive/iterations:3/repeats:3"}, {{"BM_BareUnzip/iterations:3/repeats:3"}}},
        });
    DrillDocument::DestroyInstance();
    wxEntryCleanup();
    return result;
}
