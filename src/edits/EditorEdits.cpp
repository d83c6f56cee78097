/*
 * Each function wraps one kind of editor change in its undo action and hands that to the commit;
 * nothing here alters the part, drum set or flag. The caller stages first, makes the change, then
 * pushes.
 */
#include "edits/EditorEdits.h"

#include "edits/EditCommit.h"
#include "figures/UniformPart.h"
#include "undo/UADrumSetChange.h"
#include "undo/UAFlagChange.h"
#include "undo/UAUniformAccessory.h"
#include "undo/UAUniformColour.h"
#include "undo/UAUniformTextureLoad.h"

namespace qvt::edits {

void StageUniformColour(EditCommit& commit, UniformEditorLink& editor, UniformPart& part, const wxColour& colour,
                        bool colourOff)
{
    // The old colour and flag are read from the part here, so staging after the change would
    // record the new values twice.
    commit.Stage(std::make_unique<UAUniformColour>(&editor, &part, part.colour, part.colourOff, colour, colourOff));
}

void StageUniformImage(EditCommit& commit, UniformEditorLink& editor, UniformPart& part, const wxString& folder,
                       const wxString& file, const wxString& newFolder, const wxString& newFile, bool shape)
{
    // The action takes old and new in pairs, folder before file, unlike the parameters above; all
    // four are wxString, so a swap would still compile.
    commit.Stage(std::make_unique<UAUniformTextureLoad>(&editor, &part, folder, newFolder, file, newFile, shape));
}

void StageUniformAccessory(EditCommit& commit, UniformEditorLink& editor, const wxString& region,
                           const std::vector<UniformPart*>& worn, const std::vector<UniformPart*>& newWorn)
{
    commit.Stage(std::make_unique<UAUniformAccessory>(&editor, region, worn, newWorn));
}

void StageDrumSetChange(EditCommit& commit, DrumSet* drumSet)
{
    commit.Stage(std::make_unique<UADrumSetChange>(drumSet));
}

void StageFlagChange(EditCommit& commit, Flag* flag)
{
    commit.Stage(std::make_unique<UAFlagChange>(flag));
}

}  // namespace qvt::edits
