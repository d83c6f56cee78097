#pragma once
// Writing show archives (drillfile/ShowArchive.h) from the open drill, in two ways:
// - the chosen items of the open drill (the export dialog's list, ListExportItems): the canvas, props, flags,
//   drum sets, music and uniforms ticked, then, when the drill is ticked, the drill and its production cut down to
//   the drill's own segment;
// - the whole show (ExportShow): every drill of the production whose file exists, each opened from its file in
//   turn with everything it uses (every loaded flag and drum set, the uniforms its performers wear), then the
//   production; the drill that was open is opened again at the end.
// The archive is saved atomically: a failed export leaves no partial archive and any file at the path untouched.
// What the drill, the production and the field name is pointed at the archive's entries only while they are
// written: the open drill keeps its own references.

#include <wx/string.h>

#include <vector>

class DrillDocument;

namespace qvt::drillfile {

// The kinds of lines of the export dialog, by their codes.
enum class ExportItemType { Canvas = 0, Prop = 1, Flag = 2, DrumSet = 3, Music = 4, JamesUniform = 5, SallyUniform = 6,
                            Drill = 7 };

struct ExportItem {
    ExportItemType type = ExportItemType::Drill;
    wxString value;        // what the line exports: a path, a performer's number, a name, a title
    wxString label;        // the line shown
    wxString description;  // shown when the line is selected
    int segmentIndex = 0;  // the current segment's index for the drill, 0 otherwise
};

// The lines for the open drill, in the order of the dialog: the drill; the canvas (when its background image
// exists); each prop performer of the "Props" group; each flag and drum set in use that loads (name order); the
// music (when its file exists); the loaded uniforms of "James", then of "Sally".
std::vector<ExportItem> ListExportItems(const DrillDocument& document);
// The description every line of that kind shows.
wxString ExportDescription(ExportItemType type);

// The chosen name with ".Quorvant" appended, unless its extension is exactly "Quorvant".
wxString ShowArchivePath(const wxString& chosen);

// Writes the chosen items (in list order) to the archive at path; false, with the reason for the user in error,
// when the archive could not be written (the file at path is then as it was).
bool ExportChosenItems(DrillDocument& document, const wxString& path, const std::vector<ExportItem>& chosen,
                       wxString& error);
// Writes the whole production; the drill that was open is opened again from its file whatever happens.
bool ExportShow(DrillDocument& document, const wxString& path, wxString& error);

}  // namespace qvt::drillfile
