// Loading JSON drill files: the archive form (".drlx" or ".zip": manifest and production document) and the
// bare production document. The document is parsed on a worker thread under a cancellable progress display,
// then the drill is reset and the document's members are applied in order:
//   "productionData" (with "music"), "gridNames", "setData" (sets), "performers" (with "positionData" and
//   "performerManagement"), "setData" (subsets), field reset, "canvas", grid and field, form names.
// "positionData" holds nearly all of a drill's bytes, one element per performer: the parse leaves it out of the
// document and keeps its reader events on a tape instead (drillfile/JsonEventTape.h: numbers converted once,
// names written once), from which the performers are built one element at a time in memory that each reuses.
// The text is scanned once and kept nowhere, and the document stays small, whatever the size of the drill.
// (Keeping the position data in the document was slower: that document is twice the text's size, and memory
// fresh from the system costs more to fill the first time than the events cost to hand over again.)
// The members before "positionData" are the document's as soon as the parse reaches it (drillfile/JsonStreams.h,
// HeadHandOver): when they hold the sets and the performers, the drill is read from them while the parse goes on,
// and each performer is built as soon as its element is on the tape, so that the parse and the import share the
// wait. The members after it join the document once the parse has ended.
// A cancel before the reset leaves the open drill untouched; a cancel after it puts the open drill back: the reset
// moves the open drill's objects aside instead of deleting them, and a cancel moves them back; once nothing can
// cancel any more, the document keeps them until the open has returned. A failure shows the error box and leaves
// a new empty drill.

#include "drillfile/DrillDocument.h"

#include "drillfile/DrillArchiveInput.h"
#include "drillfile/HeldDrill.h"
#include "drillfile/JsonStreams.h"
#include "drillfile/ThreadJsonParseRapid.h"
#include "field/Gui.h"
#include "foundation/BoostArchive.h"
#include "foundation/FilePathGuard.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/DrillMediaCtrl.h"
#include "timing/TimeAxis.h"
#include "undo/UndoSingleton.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

// Thrown inside the loader when a progress update answers that the user cancelled.
struct LoadCancelled {};
// Thrown inside the loader, before the open drill is reset, for a file that is not opened at all.
struct LoadRefused {
    wxString message;
};
// Thrown inside the loader when the text, still being parsed while the drill was read, turned out not to parse.
struct LoadFailed {};

constexpr int kProgressMaximum = 1000;
constexpr int kParseWeight = 500;
constexpr int kPerformerWeight = 100;
// How often the progress display is updated while the parse runs.
constexpr std::chrono::milliseconds kParseUpdateInterval(100);

// The loader's progress scale: steps of fixed weight; the start is where the next step begins, the highest the
// highest value shown.
class LoadProgress {
public:
    explicit LoadProgress(qvt::platform::ProgressReporter& reporter) : m_reporter(reporter) {}

    void Show(int value, int cap, const wxString& text)
    {
        if (!Report(value, cap, text))
            throw LoadCancelled();
    }
    // An update that answers instead of throwing: false once the user has cancelled.
    bool Report(int value, int cap, const wxString& text)
    {
        if (cap > 0)
            value = std::min(value, cap);
        value = std::min(value, kProgressMaximum);
        m_text = text;
        if (!m_reporter.Update(value, text))
            m_cancelled = true;
        return !m_cancelled;
    }
    void Step(int weight, const wxString& text)
    {
        const int end = m_start + weight;
        m_highest = std::max(m_highest, end);
        Show(m_highest, 0, text);
        m_start = end;
    }
    // Shows the last value and text again (the display stays live while the load waits); false once the user
    // has cancelled.
    bool Pulse() { return Report(m_highest, 0, m_text); }
    // The zip container's extraction step: one unit, the start stays.
    void Nudge(const wxString& text)
    {
        ++m_highest;
        Show(m_highest, 0, text);
    }
    int Start() const { return m_start; }
    void MoveTo(int value) { m_start = m_highest = value; }
    bool Cancelled() const { return m_cancelled; }
    qvt::platform::ProgressReporter& Reporter() { return m_reporter; }

private:
    qvt::platform::ProgressReporter& m_reporter;
    int m_start = 0;
    int m_highest = 0;
    wxString m_text;
    bool m_cancelled = false;
};

