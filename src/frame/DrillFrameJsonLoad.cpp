// Loading JSON drill files: the archive form (".drlx" or ".zip": manifest and production document) and the
// bare production document. The document is parsed on a worker thread under a cancellable progress display,
// then the drill is reset and the document's members are applied in order:
//   "productionData" (with "music"), "gridNames", "setData" (sets), "performers" (with "positionData" and
//   "performerManagement"), "setData" (subsets), field reset, "canvas", grid and field, form names.
// A cancel before the reset leaves the open drill untouched; a cancel after it puts the open drill back. A
// failure shows the error box and leaves a new empty drill.

#include "frame/DrillFrame.h"

#include "drillfile/DrillArchiveInput.h"
#include "drillfile/ThreadJsonParseRapid.h"
#include "field/Gui.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "timeline/DrillMediaCtrl.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "foundation/FilePathGuard.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/TimeAxis.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <stdexcept>

namespace {

// Thrown inside the loader when a progress update answers that the user cancelled.
struct LoadCancelled {};

// The full length of the progress display. An archive load fills it exactly: 20 for opening, 500
// for parsing, 200 up to the sets, 100 for the performers and 180 for the rest. A JSON load has a
// further step of 50 and would end at 1050, which Show cuts back to 1000.
constexpr int kProgressMaximum = 1000;

// The loader's progress scale: steps of fixed weight; S is where the next step starts, H the highest value shown.
class LoadProgress {
public:
    explicit LoadProgress(qvt::platform::ProgressReporter& reporter) : m_reporter(reporter) {}

    // Displays a value without moving the scale. A cap of 0 or less means no cap besides
    // kProgressMaximum. Throws LoadCancelled when the user has cancelled, so a caller needs no
    // check of its own but must be ready to be left at this point.
    void Show(int value, int cap, const wxString& text)
    {
        if (cap > 0)
            value = std::min(value, cap);
        value = std::min(value, kProgressMaximum);
        if (!m_reporter.Update(value, text))
            m_cancelled = true;
        // The flag is never cleared, so a cancel noted earlier through Cancel() also ends the load
        // here, even if this update was answered with true.
        if (m_cancelled)
            throw LoadCancelled();
    }
    // Shows the end of the step before its work is done: with the start at 520, Step(30) displays
    // 550 at once and the following step starts from 550. The display never falls below the
    // highest value reached by earlier steps.
    void Step(int weight, const wxString& text)
    {
        const int end = m_start + weight;
        m_highest = std::max(m_highest, end);
        Show(m_highest, 0, text);
        m_start = end;
    }
    // The zip container's extraction step: one unit, the start stays.
    void Nudge(const wxString& text)
    {
        // After the opening step of 20 this shows 21 while the start stays at 20, so the
        // extraction takes nothing from the parse's share of the scale.
        ++m_highest;
        Show(m_highest, 0, text);
    }
    int Start() const { return m_start; }
    // For work that displays its own values through Show or the reporter, which leave the start
    // alone: afterwards the scale has to be moved to the end of that work by hand.
    void MoveTo(int value) { m_start = m_highest = value; }
    bool Cancelled() const { return m_cancelled; }
    // Notes a cancel without throwing, for code that runs inside an importer's callback; the
    // loader throws once the importer has returned.
    void Cancel() { m_cancelled = true; }
    qvt::platform::ProgressReporter& Reporter() { return m_reporter; }

private:
    // Not owned; the reporter has to outlive this object, which LoadDrlxRapid ensures by declaring
    // it first.
    qvt::platform::ProgressReporter& m_reporter;
    int m_start = 0;
    int m_highest = 0;
    bool m_cancelled = false;
};

// Owns the parse thread; whatever way the parse ends, the thread is stopped and joined before the stream and
// the document it uses go.
class ParseThreadOwner {
public:
    ParseThreadOwner(std::atomic<bool>& cancel) : m_cancel(cancel) {}
    ~ParseThreadOwner() { Join(false); }

    // Empty when there is nothing to join. A thread that could not be created or started must be
    // reset by the caller, because Join would otherwise wait on a thread that never ran.
    std::unique_ptr<ThreadJsonParseRapid> thread;

