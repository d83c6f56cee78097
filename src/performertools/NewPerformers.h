#pragma once
// Adding performers to the drill, without a window: a batch of one performer type, or every performer of an
// ensemble file. Each batch becomes a section, one row of the bull pen behind the field; then the view centres on
// the row's last performer, set 1 count 0 becomes current and the editing mode is performer selection. The new
// performers stand in every set. No step of the history records an addition: the drill is marked changed.
//
// The performer types are the equipment records of the field state ("bitmaps/Equipment/Equipment.cfg"): a record's
// name is the instrument of the performers made from it, its id chooses the figure ("Sally" carries guard
// equipment, from 2000, "James" the instruments) and the section letter of their tags, and its two roots place it
// in the type tree of the panel.

#include <wx/string.h>

#include <memory>
#include <vector>

class Performer;
class PerformerMetadataList;
struct EquipmentRecord;

namespace qvt::performertools {

// The performer types as the panel's tree shows them: categories (root1) holding groups (root2) holding types.
// Categories and groups appear in the order of their first record; a group is known by its category and its name
// together (the same name under two categories makes two groups); a name that repeats within a group keeps only
// its first record.
struct PerformerTypeTree {
    struct Group {
        wxString name;
        std::vector<const EquipmentRecord*> types;
    };
    struct Category {
        wxString name;
        std::vector<Group> groups;
    };
    std::vector<Category> categories;

    static PerformerTypeTree Build(const std::vector<const EquipmentRecord*>& records);
};

class NewPerformers {
public:
    static constexpr int kMaxAmount = 100;

    // "Sally" for guard equipment (2000 and above), "James" for everything else.
    static wxString FigureFor(int equipmentId);
    // How a performer type is shown: its name translated, or, where the catalogue has no text for it, its name in
    // words ("tenorDrums" as "Tenor Drums", "bass18" as "Bass 18").
    static wxString DisplayName(const wxString& name);

    // Adds amount (1 to 100) performers of the type, in one section. Their tags are the type's section letter
    // followed by numbers that continue after the count of performers already playing the instrument; they become
    // the whole selection, in order of creation. Answers the performers added.
    static std::vector<std::shared_ptr<Performer>> AddOfType(const EquipmentRecord& type, int amount);
    // One section per instrument of the ensemble: the musicians' instruments in order of their text, then the
    // guard's. Every performer takes the name, tag, instrument, chair and marker of its record and the figure of
    // its section's first record; the selection stays as it was. Answers the number of performers added.
    static int AddEnsemble(const PerformerMetadataList& ensemble);
};

}  // namespace qvt::performertools
