#pragma once
// One stretch of musical counts inside a set, with everything that belongs to that stretch rather than to a
// performer: its length, halt flag, rehearsal mark, notes and measures, forms, text boxes and arrows of its
// printed page, print scale and origin, focus and performer groups.
//
// Archive form (class version 7, never tracked); "from" is the first version with the member:
//    1 counts (int, 0)            2 isHalt (bool, 0)          3-4 printUserScale x, y (doubles, 0)
//    5 printOrigin (0-4: two ints x, y; 5 on: VECTOR2)
//    6 notes (plain text, line feeds as char 15, 1)           7 rehearsalMark (bool, 1)
//    8 group count n (int, 2)     9 n times: the group (2: GroupData; 3 on: Group), member count, member names
//   10 form count k (int, 2)     11 k forms (type code and form, 2)
//   12 text boxes (collection, 2)
//   13 arrows (2-3: collection of Bezier pointers; 4 on: collection of Bezier objects)
//   14 performerFocus (2)        15 has override (bool, 6)   16 override (wxString, 6, only when present)
//   17 musicalMeasures (plain text, 7)
//
// JSON object: "subsetId", "counts", "rehearsalMark", "rehearsalMarkOverride" (when present), "musicalMeasures",
// "notes", "isHalt", "printUserScale", "printOrigin", "performerFocus", then "textCtrls", "printArrows", "forms"
// and "performerGroups" only when there is one of them.

#include "foundation/Vector.h"
#include "sets/DrillTextCtrlObj.h"
#include "sets/Groups.h"
#include "sets/PerformerFocus.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Bezier;
class Form;

class Subset {
public:
    Subset();
    ~Subset();
    Subset(const Subset&) = delete;
    Subset& operator=(const Subset&) = delete;

    // Makes this subset an independent copy: forms are cloned without their performers, groups copied under
    // their own names (their members hear the names), text boxes keep their ids.
    void CopyFrom(const Subset& other);
    // The same copy as the history keeps it: its groups are kept aside (Groups::CopyAsideFrom) and tell their
    // members nothing, now or when they go.
    void CopyAsideFrom(const Subset& other);
    // Takes back a copy kept aside as CopyFrom does, each group put back with its setting given in list order (a
    // group without one tells its members its name).
    void PutBackFrom(const Subset& aside, const std::vector<bool>& groupSettings);

    int GetCounts() const { return counts; }
    void SetCounts(int value) { counts = value; }
    bool IsHalt() const { return isHalt; }
    void SetHalt(bool value) { isHalt = value; }
    bool GetRehearsalMark() const { return rehearsalMark; }
    void SetRehearsalMark(bool value) { rehearsalMark = value; }
    // An absent override and an empty one are different states.
    const std::optional<wxString>& GetRehearsalMarkOverride() const { return rehearsalMarkOverride; }
    void SetRehearsalMarkOverride(const std::optional<wxString>& value) { rehearsalMarkOverride = value; }
    const wxString& GetMusicalMeasures() const { return musicalMeasures; }
    void SetMusicalMeasures(const wxString& value) { musicalMeasures = value; }
    const wxString& GetNotes() const { return notes; }
    void SetNotes(const wxString& value) { notes = value; }
    std::pair<double, double> GetPrintUserScale() const { return printUserScale; }
    void SetPrintUserScale(double x, double y) { printUserScale = {x, y}; }
    VECTOR2 GetPrintOrigin() const { return printOrigin; }
    void SetPrintOrigin(const VECTOR2& value) { printOrigin = value; }

    PerformerFocus& GetPerformerFocus() { return performerFocus; }
    const PerformerFocus& GetPerformerFocus() const { return performerFocus; }
    Groups& GetPerformerGroups() { return performerGroups; }
    const Groups& GetPerformerGroups() const { return performerGroups; }

    // Text boxes.
    TextCtrlList& GetTextCtrls() { return textCtrls; }
    const TextCtrlList& GetTextCtrls() const { return textCtrls; }
    DrillTextCtrlObj& AddTextCtrl(const DrillTextCtrlObj& box);
    // Removes the first box with the id; whether one was removed.
    bool DeleteTextCtrl(int id);
    // The first box with the id, or null.
    DrillTextCtrlObj* GetTextCtrl(int id);

    // Arrows of the printed page.
    std::vector<std::shared_ptr<Bezier>>& GetPrintArrows() { return printArrows; }
    const std::vector<std::shared_ptr<Bezier>>& GetPrintArrows() const { return printArrows; }
    void DeleteArrowList();

    // Forms.
    std::vector<std::shared_ptr<Form>>& GetForms() { return forms; }
    const std::vector<std::shared_ptr<Form>>& GetForms() const { return forms; }
    void DeleteForms();
    std::shared_ptr<Form> GetForm(const std::string& name) const;
    // Adds every form whose expand handle overlaps the rectangle to the pod (a FormPod).
    template <class Rect, class Pod>
    void SelectFormsInRect(Rect& rect, Pod& pod)
    {
        for (const std::shared_ptr<Form>& form : forms)
            if (form && OverlapsRect(*form, rect))
                pod.AddForm(form);
    }
    // "Form <n> Set <setNumber> Subset <subsetIndex>", keeping each form's own number n.
    void RenameForms(int setNumber, int subsetIndex);

    // Links the performers of these names (looked up in the performer list) into the named group.
    void ReinstateGroups(const std::vector<std::string>& names, const std::string& groupName);

    void EmitJsonRapid(rapidjson::Value& object, int index, rapidjson::Document::AllocatorType& allocator) const;
    // Reads everything but the counts (the set's import gives those); the answer is that of the groups' import.
    bool ImportJsonRapid(const rapidjson::Value& object);

    // The legacy groups of a subset of a version-0 set (files whose set-list version is below 0.9).
    template <class Archive>
    void LoadLegacyGroups(Archive& ar);

    // Fresh ids from the text-box counter for every box, as after any load.
    void RenumberTextCtrls();

private:
    // All that CopyFrom copies but the groups.
    void CopyContentFrom(const Subset& other);

    template <class F, class Rect>
    static bool OverlapsRect(F& form, Rect& rect)
    {
        return form.GetWidgetExpand().Intersects(rect);
    }

    template <class Archive>
    void SaveForms(Archive& ar) const;
    template <class Archive>
    void LoadForms(Archive& ar, unsigned int version);
    template <class Archive>
    void SaveTextCtrls(Archive& ar) const;
    template <class Archive>
    void LoadTextCtrls(Archive& ar);
    template <class Archive>
    void LoadGroupEntries(Archive& ar, bool legacyRecords, bool logEach);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    bool isHalt = false;
    bool rehearsalMark = false;
    std::optional<wxString> rehearsalMarkOverride;
    wxString musicalMeasures;
    wxString notes;
    TextCtrlList textCtrls;
    std::vector<std::shared_ptr<Form>> forms;
    std::vector<std::shared_ptr<Bezier>> printArrows;
    PerformerFocus performerFocus;
    int counts = 8;
    std::pair<double, double> printUserScale{0.1, 0.1};
    VECTOR2 printOrigin;
    Groups performerGroups{true};
};

BOOST_CLASS_VERSION(Subset, 7)
BOOST_CLASS_TRACKING(Subset, boost::serialization::track_never)
