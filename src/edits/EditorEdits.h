#pragma once
// The steps of the uniform, drum-set and flag editors, staged on a commit onto the editor's own history before the
// change they record: a part's colour, a part's image, the accessory of a region, a drum set's pictures, a flag's
// look. The editor (figures/UniformEditorLink.h) and what the steps name must live as long as that history.

#include <wx/colour.h>
#include <wx/string.h>

class DrumSet;
class Flag;
class UniformEditorLink;
class UniformPart;

namespace qvt::edits {

class EditCommit;

// The part's colour and colour-off flag now; undo puts them back and shows the part.
void StageUniformColour(EditCommit& commit, UniformEditorLink& editor, UniformPart& part, const wxColour& colour,
                        bool colourOff);
// The image the part shows now (folder with its separator, file), before the one in newFolder/newFile is loaded;
// undo loads the first again, redo the second. Discard the commit when the new image did not load.
void StageUniformImage(EditCommit& commit, UniformEditorLink& editor, UniformPart& part, const wxString& folder,
                       const wxString& file, const wxString& newFolder, const wxString& newFile, bool shape);
// The accessory of the region now ("None" and null for none), before the new one (or none) is hung.
void StageUniformAccessory(EditCommit& commit, UniformEditorLink& editor, const wxString& region,
                           const wxString& name, UniformPart* part, const wxString& newName, UniformPart* newPart);
// The drum set's four pictures now.
void StageDrumSetChange(EditCommit& commit, DrumSet* drumSet);
// The flag's look now.
void StageFlagChange(EditCommit& commit, Flag* flag);

}  // namespace qvt::edits
