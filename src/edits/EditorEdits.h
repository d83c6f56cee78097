#pragma once
// The steps of the uniform, drum-set and flag editors, staged on a commit onto the editor's own history before the
// change they record: a part's colour, a part's image, the accessories of a region, a drum set's pictures, a flag's
// look. The editor (figures/UniformEditorLink.h) and what the steps name must live as long as that history.

#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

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
// The accessories the region wears now (none: empty), before it wears the new ones.
void StageUniformAccessory(EditCommit& commit, UniformEditorLink& editor, const wxString& region,
                           const std::vector<UniformPart*>& worn, const std::vector<UniformPart*>& newWorn);
// The drum set's four pictures now.
void StageDrumSetChange(EditCommit& commit, DrumSet* drumSet);
// The flag's look now.
void StageFlagChange(EditCommit& commit, Flag* flag);

}  // namespace qvt::edits