// Owns the parse thread; whatever way the parse ends, the thread is stopped and joined before the stream and
// the document it uses go.
class ParseThreadOwner {
public:
    explicit ParseThreadOwner(std::atomic<bool>& cancel) : m_cancel(cancel) {}
    ~ParseThreadOwner() { Join(false); }

    std::unique_ptr<ThreadJsonParseRapid> thread;

    // False when the thread cannot be made or started; the caller then parses on its own thread.
    bool Start(wxInputStream& input, rapidjson::Document& document, int& result, rapidjson::ParseResult& error,
               RootArrayElements& leftOut, rapidjson::Document& tail)
    {
        thread =
            std::make_unique<ThreadJsonParseRapid>(&input, &document, &m_cancel, &result, &leftOut, &tail, &error);
        if (thread->Create() != wxTHREAD_NO_ERROR) {
            wxLogStatus("DrillFrame::LoadDrlxRapid - create thread failed");
            thread.reset();
            wxLogWarning("Failed to create parsing thread, parsing synchronously");
            return false;
        }
        wxLogStatus("DrillFrame::LoadDrlxRapid - create thread success");
        if (thread->Run() != wxTHREAD_NO_ERROR) {
            thread.reset();
            wxLogWarning("Failed to start parsing thread, parsing synchronously");
            return false;
        }
        return true;
    }

    // Stops the parse (a parse that has not ended is cancelled) and joins the thread.
    void Join(bool logLongWait)
    {
        if (!thread)
            return;
        if (!thread->WaitUntilDone(std::chrono::milliseconds(0)))
            m_cancel = true;
        if (!thread->WaitUntilDone(std::chrono::seconds(2)) && logLongWait)
            wxLogStatus("Waiting for JSON parsing to complete... (this may take a moment for large files)");
        thread->Wait();
        thread.reset();
    }

private:
    std::atomic<bool>& m_cancel;
};

const char* DocumentTypeName(const rapidjson::Value& value)
{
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

void LogDocumentShape(const rapidjson::Document& document)
{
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
}

const rapidjson::Value* Member(const rapidjson::Value& root, const char* name, rapidjson::Type type)
{
    if (!root.IsObject())
        return nullptr;
    const auto member = root.FindMember(name);
    if (member == root.MemberEnd() || member->value.GetType() != type)
        return nullptr;
    return &member->value;
}

// A drill has at least one set: each object of "setData" is one. A document without any (an empty or foreign
// document, one nested without end) is no drill, however well it parses.
bool HoldsSets(const rapidjson::Value& document)
{
    const rapidjson::Value* sets = Member(document, "setData", rapidjson::kArrayType);
    if (!sets)
        return false;
    for (const rapidjson::Value& element : sets->GetArray())
        if (element.IsObject())
            return true;
    return false;
}

// The parse's expected time: 1500 ms per MiB, at least 10 s.
long ExpectedParseMs(wxInputStream& input)
{
    const wxFileOffset length = input.GetLength();
    double estimate = length <= 0 ? 100.0 : static_cast<double>(length) / 1024.0 / 1024.0 * 15.0;
    estimate = std::max(estimate, 100.0);
    return static_cast<long>(estimate * 100.0);
}

}  // namespace

// One load of a JSON drill file: its input, its document, its progress and where it stands.
class DrillDocument::JsonLoad {
public:
    JsonLoad(DrillDocument& owner, wxString path, bool quiet)
        : m_owner(owner), m_path(std::move(path)), m_quiet(quiet), m_file(m_path), m_extension(m_file.GetExt().Lower()),
          m_isZip(m_extension == "drlx" || m_extension == "zip"),
          m_reporter(qvt::platform::MakeProgress(_("Loading") + " " + m_extension + " " + _("file"),
                                                 _("Initializing..."), kProgressMaximum)),
          m_progress(*m_reporter)
    {
    }

