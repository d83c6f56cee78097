#pragma once
// What an edit of the performers' labels stages before it changes them: where one performer's label sits at one
// set and subset (its direction and length), and the label side and alternation of a form of a subset; and the
// label font of every performer, one step of its own.

class Form;
class Performer;
class wxFont;

namespace qvt::edits {

class EditCommit;

void StagePerformerLabel(EditCommit& commit, const Performer& performer, int set, int subset);
void StageFormLabelFlags(EditCommit& commit, const Form& form, int set, int subset);
// The performers' label font becomes the font; false, and nothing recorded, when it is that font already.
bool SetLabelFont(const wxFont& font);

}  // namespace qvt::edits
