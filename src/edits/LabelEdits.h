#pragma once
// What an edit of the performers' labels stages before it changes them: where one performer's label sits at one
// set and subset (its direction and length), and the label side and alternation of a form of a subset. The
// label font is the performer list's own edit (PerformerListSingleton::ChooseLabelFont).

class Form;
class Performer;

namespace qvt::edits {

class EditCommit;

void StagePerformerLabel(EditCommit& commit, const Performer& performer, int set, int subset);
void StageFormLabelFlags(EditCommit& commit, const Form& form, int set, int subset);

}  // namespace qvt::edits
