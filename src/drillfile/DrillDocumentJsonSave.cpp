// Saving JSON drill files in the archive form: the production document is built in memory, written compactly
// to an exclusively created temporary file, then copied into a zip after the manifest. The zip is written through
// the program's one save routine, so a failed, cancelled or killed save leaves an existing file as it was.

#include "drillfile/DrillDocument.h"

#include "drillfile/DrillManifest.h"
#include "drillfile/JsonStreams.h"
#include "drillfile/TempDrillFile.h"
#include "field/Gui.h"
#include "foundation/AtomicSave.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxis.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// Thrown inside the writer when a report at a step boundary answers that the user cancelled.
struct SaveCancelled {};

// Progress runs on one fixed scale from 0 to 1000, and the constants below cut it into ranges for
// the phases of a save.
constexpr int kSaveProgressMaximum = 1000;
// Equals the sum of the step weights spent before the performers: 10 + 50 + 50 + 50 + 20 + 100 =
// 280. If a weight in BuildDocument or AddProductionData changes, this has to change with it, or
// the bar jumps.
constexpr int kPerformersStart = 280;
constexpr int kPerformersEnd = 680;
constexpr int kCopyStart = 900;
// The 20 units left above this are spent by the last Step in WriteZip, which lands exactly on
// 1000.
constexpr int kCopyEnd = 980;
constexpr size_t kCopyBlock = 8192;

// Offers two ways to report: Step adds a weight to a running position, while Report and Boundary
// show an absolute value and leave that position alone. After absolute reports, MoveTo has to set
// the position before the next Step.
class SaveProgress {
public:
    explicit SaveProgress(qvt::platform::ProgressReporter& reporter) : m_reporter(reporter) {}

    // Returns false when the user has cancelled and leaves the reaction to the caller. A bound of
    // 0 means no limit besides the end of the scale.
    bool Report(int value, int bound, const wxString& text)
    {
        if (bound > 0)
            value = std::min(value, bound);
        value = std::min(value, kSaveProgressMaximum);
        return m_reporter.Update(value, text);
    }
    // A step boundary: a cancel there ends the save.
    void Step(int weight, const wxString& text)
    {
        const int target = m_progress + weight;
        // Keeps the shown value from moving backwards, even if a step were given a negative
        // weight.
        m_shown = std::max(m_shown, target);
        const bool go = Report(m_shown, 0, text);
        m_progress = target;
        if (!go)
            throw SaveCancelled();
    }
    void Boundary(int value, int bound, const wxString& text)
    {
        if (!Report(value, bound, text))
            throw SaveCancelled();
    }
    // Shows nothing itself; it only sets where the next Step starts counting.
    void MoveTo(int value) { m_progress = m_shown = value; }

private:
    qvt::platform::ProgressReporter& m_reporter;
    int m_progress = 0;
    int m_shown = 0;
};

std::string PrettyText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    value.Accept(writer);
    // The explicit size makes the copy independent of a terminating null.
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// One save of a JSON drill file: the document, the temporary file and the progress.
class DrillDocument::JsonSave {
public:
    // Shows the progress display at once, so it is already up while the document is being built.
    JsonSave(DrillDocument& owner, wxString path)
        : m_owner(owner), m_path(std::move(path)),
          m_reporter(qvt::platform::MakeProgress(_("Saving drlx file"), _("Initializing..."), kSaveProgressMaximum)),
          m_progress(*m_reporter)
    {
        // A new rapidjson document is null, and AddMember needs an object.
        m_document.SetObject();
    }
    // Backstop for leaving without Run's own cleanup; after that cleanup m_created is false and
    // this deletes nothing.
    ~JsonSave() { RemoveTemporary(); }

    SaveResult Run();

private:
    void BuildDocument();
    void AddProductionData();
    void AddPerformers();
    void WriteTemporary();
    void WriteArchive();
    bool WriteZip(wxOutputStream& target);
    void CopyTemporaryInto(wxZipOutputStream& zip);
    void RemoveTemporary();
    void Fail(const wxString& logText, const wxString& boxText);