    // Waits until the worker has ended and then frees it; a second call finds no thread and does
    // nothing. With logLongWait, a wait of more than two seconds is logged once.
    void Join(bool logLongWait)
    {
        if (!thread)
            return;
        // Only a thread that is still working is told to cancel. After a normal end the flag stays
        // as it was, otherwise Parse would take a finished document for a cancelled one.
        if (thread->IsRunning())
            m_cancel = true;
        const wxLongLong start = wxGetLocalTimeMillis();
        bool logged = false;
        while (thread->IsRunning()) {
            wxMilliSleep(50);
            if (logLongWait && !logged && wxGetLocalTimeMillis() - start > 2000) {
                wxLogStatus("Waiting for JSON parsing to complete... (this may take a moment for large files)");
                logged = true;
            }
        }
        thread->Wait();
        thread.reset();
    }

private:
    // The same flag the worker was given and LoadDrlxRapid owns; atomic because both threads use
    // it.
    std::atomic<bool>& m_cancel;
};

const char* DocumentTypeName(const rapidjson::Value& value)
{
    // RapidJSON has separate types for true and false, which are logged under one name.
    switch (value.GetType()) {
    case rapidjson::kObjectType: return "Object";
    case rapidjson::kArrayType: return "Array";
    case rapidjson::kStringType: return "String";
    case rapidjson::kNumberType: return "Number";
    case rapidjson::kTrueType:
    case rapidjson::kFalseType: return "Bool";
    case rapidjson::kNullType: return "Null";
    }
    return "Unknown";
}

// Looks up a top-level member and answers null when the root is no object, the name is missing or
// the type differs, so the loader can simply pass over absent or mistyped parts. The pointer leads
// into the document and is good only while that document lives unchanged.
const rapidjson::Value* Member(const rapidjson::Value& root, const char* name, rapidjson::Type type)
{
    // FindMember asserts on a value that is not an object, so a document that is an array or a
    // plain value has to be turned away first.
    if (!root.IsObject())
        return nullptr;
    const auto member = root.FindMember(name);
    if (member == root.MemberEnd() || member->value.GetType() != type)
        return nullptr;
    return &member->value;
}

// Parses the input into the document on the worker thread (on this thread when the thread cannot be made),
// keeping the progress display live. Answers the parse result: 0 parsed, 1 failed.
int Parse(wxInputStream& input, rapidjson::Document& document, std::atomic<bool>& cancel, LoadProgress& progress)
{
    // The parse takes 500 units from where the scale stands: 20 to 520 for an archive, 70 to 570
    // for JSON.
    const int p0 = progress.Start();
    const int p1 = p0 + 500;
    if (input.IsSeekable())
        input.SeekI(0);
    progress.Show(p0, 0, _("Parsing drill file (interruptible)..."));
    wxLogStatus("DrillFrame::LoadDrlxRapid - step3Start: %d", p0);
    progress.Reporter().Yield();
    wxLogStatus("DrillFrame::LoadDrlxRapid - yield");

    const wxFileOffset length = input.GetLength();
    // A guess at the duration that only drives the display: 15 units per megabyte, at least 100,
    // at 100 ms each. A 20 MB input gives 300 units or 30 seconds; inputs below about 6.7 MB, or
    // of unknown length, count as 10 seconds.
    double estimate = length <= 0 ? 100.0 : static_cast<double>(length) / 1024.0 / 1024.0 * 15.0;
    estimate = std::max(estimate, 100.0);
    const long expectedMs = static_cast<long>(estimate * 100.0);

    // Written by the worker through its address, so it is declared before the owner: locals go in
    // reverse order, and the owner's destructor joins the thread while this variable still exists.
    int result = 0;
    ParseThreadOwner owner(cancel);
    owner.thread = std::make_unique<ThreadJsonParseRapid>(&input, &document, &cancel, &result);
    bool threaded = false;
    if (owner.thread->Create() != wxTHREAD_NO_ERROR) {
        wxLogStatus("DrillFrame::LoadDrlxRapid - create thread failed");
        owner.thread.reset();
        wxLogWarning("Failed to create parsing thread, parsing synchronously");
    } else {
        wxLogStatus("DrillFrame::LoadDrlxRapid - create thread success");
        if (owner.thread->Run() != wxTHREAD_NO_ERROR) {
            owner.thread.reset();
            wxLogWarning("Failed to start parsing thread, parsing synchronously");
        } else {
            threaded = true;
        }
    }

    if (!threaded) {
        // Blocks until the parse is done; the display is not updated meanwhile, and a cancel can
        // only be noticed at the next Show.
        result = ThreadJsonParseRapid::Parse(input, document, &cancel);
    } else {
        const wxLongLong start = wxGetLocalTimeMillis();
        wxLongLong last = start;
        while (owner.thread->IsRunning()) {
            const wxLongLong now = wxGetLocalTimeMillis();
            // Updates the display at most about ten times a second, and sleeps in short steps
            // between, so the end of the thread is noticed quickly.
            if (now - last < 100) {
                wxMilliSleep(10);
                continue;
            }
            const long elapsed = (now - start).ToLong();
            // Held at 95 percent, since the duration is only estimated and a slow parse must not
            // look finished. With 10 seconds expected, 5 seconds give 50 percent, shown as p0 +
            // 250; from 9.5 seconds on it stays at p0 + 475.
            const int percent = static_cast<int>(std::min<long>(95, elapsed * 100 / expectedMs));
            try {
                progress.Show(p0 + 500 * percent / 100, p1, _("Parsing drill file (interruptible)..."));
            } catch (const LoadCancelled&) {
                // The worker still reads the stream and fills the document, both owned by the
                // caller. It has to be told to stop and be joined before the exception unwinds to
                // the places where they are destroyed.
                cancel = true;
                owner.Join(true);
                throw;
            }
            last = now;
            progress.Reporter().Yield();
        }
        owner.Join(false);
    }
    // A set flag counts as a cancel whatever result the parse left, so a document that may be
    // incomplete is not handed on.
    if (cancel)
        throw LoadCancelled();
    progress.Show(p1, 0, _("Parsing drill file..."));
    wxLogStatus("DrillFrame::LoadDrlxRapid - step3End: %d", p1);
    progress.MoveTo(p1);
    return result;
}

}  // namespace