    // True when the drill was read and is the open one.
    bool Run();

private:
    void PutBackOpenDrill();
    wxString DescribeParseFailure() const;
    void Refuse(const wxString& message);
    bool OpenAndParse();
    wxInputStream& OpenZip();
    wxInputStream& OpenBareDocument();
    wxInputStream& OpenInput();
    void ReadPositions(const std::function<bool(const rapidjson::Value&)>& each);
    void Parse(wxInputStream& input);
    void ParseOnThread(wxInputStream& input, int p0, int p1);
    bool WaitForParse(bool headOnly, int p0, int p1);
    bool EndParse();
    bool HeadHoldsDrill() const;
    void Reset();
    void ApplyProduction();
    void ApplyGridNames();
    void ApplySets();
    void ApplyPerformers();
    void ApplySubsets();
    void ApplyCanvas();
    void Finish();
    void Close() { m_reporter->Close(); }

    DrillDocument& m_owner;
    wxString m_path;
    bool m_quiet;
    wxFileName m_file;
    wxString m_extension;
    bool m_isZip;
    std::unique_ptr<qvt::platform::ProgressReporter> m_reporter;
    LoadProgress m_progress;
    std::atomic<bool> m_cancel{false};
    rapidjson::Document m_document;
    // The members after the position data, until the parse has ended.
    rapidjson::Document m_tail;
    // The performers' position data, left out of the document by the parse and kept on the tape.
    JsonEventTape m_positionEvents;
    RootArrayElements m_positions{"positionData", &m_positionEvents};
    std::unique_ptr<qvt::drillfile::DrillArchiveInput> m_archive;
    std::unique_ptr<wxFFileInputStream> m_plain;
    int m_parseResult = 0;
    // Where and why the text did not parse.
    rapidjson::ParseResult m_parseError;
    // The archive's production document, once the manifest named it.
    wxString m_entryName;
    long m_expectedParseMs = 1;
    // The parse's thread, while the parse goes on; it goes (stopped and joined) before what it reads and fills.
    std::unique_ptr<ParseThreadOwner> m_parse;
    // The parse goes on while the drill is read from the document's head.
    bool m_parsing = false;
    // The open drill, set aside by the reset; a cancel puts it back, a completed load hands it to the document.
    std::unique_ptr<HeldDrill> m_held;
};

bool DrillDocument::LoadDrlxRapid(wxString path, bool quiet)
{
    wxLogStatus("DrillFrame::LoadDrlxRapid Starting...");
    DropReplacedDrill();
    DrillSetListSingleton::GetInstance()->SetSegmentLink(this);
    return JsonLoad(*this, std::move(path), quiet).Run();
}

void DrillDocument::JsonLoad::PutBackOpenDrill()
{
    if (m_held)
        m_owner.PutBackDrill(*m_held);
}

bool DrillDocument::JsonLoad::Run()
{
    try {
        if (!OpenAndParse())
            return false;
        if (!HoldsSets(m_document)) {
            Refuse(_("This file holds no sets, so it is not a drill that can be opened.") + "\n" + m_path);
            return false;
        }
        // From here on the open drill is replaced; a cancel puts it back (it was kept during the parse).
        Reset();
        qvt::FilePathGuard::Scope scope(m_file.GetFullPath());
        ApplyProduction();
        ApplyGridNames();
        ApplySets();
        ApplyPerformers();
        ApplySubsets();
        ApplyCanvas();
        Finish();
        return true;
    } catch (const LoadRefused& refused) {
        Refuse(refused.message);
    } catch (const LoadFailed&) {
        Close();
        m_owner.ShowErrorMessage(FileFailureMessage(_("An Error occurred while trying to load this file"), m_path,
                                                    DescribeParseFailure()));
    } catch (const LoadCancelled&) {
        Close();
        wxLogStatus("DrillFrame::LoadDrlxRapid - Loading cancelled by user");
        PutBackOpenDrill();
    } catch (const std::exception& e) {
        Close();
        wxLogError("DrillFrame::LoadDrlxRapid caught exception! %s", wxString::FromUTF8(e.what()));
        m_owner.ShowErrorMessage(FileFailureMessage(_("An Error occurred while trying to import drill data"), m_path,
                                                    wxString::FromUTF8(e.what())));
    } catch (...) {
        Close();
        wxLogError("DrillFrame::LoadDrlxRapid caught unknown exception!");
        m_owner.ShowErrorMessage(
            FileFailureMessage(_("An unknown Error occurred while trying to import drill data"), m_path, wxString()));
    }
    return false;
}

