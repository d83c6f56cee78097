#pragma once
// File > Export Production (Ctrl-E) and File > Export Show (Ctrl-Shift-E): the show archives of the open drill
// (drillfile/ShowExport.h), reached through the host their handlers are given. Export Production shows the
// export dialog (DialogExport.h) over the open drill; Export Show writes the whole production. Both first make
// sure the drill is saved, so that what the archive holds is what the user sees.

#include <wx/string.h>

class ToolHost;

namespace qvt::show {

class ShowArchiveCommands {
public:
    static void ExportProduction(ToolHost& host);
    static void ExportShow(ToolHost& host);

    // A drill with changes, or one that was never saved, is saved through Save As when the user agrees; false,
    // with "Exporting has been cancelled" told, when it was not saved.
    static bool SaveBeforeExport(ToolHost& host);
    // The archive's path from the save dialog in the last folder used (which becomes the chosen file's), with
    // ".Quorvant" appended unless it ends so exactly; empty when the dialog was cancelled.
    static wxString AskArchivePath();
    // "Export Complete", or why the archive could not be written.
    static void TellOutcome(bool written, const wxString& path, const wxString& error);
};

}  // namespace qvt::show