// ---- The open drill kept for a cancel --------------------------------------------------------------------------

struct DrillFrame::Snapshot {
    // Stays false if writing the archive throws or the stream ends in a failed state;
    // RestoreSnapshot then does not try to read it.
    bool valid = false;
    // The drill's content as archive bytes in memory; the other fields hold what the frame keeps
    // beside it.
    std::string archive;
    wxString drillFile;
    ProductionInfo production;
    int currentIndex = 0;
    wxString productionPath;
    bool hasFile = false;
    wxString currentDrillPath;
    wxString title;
};

// Copies the open drill without changing it. A failure to write the archive is logged and not
// passed on, so the load continues, but a later cancel can then only give a new drill.
std::unique_ptr<DrillFrame::Snapshot> DrillFrame::TakeSnapshot() const
{
    auto snapshot = std::make_unique<Snapshot>();
    try {
        std::ostringstream text;
        WriteArchive(text);
        snapshot->archive = text.str();
        snapshot->valid = static_cast<bool>(text);
    } catch (const std::exception& e) {
        wxLogWarning("DrillFrame::LoadDrlxRapid - the open drill cannot be kept for a cancel: %s", e.what());
    }
    if (const ProductionSegment* segment = GetCurrentSegment())
        snapshot->drillFile = segment->GetFilePath();
    snapshot->production = m_production;
    snapshot->currentIndex = m_production.GetCurrentIndex();
    snapshot->productionPath = m_production.GetProductionPath();
    snapshot->hasFile = m_hasFile;
    snapshot->currentDrillPath = m_currentDrillPath;
    snapshot->title = GetTitle();
    return snapshot;
}

