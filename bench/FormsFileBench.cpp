// Opening a forms file: the file's forms are read, put in the selection and the clipboard, and pasted into the
// current subset as one undo step. Beside it, the bare read of the same file into a form pod (the archive's parse
// and the forms' own reading), in the same run: their ratio is what the opening adds, and the opening's growth from
// 5,000 to 10,000 forms stands beside the bare read's (both near 2 when the opening is linear; it was quadratic,
// 41 s for 10,001 forms).

#include "edits/FormEdits.h"
#include "forms/FormPod.h"
#include "sets/DrillSetListSingleton.h"
#include "support/FormsFiles.h"
#include "support/TempDir.h"
#include "support/ToolkitMain.h"
#include "undo/UndoSingleton.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Forms files of n lines, written once per run.
const std::string& FormsFile(int count)
{
    static qvt::test::TempDir dir("quorvant-forms-bench");
    static std::map<int, std::string> files;
    std::string& path = files[count];
    if (!path.empty())
        return path;
    path = dir.File(std::to_string(count) + ".frm");
    qvt::test::WriteLinesFormsFile(path, count);
    return path;
}

void MakeDrill()
{
    UndoSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->AddNewSet(16, -1, false, true);
    list->SetCurrentSetAndCount(1, 0);
}

void BM_OpenFormsFile(benchmark::State& state)
{
    const wxString path = wxString::FromUTF8(FormsFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        MakeDrill();
        state.ResumeTiming();
        if (!qvt::edits::OpenFormsFrom(path))
            state.SkipWithError("the forms file did not open");
        state.PauseTiming();
        UndoSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items = forms");
}
BENCHMARK(BM_OpenFormsFile)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_BareFormsFileRead(benchmark::State& state)
{
    const std::string& path = FormsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FormPod pod;
        if (!pod.LoadFile(path))
            state.SkipWithError("the forms file did not read");
        benchmark::DoNotOptimize(pod.GetNumberOfForms());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items = forms");
}
BENCHMARK(BM_BareFormsFileRead)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(
        argc, argv,
        {
            Ratio{{"BM_OpenFormsFile/10000/iterations:3/repeats:3"}, {{"BM_BareFormsFileRead/10000/iterations:3/repeats:3"}}},
            Ratio{{"BM_OpenFormsFile/10000/iterations:3/repeats:3"}, {{"BM_OpenFormsFile/5000/iterations:3/repeats:3"}}},
            Ratio{{"BM_BareFormsFileRead/10000/iterations:3/repeats:3"}, {{"BM_BareFormsFileRead/5000/iterations:3/repeats:3"}}},
        });
}