    DrillDocument& m_owner;
    wxString m_path;
    // Must stay declared before m_progress, which is built from a reference to the reporter and
    // keeps it.
    std::unique_ptr<qvt::platform::ProgressReporter> m_reporter;
    SaveProgress m_progress;
    rapidjson::Document m_document;
    // Open from its creation until it is removed: the lock on it tells other saves that it is in use.
    wxFile m_temporary;
    wxString m_tempPath;
    // True only while this save has a temporary of its own to delete.
    bool m_created = false;
};

wxString DrillDocument::GetProductionEntryName(const wxString& title)
{
    return qvt::drillfile::ProductionEntryName(title);
}

// The returned value may point into memory owned by the allocator, so the allocator has to outlive
// it.
rapidjson::Value DrillDocument::CreateManifestRapid(rapidjson::Document::AllocatorType& allocator) const
{
    return qvt::drillfile::CreateManifest(m_production, Now(), allocator);
}

wxString DrillDocument::ReadManifestRapid(const rapidjson::Value& manifest)
{
    return qvt::drillfile::ReadManifestProductionPath(manifest);
}

DrillDocument::SaveResult DrillDocument::SaveDrlxRapid(wxString path)
{
    wxLogStatus("DrillFrame::SaveDrlxRapid(%s)", path);
    wxFileName destination(EnsureExtension(path, "drlx"));
    destination.MakeAbsolute();

    // The manifest names the current segment's document: a drill without one gets one named after the file.
    if (!GetCurrentSegment()) {
        ProductionSegment segment;
        // GetName drops folder and extension, so saving to shows/Fall.drlx gives the title "Fall".
        // The segment stays in the production even if the save then fails or is cancelled, and
        // WriteZip relies on one being there.
        segment.SetTitle(destination.GetName());
        m_production.SetCurrentSegment(segment);
    }
    return JsonSave(*this, destination.GetFullPath()).Run();
}

// Runs the phases in order and turns exceptions into a result. SaveCancelled does not derive from
// std::exception, so without its own handler it would end in the catch-all and be shown as an
// unknown error.
DrillDocument::SaveResult DrillDocument::JsonSave::Run()
{
    try {
        BuildDocument();
        WriteTemporary();
        WriteArchive();
        RemoveTemporary();
        m_reporter->Close();
        return SaveResult::Saved;
    } catch (const SaveCancelled&) {
        wxLogStatus("DrillFrame::SaveDrlxRapid - Save cancelled by user");
        RemoveTemporary();
        m_reporter->Close();
        return SaveResult::Cancelled;
    } catch (const std::exception& e) {
        // what() is read as UTF-8, so messages thrown in this class must be encoded that way, as
        // WriteArchive does with its error text.
        const wxString text = wxString::FromUTF8(e.what());
        Fail("DrillFrame::SaveDrlxRapid caught exception! " + text,
             FileFailureMessage(_("An Error occurred while trying to save drlx file"), m_path,
                                text + "\n" + _("The file on disk is unchanged.")));
    } catch (...) {
        Fail("DrillFrame::SaveDrlxRapid caught unknown exception!",
             FileFailureMessage(_("An unknown Error occurred while trying to save drlx file"), m_path,
                                _("The file on disk is unchanged.")));
    }
    return SaveResult::Failed;
}

void DrillDocument::JsonSave::Fail(const wxString& logText, const wxString& boxText)
{
    RemoveTemporary();
    // The progress display is closed before the message box opens, so the two are never up
    // together.
    m_reporter->Close();
    // The text goes in as an argument, not as the format, because an exception message may contain
    // percent signs.
    wxLogError("%s", logText);
    qvt::platform::GetPrompt().MessageBox(boxText, _("Save Error"), wxOK | wxICON_ERROR);
}

void DrillDocument::JsonSave::RemoveTemporary()
{
    // Deletion is tried before Close, so the lock is still held at that moment. Without m_created,
    // a path left by a failed creation could lead to deleting a file this save does not own.
    if (m_created && wxFileExists(m_tempPath))
        wxRemoveFile(m_tempPath);
    m_temporary.Close();
    m_created = false;
}

