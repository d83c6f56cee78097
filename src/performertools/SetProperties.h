#pragma once
// The set-properties tool without its window: what its panel shows of the current set and subset, and the edits
// its controls make. Every edit acts on the current set and subset at the moment it runs and answers whether it
// changed the drill. Counts, tempo and the set type are steps of the drill's history; the halt, the rehearsal
// mark, its override and starting letter, the measures, the focus and the notes are recorded by no step and mark
// the drill changed. None of them redraws a window: the panel asks for that.

#include <wx/string.h>

#include <vector>

namespace qvt::performertools {

// What the panel shows; a control whose field says it is disabled keeps the value it had.
struct SetPropertiesState {
    int sets = 1;
    int set = 1;     // the current set, from 1
    int subset = 0;  // the current subset, from 0
    wxString setLabel;  // 12, 12A, 12Halt
    bool previousEnabled = true;
    bool nextEnabled = true;
    bool countsEnabled = false;
    int counts = 1;  // the set's total
    bool tempoEnabled = false;
    int tempo = 120;  // without its fraction
    bool letterEnabled = false;  // the drill has a production segment to keep the letter
    int letterIndex = 0;         // 0 for 'A'
    bool rehearsalMark = false;
    wxString rehearsalCaption;  // "Rehearsal Mark: " and the mark in brackets, or "None"
    wxString overrideText;      // empty while the mark is off
    wxString measures;
    bool haltEnabled = false;
    bool halt = false;
    bool typeEnabled = true;
    bool isSet = true;  // the first subset of its set
    wxString notes;
    std::vector<wxString> focusNames;
    wxString focus1;
    wxString focus2;
};

class SetProperties {
public:
    static constexpr int kMinCounts = 1;
    static constexpr int kMaxCounts = 400;
    static constexpr int kMinTempo = 40;
    static constexpr int kMaxTempo = 500;

    static SetPropertiesState Read();
    // "None", the instrument groups in their order, then the performer list's groups and the current subset's
    // groups; never the clipboard's group "COPY".
    static std::vector<wxString> FocusNames();

    static bool SetCounts(int counts);
    static bool SetTempo(int tempo);
    // The current subset becomes the start of a set / the current set becomes subsets of the set before it (the
    // latter refused, with a message, when the set before would hold more counts than a set can).
    static bool MakeSet();
    static bool MakeSubset();
    // Refused on the first subset of a set.
    static bool SetHalt(bool halt);
    static bool SetRehearsalMark(bool mark);
    // An empty text removes the override; any other is kept as typed.
    static bool SetRehearsalOverride(const wxString& text);
    // The first letter of the production segment's rehearsal marks, 'A' to 'Z'; refused without a segment.
    static bool SetStartingLetter(wxUniChar letter);
    static bool SetMeasures(const wxString& text);
    // which: ID_FOCUS_PRIMARY or ID_FOCUS_SECONDARY (sets/PerformerFocus.h).
    static bool SetFocus(int which, const wxString& name);
    static bool SetNotes(const wxString& text);
    // Count 0 of the next (previous) subset: of this set, else of the set beside it.
    static void StepSubset(bool forward);
};

}  // namespace qvt::performertools
