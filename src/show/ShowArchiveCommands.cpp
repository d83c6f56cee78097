/*
 * Takes the two export commands from the menu to an archive on disk. Both go through
 * SaveBeforeExport and stop when it answers false. The production export then leaves the rest to a
 * modal dialog, while the show export asks for a path, writes the archive within the same call and
 * reports how it went.
 */
#include "show/ShowArchiveCommands.h"

#include "drillfile/DrillDocument.h"
#include "drillfile/ShowExport.h"
#include "foundation/CommandIds.h"
#include "foundation/GlobalSettings.h"
#include "platform/Prompt.h"
#include "show/DialogExport.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolHost.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace qvt::show {

namespace {

// Only marked for translation here; the lookup happens in AskArchivePath, when the dialog is about
// to open.
const char* const kWildcard = wxTRANSLATE("Quorvant Files(*.Quorvant)|*.Quorvant|All Files (*.*)|*.*");

bool IsSaved(const DrillDocument& document)
{
    // A new drill may have no changes and still no file of its own, so both are tested.
    return !document.HasUnsavedChanges() && document.HasOwnFile();
}

}  // namespace

bool ShowArchiveCommands::SaveBeforeExport(ToolHost& host)
{
    DrillDocument& document = host.GetDocument();
    if (IsSaved(document))
        return true;
    const int answer = platform::GetPrompt().MessageBox(
        _("Warning: This Production must be saved before exporting,") + "\n" + _("would you like to save it now?"),
        _("Save?"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxYES)
        tools::CommandRegistry::Run(host, tools::Command{wxID_SAVEAS, false, wxString(), wxString()});
    // Save As can itself be cancelled or fail, so a Yes is not enough and the drill is checked
    // again. No and Cancel fall through to the same message.
    if (answer == wxYES && IsSaved(document))
        return true;
    platform::GetPrompt().MessageBox(_("Exporting has been cancelled"), _("Exporting"), wxOK);
    return false;
}

wxString ShowArchiveCommands::AskArchivePath()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const wxString chosen =
        platform::GetPrompt().SaveFile(_("Save Archive As"), settings->GetLastDirectory(), wxString(), _(kWildcard));
    if (chosen.empty())
        return wxString();
    // A cancelled dialog has returned by now and leaves the last folder as it was.
    settings->SetLastDirectory(chosen);
    return drillfile::ShowArchivePath(chosen);
}

void ShowArchiveCommands::TellOutcome(bool written, const wxString& path, const wxString& error)
{
    const wxString name = wxFileName(path).GetFullName();
    if (written) {
        platform::GetPrompt().MessageBox(
            _("Exporting to file ") + name + _(" has been completed successfully!"), _("Export Complete"), wxOK);
        return;
    }
    platform::GetPrompt().MessageBox(_("The show archive could not be written to") + "\n" + path + "\n\n" + error +
                                         "\n" + _("No file was changed."),
                                     _("Export Failed"), wxOK | wxICON_ERROR);
}

void ShowArchiveCommands::ExportProduction(ToolHost& host)
{
    if (!SaveBeforeExport(host))
        return;
    DialogExport dialog(host.GetDialogParent(), host.GetDocument());
    dialog.ShowModal();
    host.RefreshDisplay();
}

void ShowArchiveCommands::ExportShow(ToolHost& host)
{
    if (!SaveBeforeExport(host))
        return;
    const wxString path = AskArchivePath();
    if (path.empty())
        return;
    // Repaints after the save dialog has closed, before the export occupies this call.
    host.RepaintNow();
    wxString error;
    const bool written = drillfile::ExportShow(host.GetDocument(), path, error);
    // Comes before the message box, which holds this handler until the user answers it.
    host.RefreshDisplay();
    TellOutcome(written, path, error);
}

}  // namespace qvt::show