// rapidjson keeps members in the order they were added, so the order of calls here is also the
// order in the file. The nested values use the document's allocator because AddMember moves them
// in without copying.
void DrillDocument::JsonSave::BuildDocument()
{
    rapidjson::Document::AllocatorType& allocator = m_document.GetAllocator();
    m_progress.Step(10, _("Setting up JSON structure..."));
    m_document.AddMember("version", 4, allocator);
    AddProductionData();

    m_progress.Step(50, _("Exporting canvas information..."));
    rapidjson::Value canvas(rapidjson::kObjectType);
    Gui::GetInstance()->EmitJsonRapid(canvas, m_path, allocator);
    m_document.AddMember("canvas", canvas, allocator);

    m_progress.Step(20, _("Exporting grid names..."));
    rapidjson::Value gridNames(rapidjson::kObjectType);
    GlobalSettings::GetInstance()->EmitTerminologyJsonRapid(gridNames, allocator);
    m_document.AddMember("gridNames", gridNames, allocator);

    m_progress.Step(100, _("Exporting sets and subsets..."));
    rapidjson::Value setData(rapidjson::kArrayType);
    DrillSetListSingleton::GetInstance()->EmitJsonRapid(setData, allocator);
    m_document.AddMember("setData", setData, allocator);
    AddPerformers();
}

void DrillDocument::JsonSave::AddProductionData()
{
    rapidjson::Document::AllocatorType& allocator = m_document.GetAllocator();
    m_progress.Step(50, _("Exporting production information..."));
    rapidjson::Value productionData(rapidjson::kObjectType);
    // Two emitters fill the same object, first the production and then the music timing; it is
    // added to the document only after both, since AddMember leaves the local value null.
    m_owner.m_production.EmitJsonRapid(productionData, m_path, allocator);

    m_progress.Step(50, _("Exporting music timing data..."));
    m_owner.GetTimeAxis()->EmitMusicJsonRapid(productionData, allocator);
    m_document.AddMember("productionData", productionData, allocator);
}

void DrillDocument::JsonSave::AddPerformers()
{
    m_progress.Boundary(kPerformersStart, 0, _("Exporting performers and dots..."));
    auto callback = [&](std::size_t done, std::size_t total, const wxString& detail) {
        // With no total there is nothing to divide by, so the export simply goes on.
        if (total < 1)
            return true;
        // Maps done/total onto 280 to 680: 3 of 8 gives 280 + 400 * 3 / 8 = 430. The product is
        // formed in long long so that large counts do not overflow.
        const int value = kPerformersStart + static_cast<int>((kPerformersEnd - kPerformersStart) *
                                                              static_cast<long long>(done) /
                                                              static_cast<long long>(total));
        wxString text = _("Exporting performers and dots...");
        if (!detail.empty())
            text += _(" (") + detail + _(")");
        return m_progress.Report(value, kPerformersEnd, text);
    };
    // Unlike the other emitters, this one gets the document itself and adds its own members at the
    // top level.
    PerformerListSingleton::GetInstance()->EmitJsonRapid(m_document, m_document.GetAllocator(), callback);
    m_progress.MoveTo(kPerformersEnd);
}

void DrillDocument::JsonSave::WriteTemporary()
{
    m_progress.Boundary(kPerformersEnd, 0, _("Creating temporary drill file..."));
    // What saves killed before goes first; they never removed their temporaries.
    qvt::drillfile::RemoveStrayTempDrillFiles();
    if (!qvt::drillfile::CreateTempDrillFile(wxDateTime::Now(), m_temporary, m_tempPath))
        throw std::runtime_error("Failed to create temporary drill file");
    // Set only after creation succeeded; from here on, every exit from Run deletes the file.
    m_created = true;

    m_progress.Boundary(780, kCopyStart, _("Writing drill to file..."));
    {
        wxFileOutputStream out(m_temporary);
        // The stream borrows m_temporary without owning it, so closing the stream leaves the file
        // open and its lock in place.
        const bool written = qvt::misc::WriteJsonRapid(m_document, out, false) && out.Close();
        if (!written)
            throw std::runtime_error("Failed to write temporary drill file");
    }
    m_progress.Boundary(kCopyStart, 0, _("Writing drill to file..."));
    m_progress.MoveTo(kCopyStart);
}