// Where the text stops being JSON and what the reader expected there.
wxString DrillDocument::JsonLoad::DescribeParseFailure() const
{
    return qvt::misc::DescribeJsonBreak(m_parseError, m_entryName);
}

// A document refused before the drill was reset: the message, and the open drill stays as it was.
void DrillDocument::JsonLoad::Refuse(const wxString& message)
{
    Close();
    wxLogError("DrillFrame::LoadDrlxRapid - %s", message);
    qvt::platform::GetPrompt().MessageBox(message, _("Quorvant Error"), wxOK | wxICON_ERROR);
}

// False when the document did not parse (the error box shown and a new empty drill made). True also when the
// parse goes on, once the document's head holds the drill's sets and performers.
bool DrillDocument::JsonLoad::OpenAndParse()
{
    m_progress.Step(20, _("Opening file..."));
    wxLogStatus("DrillFrame::LoadDrlxRapid - isZipFile: %s", m_isZip ? "true" : "false");
    wxInputStream& source = m_isZip ? OpenZip() : OpenBareDocument();
    wxLogStatus("DrillFrame::LoadDrlxRapid - jsonStream: %p", static_cast<void*>(&source));
    Parse(source);
    if (m_parsing || EndParse())
        return true;
    Close();
    m_owner.ShowErrorMessage(
        FileFailureMessage(_("An Error occurred while trying to load this file"), m_path, DescribeParseFailure()));
    return false;
}

// Joins the parse (it has ended, or ends now), lets go of the input and adds the tail to the document. Answers
// whether the text parsed; a production entry cut off at its bounds is refused with the reason.
bool DrillDocument::JsonLoad::EndParse()
{
    if (m_parse) {
        if (!m_parse->thread->WaitUntilDone(std::chrono::milliseconds(0)) && !WaitForParse(false, 0, 0))
            throw LoadCancelled();
        m_parse.reset();
    }
    m_parsing = false;
    const wxString refusal = m_archive ? m_archive->GetRefusal() : wxString();
    m_archive.reset();
    m_plain.reset();
    wxLogStatus("DrillFrame::LoadDrlxRapid - numErrors: %d", m_parseResult);
    wxLogStatus("DrillFrame::LoadDrlxRapid - cancelled: %s", m_cancel ? "true" : "false");
    if (!refusal.empty())
        throw std::runtime_error(refusal.utf8_string());
    if (m_parseResult != 0)
        return false;
    // The members after the position data follow it, in order, as in the text.
    if (m_tail.IsObject() && m_document.IsObject())
        for (auto member = m_tail.MemberBegin(); member != m_tail.MemberEnd(); ++member)
            m_document.AddMember(member->name, member->value, m_document.GetAllocator());
    return true;
}

// The head holds what the drill is read from before the members after the position data: its sets and its
// performers.
bool DrillDocument::JsonLoad::HeadHoldsDrill() const
{
    return HoldsSets(m_document) && Member(m_document, "performers", rapidjson::kArrayType) != nullptr;
}

wxInputStream& DrillDocument::JsonLoad::OpenZip()
{
    m_progress.Nudge(_("Extracting files from archive..."));
    return OpenInput();
}