// Puts the open drill back after a cancel: the state is reset, the archive read, and then the
// frame's own fields are laid over it. If there is no usable archive, or reading it throws, the
// result is a new drill and not a half-read one.
void DrillFrame::RestoreSnapshot(const Snapshot& snapshot)
{
    if (!snapshot.valid) {
        NewDrill();
        return;
    }
    ResetDrillState();
    try {
        std::istringstream in(snapshot.archive);
        // A named object, so that it lasts through ReadArchive to the end of the block.
        qvt::FilePathGuard::Scope scope(snapshot.drillFile);
        ReadArchive(in);
    } catch (const std::exception& e) {
        wxLogError("DrillFrame::LoadDrlxRapid - the open drill could not be put back: %s", e.what());
        NewDrill();
        return;
    }
    // Assigned after the archive has been read, so the kept production replaces whatever the
    // reading left in m_production.
    m_production = snapshot.production;
    m_production.SetCurrentIndex(snapshot.currentIndex);
    m_production.SetProductionPath(snapshot.productionPath);
    m_hasFile = snapshot.hasFile;
    m_currentDrillPath = snapshot.currentDrillPath;
    SetTitle(snapshot.title);
    Gui::GetInstance()->CreateGrid();
    Gui::GetInstance()->CreateField();
    // The snapshot has no field for the set and count the user was at, so the restored drill shows
    // set 1, count 0.
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    GetTimeAxis()->CalculateSetAndCount();
    RefreshDisplay();
}

// ---- Loading -----------------------------------------------------------------------------------------------------

void DrillFrame::OnImportDrlx()
{
    // LoadDrlxRapid does not ask about unsaved changes itself, so it has to be done before calling
    // it.
    if (!AskToSaveChanges())
        return;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Load drlx / JSON file"), settings->GetLastDirectory(), wxString(),
        _("Drill Files (*.drlx)|*.drlx|Drill Files (*.json)|*.json|All Files (*.*)|*.*"));
    // Done before the path is tested, so the display is also refreshed after a cancelled dialog.
    RefreshDisplay();
    if (path.empty())
        return;
    settings->SetLastDirectory(path);
    LoadDrlxRapid(path);
}