void DrillDocument::JsonSave::WriteArchive()
{
    m_progress.Boundary(kCopyStart, 0, _("Creating archive..."));
    // A cancel or an error inside the writer is carried out of the save routine and raised again here, once the
    // temporary beside the target is gone.
    std::exception_ptr failure;
    wxString error;
    bool created = false;
    const bool saved = qvt::SaveStreamAtomically(
        m_path,
        [&](wxOutputStream& target) {
            created = true;
            try {
                return WriteZip(target);
            } catch (...) {
                failure = std::current_exception();
                return false;
            }
        },
        &error);
    // Checked before the save result, because a writer that threw also returned false. Rethrowing
    // keeps the original type, so SaveCancelled still reaches its own handler in Run.
    if (failure)
        std::rethrow_exception(failure);
    // The writer never ran when no file could be made beside the target (a missing folder, no permission).
    if (!saved)
        throw std::runtime_error(std::string(created ? "Failed to write archive: " : "Failed to create archive: ") +
                                 error.utf8_str().data());
}

bool DrillDocument::JsonSave::WriteZip(wxOutputStream& target)
{
    // Exists only to lend its allocator to the manifest, which is turned into text before this
    // goes away.
    rapidjson::Document manifestDocument;
    const std::string manifestText = PrettyText(m_owner.CreateManifestRapid(manifestDocument.GetAllocator()));
    const wxString entryName = GetProductionEntryName(m_owner.GetCurrentSegment()->GetTitle());
    const wxDateTime stamp = m_owner.Now();

    wxLogNull quiet;  // failures are reported by the save, with its own texts
    wxZipOutputStream zip(target, -1, wxConvUTF8);
    if (!zip.PutNextEntry(qvt::drillfile::kManifestEntryName, stamp) ||
        !zip.WriteAll(manifestText.data(), manifestText.size()))
        throw std::runtime_error("Failed to write archive");
    if (!zip.PutNextEntry(entryName, stamp))
        throw std::runtime_error("Failed to write archive");
    CopyTemporaryInto(zip);
    // Closing writes the zip's central directory, without which the archive cannot be opened, so
    // its result counts like any other write.
    if (!zip.Close())
        throw std::runtime_error("Failed to write archive");
    m_progress.MoveTo(kCopyEnd);
    // A cancel here still stops the save, because the writer has not yet returned success to the
    // save routine.
    m_progress.Step(20, _("Cleaning up..."));
    return true;
}

// Streams the temporary document into the open entry in blocks, reporting every tenth of the file and at least
// every 50 ms; a cancel there is a failure.
void DrillDocument::JsonSave::CopyTemporaryInto(wxZipOutputStream& zip)
{
    // Opens the temporary a second time by its path, while m_temporary keeps its own handle and
    // lock.
    wxFFileInputStream source(m_tempPath, "rb");
    if (!source.IsOk())
        throw std::runtime_error("Failed to read temporary drill file");
    const wxFileOffset total = source.GetLength();
    wxFileOffset copied = 0;
    wxLongLong last = wxGetLocalTimeMillis();
    std::vector<char> block(kCopyBlock);
    while (!source.Eof()) {
        source.Read(block.data(), block.size());
        const size_t n = source.LastRead();
        // A file whose size is an exact multiple of 8192 ends with an empty read, which is normal
        // at the end of file and an error anywhere else.
        if (n == 0) {
            if (source.Eof())
                break;
            throw std::runtime_error("Failed to read temporary drill file");
        }
        if (!zip.WriteAll(block.data(), n))
            throw std::runtime_error("Failed to write archive");
        copied += static_cast<wxFileOffset>(n);
        const wxLongLong now = wxGetLocalTimeMillis();
        // Compares the tenths before and after this block. With 100000 bytes, going from 8192 to
        // 16384 moves from tenth 0 to 1, so a report is due. The check on total prevents a
        // division by zero.
        const bool due = total >= 1 && (copied * 10 / total != (copied - static_cast<wxFileOffset>(n)) * 10 / total ||
                                        now - last >= 50);
        if (due) {
            // In that example the value is 900 + 80 * 16384 / 100000 = 913.
            const int value = kCopyStart + static_cast<int>((kCopyEnd - kCopyStart) * copied / total);
            if (!m_progress.Report(value, kCopyEnd, _("Creating archive...")))
                throw std::runtime_error("Save cancelled by user");
            last = now;
        }
    }
}
