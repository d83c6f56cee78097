// Saving JSON drill files in the archive form: the production document is built in memory, written compactly
// to an exclusively created temporary file, then copied into a zip after the manifest. The zip is written to a
// temporary file beside the destination and put in place only when every write succeeded, so a failed or
// cancelled save leaves an existing file as it was.

#include "frame/DrillFrame.h"

#include "drillfile/DrillManifest.h"
#include "drillfile/JsonStreams.h"
#include "drillfile/TempDrillFile.h"
#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/TimeAxis.h"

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
#include <stdexcept>
#include <vector>

namespace {

// Thrown inside the writer when a report at a step boundary answers that the user cancelled.
struct SaveCancelled {};

constexpr int kProgressMaximum = 1000;
constexpr size_t kCopyBlock = 8192;

// Step moves the position on by a weight and MoveTo sets it outright. Report and Boundary only
// show a value, so the next Step still counts from the last Step or MoveTo.
class SaveProgress {
public:
    explicit SaveProgress(qvt::platform::ProgressReporter& reporter) : m_reporter(reporter) {}

    // Returns false on a cancel instead of throwing, so a callback can hand the answer on. A bound
    // of 0 sets no limit besides kProgressMaximum.
    bool Report(int value, int bound, const wxString& text)
    {
        if (bound > 0)
            value = std::min(value, bound);
        value = std::min(value, kProgressMaximum);
        return m_reporter.Update(value, text);
    }
    // A step boundary: a cancel there ends the save.
    void Step(int weight, const wxString& text)
    {
        const int target = m_progress + weight;
        // The larger value wins, so a step cannot pull the bar back.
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
    // Both counters change together, so the next Step adds to exactly this value: MoveTo(980) and
    // then Step(20) shows 1000.
    void MoveTo(int value) { m_progress = m_shown = value; }
    qvt::platform::ProgressReporter& Reporter() { return m_reporter; }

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
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

wxString DrillFrame::prv_GetProductionEntryName(const wxString& title)
{
    return qvt::drillfile::ProductionEntryName(title);
}

// The result may hold memory of the given allocator, so the document owning that allocator has to
// outlive it.
rapidjson::Value DrillFrame::prv_CreateManifestRapid(rapidjson::Document::AllocatorType& allocator) const
{
    return qvt::drillfile::CreateManifest(m_production, wxDateTime::Now(), allocator);
}

wxString DrillFrame::prv_ReadManifestRapid(const rapidjson::Value& manifest)
{
    return qvt::drillfile::ReadManifestProductionPath(manifest);
}

void DrillFrame::OnExportDrlx()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    wxString path = qvt::platform::GetPrompt().SaveFile(_("Save drlx As"), settings->GetLastDirectory(),
                                                        m_production.GetName(),
                                                        _("Drill Files (*.drlx)|*.drlx|All Files (*.*)|*.*"));
    RefreshDisplay();
    if (path.empty())
        return;
    settings->SetLastDirectory(path);
    m_currentDrillPath.clear();
    // The extension is settled before the overwrite question, so the question is about the name
    // that will really be written.
    path = prv_EnsureExtension(path, "drlx");
    if (!prv_ConfirmOverwrite(path)) {
        wxLogStatus("DrillFrame::OnExportDrlx - User cancelled save to avoid overwriting existing file");
        return;
    }
    // Only a finished save is announced here; SaveDrlxRapid shows its own message when it fails.
    if (SaveDrlxRapid(wxFileName(path).GetFullPath()) == SaveResult::Saved)
        qvt::platform::GetPrompt().MessageBox(_("drlx file exported successfully!"), _("Export Complete"),
                                              wxOK | wxICON_INFORMATION);
}

// Failures inside the try block travel as exceptions. Unwinding closes the open streams before a
// handler runs, so the handler can then remove the temporary file, close the progress display and
// turn the exception into a result.
DrillFrame::SaveResult DrillFrame::SaveDrlxRapid(wxString path)
{
    wxLogStatus("DrillFrame::SaveDrlxRapid(%s)", path);
    wxFileName destination(prv_EnsureExtension(path, "drlx"));
    destination.MakeAbsolute();
    path = destination.GetFullPath();

    // The manifest names the current segment's document: a drill without one gets one named after the file.
    if (!GetCurrentSegment()) {
        // The title is the file name without folder or extension, "Opener" for "Opener.drlx". The
        // segment stays in the production even if the save later fails, and the entry name further
        // down dereferences it.
        ProductionSegment segment;
        segment.SetTitle(destination.GetName());
        m_production.SetCurrentSegment(segment);
    }

    std::unique_ptr<qvt::platform::ProgressReporter> reporter =
        qvt::platform::MakeProgress(_("Saving drlx file"), _("Initializing..."), kProgressMaximum);
    SaveProgress progress(*reporter);
    wxString tempPath;
    bool created = false;
    // The flag is set only after CreateTempDrillFile succeeded, so a path this save did not create
    // is never deleted.
    auto removeTemporary = [&]() {
        if (created && wxFileExists(tempPath))
            wxRemoveFile(tempPath);
    };

    try {
        rapidjson::Document document;
        document.SetObject();
        rapidjson::Document::AllocatorType& allocator = document.GetAllocator();

        // The weights up to the set data add up to 280 (10 + 50 + 50 + 50 + 20 + 100), the value
        // at which the performer stage begins.
        progress.Step(10, _("Setting up JSON structure..."));
        document.AddMember("version", 4, allocator);

        progress.Step(50, _("Exporting production information..."));
        rapidjson::Value productionData(rapidjson::kObjectType);
        m_production.EmitJsonRapid(productionData, path, allocator);

        progress.Step(50, _("Exporting music timing data..."));
        // The music goes into the same object as the production, so it must be added before
        // AddMember, which moves the value into the document and leaves productionData null.
        GetTimeAxis()->EmitMusicJsonRapid(productionData, allocator);
        document.AddMember("productionData", productionData, allocator);

        progress.Step(50, _("Exporting canvas information..."));
        rapidjson::Value canvas(rapidjson::kObjectType);
        Gui::GetInstance()->EmitJsonRapid(canvas, path, allocator);
        document.AddMember("canvas", canvas, allocator);

        progress.Step(20, _("Exporting grid names..."));
        rapidjson::Value gridNames(rapidjson::kObjectType);
        GlobalSettings::GetInstance()->EmitTerminologyJsonRapid(gridNames, allocator);
        document.AddMember("gridNames", gridNames, allocator);

        progress.Step(100, _("Exporting sets and subsets..."));
        rapidjson::Value setData(rapidjson::kArrayType);
        DrillSetListSingleton::GetInstance()->EmitJsonRapid(setData, allocator);
        document.AddMember("setData", setData, allocator);

        progress.Boundary(280, 0, _("Exporting performers and dots..."));
        auto callback = [&](std::size_t done, std::size_t total, const wxString& detail) {
            if (total < 1)
                return true;
            // Maps the performer count onto 280 to 680: 50 of 200 done gives 280 + 400 * 50 / 200
            // = 380. The multiplication is done in long long so that large counts do not overflow
            // an int.
            const int value = 280 + static_cast<int>((680 - 280) * static_cast<long long>(done) /
                                                     static_cast<long long>(total));
            wxString text = _("Exporting performers and dots...");
            if (!detail.empty())
                text += _(" (") + detail + _(")");
            const bool go = progress.Report(value, 680, text);
            reporter->Yield();
            return go;
        };
        PerformerListSingleton::GetInstance()->EmitJsonRapid(document, allocator, callback);
        progress.MoveTo(680);

        // The callback above only returns the user's answer; this boundary asks the reporter again
        // and throws if it still says cancel.
        progress.Boundary(680, 0, _("Creating temporary drill file..."));
        wxFile temporary;
        if (!qvt::drillfile::CreateTempDrillFile(wxDateTime::Now(), temporary, tempPath))
            throw std::runtime_error("Failed to create temporary drill file");
        created = true;

        progress.Boundary(780, 900, _("Writing drill to file..."));
        {
            wxFileOutputStream out(temporary);
            const bool written = qvt::misc::WriteJsonRapid(document, out, false) && out.Close();
            // A stream built on an existing wxFile does not own it, so the file is closed here,
            // before the error check and before the copy loop's stream opens the same path for
            // reading.
            temporary.Close();
            if (!written)
                throw std::runtime_error("Failed to write temporary drill file");
        }
        progress.Boundary(900, 0, _("Writing drill to file..."));
        progress.MoveTo(900);

        progress.Boundary(900, 0, _("Creating archive..."));
        rapidjson::Document manifestDocument;
        rapidjson::Value manifest = prv_CreateManifestRapid(manifestDocument.GetAllocator());
        const std::string manifestText = PrettyText(manifest);
        const wxString entryName = prv_GetProductionEntryName(GetCurrentSegment()->GetTitle());

        // It lives until the try block is left, so the wxLogError calls in the handlers are heard
        // again.
        wxLogNull quiet;  // failures are reported below, with the save's own texts
        // Declared before the zip, which writes into it, and therefore destroyed after it.
        // Destroyed without Commit, it discards its own temporary file and the destination stays
        // untouched.
        wxTempFileOutputStream target(path);
        if (!target.IsOk())
            throw std::runtime_error("Failed to create archive");
        wxZipOutputStream zip(target, -1, wxConvUTF8);
        if (!zip.PutNextEntry(qvt::drillfile::kManifestEntryName, wxDateTime::Now()) ||
            !zip.WriteAll(manifestText.data(), manifestText.size()))
            throw std::runtime_error("Failed to write archive");

        // Starting this entry also finishes the manifest entry.
        if (!zip.PutNextEntry(entryName, wxDateTime::Now()))
            throw std::runtime_error("Failed to write archive");
        wxFFileInputStream source(tempPath, "rb");
        if (!source.IsOk())
            throw std::runtime_error("Failed to read temporary drill file");
        const wxFileOffset total = source.GetLength();
        wxFileOffset copied = 0;
        wxLongLong last = wxGetLocalTimeMillis();
        std::vector<char> block(kCopyBlock);
        // Eof turns true only once a read has met the end. A file of 16384 bytes therefore takes a
        // third read that returns 0 bytes and leaves through the break; 0 bytes without Eof is a
        // read error.
        while (!source.Eof()) {
            source.Read(block.data(), block.size());
            const size_t n = source.LastRead();
            if (n == 0) {
                if (source.Eof())
                    break;
                throw std::runtime_error("Failed to read temporary drill file");
            }
            if (!zip.WriteAll(block.data(), n))
                throw std::runtime_error("Failed to write archive");
            copied += static_cast<wxFileOffset>(n);
            const wxLongLong now = wxGetLocalTimeMillis();
            // Reports when the copy enters a new tenth or 50 ms have passed since the last report.
            // With 100000 bytes, the second block brings copied to 16384, the tenth goes from 0 to
            // 1, and the bar shows 900 + 80 * 16384 / 100000 = 913. The test on total comes first
            // because it guards the divisions.
            if (total >= 1 && ((copied * 10 / total) != ((copied - static_cast<wxFileOffset>(n)) * 10 / total) ||
                               now - last >= 50)) {
                const int value = 900 + static_cast<int>((980 - 900) * copied / total);
                if (!progress.Report(value, 980, _("Creating archive...")))
                    throw std::runtime_error("Save cancelled by user");
                last = now;
                reporter->Yield();
            }
        }
        // Close writes the zip's central directory into target, so it has to succeed before
        // Commit.
        if (!zip.Close())
            throw std::runtime_error("Failed to write archive");
        progress.MoveTo(980);
        // The last point at which a cancel can stop the save; after it, Commit replaces the
        // destination.
        progress.Step(20, _("Cleaning up..."));
        if (!target.Commit())
            throw std::runtime_error("Failed to write archive");
        removeTemporary();
        reporter->Close();
        return SaveResult::Saved;
    } catch (const SaveCancelled&) {
        wxLogStatus("DrillFrame::SaveDrlxRapid - Save cancelled by user");
        removeTemporary();
        reporter->Close();
        return SaveResult::Cancelled;
    } catch (const std::exception& e) {
        removeTemporary();
        reporter->Close();
        const wxString text = wxString::FromUTF8(e.what());
        wxLogError("DrillFrame::SaveDrlxRapid caught exception! %s", text);
        qvt::platform::GetPrompt().MessageBox(_("An Error occurred while trying to save drlx file") + "\n" + text,
                                              _("Save Error"), wxOK | wxICON_ERROR);
        return SaveResult::Failed;
    } catch (...) {
        removeTemporary();
        reporter->Close();
        wxLogError("DrillFrame::SaveDrlxRapid caught unknown exception!");
        qvt::platform::GetPrompt().MessageBox(_("An unknown Error occurred while trying to save drlx file") + "\n",
                                              _("Save Error"), wxOK | wxICON_ERROR);
        return SaveResult::Failed;
    }
}