// A bare document whose extension is not "json" is read from the name with ".json" appended.
wxInputStream& DrillDocument::JsonLoad::OpenBareDocument()
{
    m_progress.Step(50, _("Reading drill file..."));
    if (m_extension != "json") {
        m_path = m_file.GetFullPath() + ".json";
        m_file = wxFileName(m_path);
        m_extension = "json";
    }
    return OpenInput();
}

// The production document's text, from its start.
wxInputStream& DrillDocument::JsonLoad::OpenInput()
{
    // A folder, a pipe or a device is not opened (a pipe would hold the open for good); the open drill stays. A
    // missing file is reported below as a file that cannot be opened.
    const wxString refusal = qvt::platform::DescribeFileToOpen(m_path, qvt::platform::MissingFile::LeaveToReader);
    if (!refusal.empty())
        throw LoadRefused{refusal};
    if (m_isZip) {
        try {
            m_archive = std::make_unique<qvt::drillfile::DrillArchiveInput>(m_path);
        } catch (const qvt::drillfile::NewerManifestVersion&) {
            throw LoadRefused{qvt::NewerVersionMessage()};
        }
        m_entryName = m_archive->ProductionPath();
        return m_archive->Stream();
    }
    wxLogNull quiet;
    m_plain = std::make_unique<wxFFileInputStream>(m_path, "rb");
    if (!m_plain->IsOk())
        throw std::runtime_error("Failed to open drill file");
    return *m_plain;
}

// Parses the input into the document on the worker thread (on this thread when the thread cannot be made),
// keeping the progress display live, until the parse has ended or the document's head holds the drill.
void DrillDocument::JsonLoad::Parse(wxInputStream& input)
{
    const int p0 = m_progress.Start();
    const int p1 = p0 + kParseWeight;
    if (input.IsSeekable())
        input.SeekI(0);
    m_progress.Show(p0, 0, _("Parsing drill file (interruptible)..."));
    wxLogStatus("DrillFrame::LoadDrlxRapid - step3Start: %d", p0);

    ParseOnThread(input, p0, p1);
    if (m_cancel)
        throw LoadCancelled();
    m_progress.Show(p1, 0, _("Parsing drill file..."));
    wxLogStatus("DrillFrame::LoadDrlxRapid - step3End: %d", p1);
    m_progress.MoveTo(p1);
}

void DrillDocument::JsonLoad::ParseOnThread(wxInputStream& input, int p0, int p1)
{
    m_expectedParseMs = ExpectedParseMs(input);
    m_parse = std::make_unique<ParseThreadOwner>(m_cancel);
    if (!m_parse->Start(input, m_document, m_parseResult, m_parseError, m_positions, m_tail)) {
        m_parse.reset();
        m_parseResult =
            ThreadJsonParseRapid::Parse(input, m_document, &m_cancel, &m_parseError, &m_positions, &m_tail);
        return;
    }
    if (!WaitForParse(true, p0, p1))
        throw LoadCancelled();
    if (m_parse->thread->HeadHandedOver() && !m_parse->thread->WaitUntilDone(std::chrono::milliseconds(0))) {
        if (HeadHoldsDrill()) {
            m_parsing = true;
            return;
        }
        // The sets or the performers come after the position data: the drill is read once the parse has ended.
        if (!WaitForParse(false, p0, p1))
            throw LoadCancelled();
    }
}

// Waits for the document's head (or the parse's end), or for the parse's end, updating the display at each
// interval (within p0-p1 when p1 is above p0). False when the user cancelled: the parse is then stopped.
bool DrillDocument::JsonLoad::WaitForParse(bool headOnly, int p0, int p1)
{
    // The thread wakes this one the moment it ends (or hands the head over); until then the display is updated at
    // each interval.
    const auto start = std::chrono::steady_clock::now();
    ThreadJsonParseRapid& thread = *m_parse->thread;
    while (!(headOnly ? thread.WaitForHead(kParseUpdateInterval) : thread.WaitUntilDone(kParseUpdateInterval))) {
        bool going;
        if (p1 > p0) {
            const long elapsed = static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count());
            const int percent = static_cast<int>(std::min<long>(95, elapsed * 100 / m_expectedParseMs));
            going = m_progress.Report(p0 + kParseWeight * percent / 100, p1, _("Parsing drill file (interruptible)..."));
        } else {
            going = m_progress.Pulse();
        }
        if (!going) {
            m_cancel = true;
            m_parse->Join(true);
            m_parse.reset();
            return false;
        }
    }
    return true;
}