// Loads in two phases. Until the document is parsed, the open drill is not touched; then it is
// copied, cleared and filled member by member. Cancels and errors arrive as exceptions at the end
// of the function. The path is taken by value because a name without a known extension is changed
// here.
void DrillFrame::LoadDrlxRapid(wxString path)
{
    wxLogStatus("DrillFrame::LoadDrlxRapid Starting...");
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetProgramLink(this);

    wxFileName file(path);
    wxString extension = file.GetExt().Lower();
    // Decided by the lower-cased extension alone, not by the content: "SHOW.DRLX" is read as an
    // archive.
    const bool isZip = extension == "drlx" || extension == "zip";
    std::unique_ptr<qvt::platform::ProgressReporter> reporter =
        qvt::platform::MakeProgress(_("Loading") + " " + extension + " " + _("file"), _("Initializing..."),
                                    kProgressMaximum);
    LoadProgress progress(*reporter);
    std::atomic<bool> cancel(false);
    // Declared outside the try block so the cancel handler can see it; while it is null, there is
    // nothing to put back.
    std::unique_ptr<Snapshot> snapshot;

    try {
        // Outlives the inner block, since the import steps read it after the input streams have
        // been closed.
        rapidjson::Document document(nullptr, 1024);
        {
            std::unique_ptr<qvt::drillfile::DrillArchiveInput> archive;
            std::unique_ptr<wxFFileInputStream> plain;
            wxInputStream* input = nullptr;

            progress.Step(20, _("Opening file..."));
            wxLogStatus("DrillFrame::LoadDrlxRapid - isZipFile: %s", isZip ? "true" : "false");
            if (isZip) {
                progress.Nudge(_("Extracting files from archive..."));
                archive = std::make_unique<qvt::drillfile::DrillArchiveInput>(path);
                input = &archive->Stream();
            } else {
                progress.Step(50, _("Reading drill file..."));
                if (extension != "json") {
                    // Any other extension gets ".json" appended, not replaced: "show.dat" becomes
                    // "show.dat.json". The file name object has to follow, because the title, the
                    // drill folder and the drill path are taken from it later.
                    path = file.GetFullPath() + ".json";
                    file = wxFileName(path);
                    extension = "json";
                }
                // Silences wxWidgets' own log message for a file that cannot be opened, until the
                // end of this branch; the exception below reports the failure instead.
                wxLogNull quiet;
                plain = std::make_unique<wxFFileInputStream>(path, "rb");
                if (!plain->IsOk())
                    throw std::runtime_error("Failed to open drill file");
                input = plain.get();
            }
            wxLogStatus("DrillFrame::LoadDrlxRapid - jsonStream: %p", static_cast<void*>(input));

            const int result = Parse(*input, document, cancel, progress);
            wxLogStatus("DrillFrame::LoadDrlxRapid - numErrors: %d", result);
            wxLogStatus("DrillFrame::LoadDrlxRapid - cancelled: %s", cancel ? "true" : "false");
            if (result != 0) {
                // Closed first so that the progress display does not stand alongside the message
                // box. At this point no snapshot exists and none of the open drill has been reset.
                reporter->Close();
                ShowErrorMessage(_("An Error occurred while trying to load this file") + "\n");
                return;
            }
        }

        // From here on the open drill is replaced; a cancel puts it back from this copy.
        snapshot = TakeSnapshot();
        progress.Step(30, _("Resetting data structures..."));
        wxLogStatus("DrillFrame::LoadDrlxRapid - updateProgress 3 success");
        DrillMediaCtrl::Unload();
        list->SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance()->ClearAll();
        PerformerListSingleton::GetInstance()->ClearSelection();
        PerformerListSingleton::GetInstance()->Reset();
        list->ClearFormSelection();
        TimeAxis* axis = GetTimeAxis();
        axis->Reset();
        // The folder with its drive but without the file name: "C:\Shows\a.drlx" gives "C:\Shows".
        // It is set after the axis was reset and before the music is imported into it.
        axis->SetDrillFolder(file.GetPath(wxPATH_GET_VOLUME));
        list->ClearSetList();
        m_production.Clear();

        const wxString drillPath = file.GetFullPath();
        qvt::FilePathGuard::Scope scope(drillPath);

        progress.Step(50, _("Importing production data..."));
        wxLogDebug("DrillFrame::LoadDrlxRapid - Document type: %s", DocumentTypeName(document));
        if (document.IsObject()) {
            wxString keys;
            for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member)
                keys += (keys.empty() ? "" : ", ") + wxString::FromUTF8(member->name.GetString());
            wxLogDebug("Top-level object keys: %s", keys);
            wxLogDebug("Document has %d members", static_cast<int>(document.MemberCount()));
        } else if (document.IsArray()) {
            wxLogDebug("Array with %d elements", static_cast<int>(document.Size()));
        }
        // Version 1 stands for a missing version and for one that is not an integer: the text "2"
        // and the number 2.0 both leave it at 1.
        int documentVersion = 1;
        if (const rapidjson::Value* version = Member(document, "version", rapidjson::kNumberType))
            if (version->IsInt())
                documentVersion = version->GetInt();
        if (const rapidjson::Value* production = Member(document, "productionData", rapidjson::kObjectType)) {
            m_production.ImportJsonRapid(*production, drillPath);
            // A production imported without segments still gets one.
            if (m_production.GetNumberOfSegments() == 0)
                m_production.SetNumberOfSegments(1);
            axis->ImportMusicJsonRapid(*production);
        }
        SetTitle("Quorvant ~ " + file.GetFullName());

        progress.Step(20, _("Importing grid names..."));
        if (const rapidjson::Value* names = Member(document, "gridNames", rapidjson::kObjectType))
            GlobalSettings::GetInstance()->ImportTerminologyJsonRapid(*names);

        progress.Step(100, _("Importing sets and subsets structure..."));
        if (const rapidjson::Value* sets = Member(document, "setData", rapidjson::kArrayType))
            list->ImportSetsJsonRapid(*sets, documentVersion);

        // The performers' share is 100 units, 720 to 820 for an archive. The callback below moves
        // within it by itself, so the scale is only moved on at the end.
        const int q0 = progress.Start();
        const int q1 = q0 + 100;
        progress.Show(q0, 0, _("Importing performers and dots..."));
        if (Member(document, "performers", rapidjson::kArrayType)) {
            auto callback = [&](std::size_t done, std::size_t total, const wxString& text) {
                // Without a total there is nothing to show, and the division below would be by
                // zero.
                if (total < 1)
                    return true;
                wxString message = _("Importing performers and dots...");
                if (!text.empty())
                    message += _(" (") + text + _(")");
                // With q0 at 720, 30 of 120 performers done give 720 + 100 * 30 / 120 = 745. The
                // product is formed in 64 bits so that large counts do not overflow it.
                const int value = q0 + static_cast<int>((q1 - q0) * static_cast<long long>(done) /
                                                        static_cast<long long>(total));
                // Goes to the reporter directly and not through Show, which would throw
                // LoadCancelled through the importer. A cancel is noted and answered with false
                // instead.
                const bool go = reporter->Update(std::min({value, q1, kProgressMaximum}), message);
                if (!go)
                    progress.Cancel();
                reporter->Yield();
                return go;
            };
            PerformerListSingleton::GetInstance()->ImportJsonRapid(document, callback);
        }
        // Turns the cancel noted by the callback into the exception, now that the importer has
        // returned.
        if (progress.Cancelled())
            throw LoadCancelled();
        progress.MoveTo(q1);

        progress.Step(50, _("Importing subset data..."));
        if (const rapidjson::Value* sets = Member(document, "setData", rapidjson::kArrayType))
            list->ImportSubsetsJsonRapid(*sets);

        progress.Step(20, _("Resetting GUI canvas..."));
        Gui* gui = Gui::GetInstance();
        // Done even when the document has no "canvas" member, so the grid and field are then
        // created from the reset state and not from the previous drill's canvas.
        gui->Reset();

        progress.Step(30, _("Importing canvas information..."));
        if (const rapidjson::Value* canvas = Member(document, "canvas", rapidjson::kObjectType))
            gui->ImportJsonRapid(*canvas, drillPath);

        progress.Step(50, _("Creating grid and field..."));
        gui->CreateGrid();
        gui->CreateField();
        list->AdjustDrillFormNamesFrom(1);
        list->SetCurrentSetAndCount(1, 0);

        // The last update that can answer with a cancel; after it the load runs to its end unless
        // something throws.
        progress.Step(30, _("Finalizing display..."));
        RefreshDisplay();
        axis->CalculateSetAndCount();
        axis->KeepPlayheadInView();
        reporter->Close();

        if (isZip) {
            // Only an archive becomes the frame's current file and the last opened drill in the
            // settings. A JSON import leaves the frame without a file, and the remembered drill
            // stays the earlier one.
            m_currentDrillPath = drillPath;
            m_hasFile = true;
            SetTitle("Quorvant ~ " + file.GetFullName());
            GlobalSettings* settings = GlobalSettings::GetInstance();
            settings->GetAdministrationSettings()->SetLastOpenedDrill(drillPath);
            settings->Save();
        } else {
            m_currentDrillPath.clear();
            m_hasFile = false;
        }
        qvt::platform::GetPrompt().MessageBox(extension + " " + _("file imported successfully!"),
                                              _("Import Complete"), wxOK | wxICON_INFORMATION);
    } catch (const LoadCancelled&) {
        // LoadCancelled is not a std::exception and needs this handler of its own. The path guard
        // scope of the new file has already been left by unwinding when RestoreSnapshot opens one
        // for the old drill.
        reporter->Close();
        wxLogStatus("DrillFrame::LoadDrlxRapid - Loading cancelled by user");
        if (snapshot)
            RestoreSnapshot(*snapshot);
    } catch (const std::exception& e) {
        reporter->Close();
        wxLogError("DrillFrame::LoadDrlxRapid caught exception! %s", wxString::FromUTF8(e.what()));
        ShowErrorMessage(_("An Error occurred while trying to import drill data") + "\n" +
                         wxString::FromUTF8(e.what()));
    } catch (...) {
        reporter->Close();
        wxLogError("DrillFrame::LoadDrlxRapid caught unknown exception!");
        ShowErrorMessage(_("An unknown Error occurred while trying to import drill data") + "\n");
    }
}
