/*
 * Holds the steps shared by PDF output: proposing a file name, asking for the path, turning down a
 * file that cannot be overwritten, and running a job page by page. A caller normally goes through
 * them in that order, ending in WritePdf, which owns the document and the progress display while
 * the job's callback draws. Failures there are shown to the user before the function returns, so
 * callers need not report them again.
 */
#include "printing/PrintCommands.h"

#include "drillfile/DrillDocument.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PdfDocument.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "setdata/ProductionSegment.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace qvt::printing {

namespace {

// The name of the open drill as its window title shows it: "Quorvant ~ Show.drl" gives "Show".
wxString DrillName()
{
    // A title that is only the program's name becomes empty, which lets DefaultPdfName fall back
    // further.
    wxString title = DrillDocument::GetInstance()->GetTitle();
    const wxString prefix = "Quorvant ~ ";
    if (title.StartsWith(prefix))
        title = title.Mid(prefix.length());
    else if (title == "Quorvant")
        title.clear();
    return wxFileName(title).GetName().Strip(wxString::both);
}

// Without the characters that a file name may not hold on any common system: the PDF may travel.
wxString SafeFileName(wxString name)
{
    // The slashes are added so that a title such as "Act 1/2" cannot be read as a folder; it
    // becomes "Act 1_2".
    for (const wxUniChar forbidden : wxFileName::GetForbiddenChars(wxPATH_DOS) + "/\\")
        name.Replace(wxString(forbidden), "_");
    return name;
}

void ReportFailure(const wxString& error)
{
    wxLogError("PDF output failed: %s", error);
    platform::GetPrompt().MessageBox(_("The PDF could not be written.") + "\n" + error, FullTitle(),
                                     wxOK | wxICON_ERROR);
}

}  // namespace

wxString FullTitle()
{
    return wxGetTranslation("Quorvant Drill Designer");
}

// ---- File names ---------------------------------------------------------------------------------------------------

wxString WithPdfExtension(const wxString& path)
{
    return platform::WithExtension(path, "pdf");
}

wxString DefaultPdfName(const wxString& suffix)
{
    // The segment's title comes first, then the drill's name, then a fixed word. Stripping makes a
    // title of blanks count as empty.
    wxString base;
    if (const ProductionSegment* segment = DrillDocument::GetInstance()->GetCurrentSegment())
        base = segment->GetTitle().Strip(wxString::both);
    if (base.empty())
        base = DrillName();
    if (base.empty())
        base = _("Drill");
    return SafeFileName(base + suffix) + ".pdf";
}

wxString AskForPdfPath(const wxString& defaultName)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString path = platform::AskSavePathWithExtension(_("Save To PDF"), settings->GetLastDirectory(),
                                                             defaultName,
                                                             _("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"), "pdf",
                                                             FullTitle());
    // A cancelled dialog returns an empty path and must not overwrite the remembered directory.
    if (!path.empty())
        settings->SetLastDirectory(path);
    return path;
}

bool RefuseLockedPdf(const wxString& path)
{
    // Existence is tested first because a file not yet there would also fail the writable test.
    if (!wxFileName::FileExists(path) || wxFileName::IsFileWritable(path))
        return false;
    platform::GetPrompt().MessageBox(
        _("A PDF with that name already exists and cannot be written to (may be open) Aborting."), FullTitle(), wxOK);
    return true;
}

// ---- Writing ------------------------------------------------------------------------------------------------------

PdfOutcome WritePdf(const wxString& path, const PdfJob& job, wxString* error)
{
    PdfDocument document;
    if (!document.Open(path, job.title)) {
        ReportFailure(document.GetError());
        if (error)
            *error = document.GetError();
        return PdfOutcome::Failed;
    }
    // The range is at least 1, even for a job without pages.
    std::unique_ptr<platform::ProgressReporter> progress =
        platform::MakeProgress(FullTitle(), job.progressMessage, std::max(1, job.pages));
    wxString failure;
    for (int page = 0; page < job.pages && failure.empty(); ++page) {
        if (!job.drawPage(document, page)) {
            // The fallback text matters: an empty failure would be taken for success below.
            failure = document.GetError().empty() ? _("A page could not be drawn.") : document.GetError();
            break;
        }
        // False means the user asked to stop. Any answer but Yes resumes with the next page, and a
        // confirmed cancel leaves the error argument untouched.
        if (progress->Update(page + 1, wxString()))
            continue;
        if (platform::GetPrompt().MessageBox(job.cancelQuestion, FullTitle(), wxYES_NO | wxICON_QUESTION) == wxYES) {
            progress->Close();
            document.Abandon();
            return PdfOutcome::Cancelled;
        }
        progress->Resume();
    }
    // Closed before any failure message comes up.
    progress->Close();
    // After a failed page the document is abandoned instead of closed. Closing can fail too, so
    // Written needs both to succeed.
    if (!failure.empty()) {
        document.Abandon();
    } else if (!document.Close()) {
        failure = document.GetError();
    }
    if (failure.empty())
        return PdfOutcome::Written;
    ReportFailure(failure);
    if (error)
        *error = failure;
    return PdfOutcome::Failed;
}

// ---- Pages ------------------------------------------------------------------------------------------------------

bool IsValidPageRange(int first, int end, int total)
{
    // Both bounds are inclusive: with a total of 10, 0 to 10 passes, while 0 to 11 and -1 to 10 do
    // not.
    return first >= 0 && end <= total;
}

}  // namespace qvt::printing