void DrillDocument::JsonLoad::Reset()
{
    m_progress.Step(30, _("Resetting data structures..."));
    // The modes, the view and the tool are reset while the open drill still stands: they ask the set list for the
    // current set, which the held drill leaves empty until the new sets are read (every open logged a set list
    // asked for while empty). Finish makes set 1 count 0 of the new drill current.
    qvt::ProgramServices& program = qvt::GetProgramServices();
    program.SetToolMode(1101);
    program.SetViewMode(702, true);
    program.ResetTool(ToolResetReason::DrillReplaced);
    DrillMediaCtrl::Unload();
    m_held = m_owner.HoldDrill();
    wxLogStatus("DrillFrame::LoadDrlxRapid - updateProgress 3 success");
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    UndoSingleton::GetInstance()->ClearAll();
    PerformerListSingleton::GetInstance()->ClearSelection();
    PerformerListSingleton::GetInstance()->Reset();
    list->ClearFormSelection();
    TimeAxis* axis = m_owner.GetTimeAxis();
    axis->Reset();
    axis->SetDrillFolder(m_file.GetPath(wxPATH_GET_VOLUME));
    list->ClearSetList();
    m_owner.m_production.Clear();
}

void DrillDocument::JsonLoad::ApplyProduction()
{
    m_progress.Step(50, _("Importing production data..."));
    LogDocumentShape(m_document);
    if (const rapidjson::Value* production = Member(m_document, "productionData", rapidjson::kObjectType)) {
        ProductionInfo& info = m_owner.m_production;
        info.ImportJsonRapid(*production, m_file.GetFullPath());
        if (info.GetNumberOfSegments() == 0)
            info.SetNumberOfSegments(1);
        m_owner.GetTimeAxis()->ImportMusicJsonRapid(*production);
    }
    m_owner.SetTitle("Quorvant ~ " + m_file.GetFullName());
}

void DrillDocument::JsonLoad::ApplyGridNames()
{
    m_progress.Step(20, _("Importing grid names..."));
    if (const rapidjson::Value* names = Member(m_document, "gridNames", rapidjson::kObjectType))
        GlobalSettings::GetInstance()->ImportTerminologyJsonRapid(*names);
}

void DrillDocument::JsonLoad::ApplySets()
{
    m_progress.Step(100, _("Importing sets and subsets structure..."));
    // The document's layout version: any integer; 1 when missing or not an integer.
    int documentVersion = 1;
    if (const rapidjson::Value* version = Member(m_document, "version", rapidjson::kNumberType))
        if (version->IsInt())
            documentVersion = version->GetInt();
    if (const rapidjson::Value* sets = Member(m_document, "setData", rapidjson::kArrayType))
        DrillSetListSingleton::GetInstance()->ImportSetsJsonRapid(*sets, documentVersion);
}

void DrillDocument::JsonLoad::ApplyPerformers()
{
    const int q0 = m_progress.Start();
    const int q1 = q0 + kPerformerWeight;
    m_progress.Show(q0, 0, _("Importing performers and dots..."));
    if (Member(m_document, "performers", rapidjson::kArrayType)) {
        auto callback = [&](std::size_t done, std::size_t total, const wxString& text) {
            if (total < 1)
                return true;
            wxString message = _("Importing performers and dots...");
            if (!text.empty())
                message += _(" (") + text + _(")");
            const int value = q0 + static_cast<int>((q1 - q0) * static_cast<long long>(done) /
                                                    static_cast<long long>(total));
            return m_progress.Report(value, q1, message);
        };
        auto positions = [this](const std::function<bool(const rapidjson::Value&)>& each) { ReadPositions(each); };
        // While the parse goes on, the position data's elements are counted as they come.
        const std::optional<std::size_t> count =
            m_parsing ? std::nullopt : std::optional<std::size_t>(m_positions.Elements());
        PerformerListSingleton::GetInstance()->ImportJsonRapid(m_document, count, positions, callback);
    }
    if (m_progress.Cancelled())
        throw LoadCancelled();
    // An import that read no position data still waits for the parse's end and the members after it.
    if (m_parsing && !EndParse())
        throw LoadFailed();
    m_progress.MoveTo(q1);
}

// The tape holds the events of a text that parsed whole, so reading it cannot fail; it is emptied as it is read.
// While the parse goes on, each element is read as soon as it is on the tape; once the last was read, the parse's
// end is waited for and the members after the position data join the document. A text that turns out not to parse
// ends the load.
void DrillDocument::JsonLoad::ReadPositions(const std::function<bool(const rapidjson::Value&)>& each)
{
    if (!m_parsing) {
        if (qvt::misc::ReadRootArrayElements(m_positionEvents, m_positions.Name(), each) ==
            qvt::misc::ElementsRead::Failed)
            throw std::runtime_error("The drill's position data could not be read again.");
        return;
    }
    const auto read = qvt::misc::ReadRootArrayElements(m_positionEvents, m_positions.Name(), each,
                                                       [this] { return m_progress.Pulse(); });
    if (read == qvt::misc::ElementsRead::Stopped) {
        // Cancelled: the parse is stopped once the load has ended.
        m_cancel = true;
        return;
    }
    // Complete, or cut short by a text that did not parse, which only the parse's result tells.
    if (!EndParse())
        throw LoadFailed();
}

void DrillDocument::JsonLoad::ApplySubsets()
{
    m_progress.Step(50, _("Importing subset data..."));
    if (const rapidjson::Value* sets = Member(m_document, "setData", rapidjson::kArrayType))
        DrillSetListSingleton::GetInstance()->ImportSubsetsJsonRapid(*sets);
}

void DrillDocument::JsonLoad::ApplyCanvas()
{
    m_progress.Step(20, _("Resetting GUI canvas..."));
    Gui* gui = Gui::GetInstance();
    gui->Reset();
    m_progress.Step(30, _("Importing canvas information..."));
    if (const rapidjson::Value* canvas = Member(m_document, "canvas", rapidjson::kObjectType))
        gui->ImportJsonRapid(*canvas, m_file.GetFullPath());
}

void DrillDocument::JsonLoad::Finish()
{
    m_progress.Step(50, _("Creating grid and field..."));
    Gui::GetInstance()->CreateGrid();
    Gui::GetInstance()->CreateField();
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->AdjustDrillFormNamesFrom(1);
    list->SetCurrentSetAndCount(1, 0);

    m_progress.Step(30, _("Finalizing display..."));
    m_owner.RefreshDisplay();
    TimeAxis* axis = m_owner.GetTimeAxis();
    axis->CalculateSetAndCount();
    axis->KeepPlayheadInView();
    qvt::GetProgramServices().OnDrillLoaded();
    Close();
    // Nothing cancels from here on: the replaced drill goes once the open has returned (while the message below
    // is shown, or after it), not while the user waits for the drill.
    m_owner.DropLater(std::move(m_held));

    // Only the archive form is a file of the drill's own; a bare document leaves the drill without one.
    m_owner.m_hasFile = m_isZip;
    m_owner.m_currentDrillPath = m_isZip ? m_file.GetFullPath() : wxString();
    if (m_isZip)
        m_owner.SetTitle("Quorvant ~ " + m_file.GetFullName());
    if (m_isZip)
        RecordRecentFile(m_file.GetFullPath());
    if (!m_quiet)
        qvt::platform::GetPrompt().MessageBox(m_extension + " " + _("file imported successfully!"),
                                              _("Import Complete"), wxOK | wxICON_INFORMATION);
}
