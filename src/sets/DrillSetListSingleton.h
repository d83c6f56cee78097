#pragma once
// The set list ("DLS"): the single owner of the drill's time structure and of its current moment.
//
// The drill is an ordered list of sets numbered from 1, each a DrillSet made of one or more Subsets. The current
// moment is a set and a count within that set. Every change of the moment passes through SetCurrentSetAndCount,
// which clamps it, makes the matching subset current, moves the performers there and pushes the moment to the
// timeline, the labels of the information panel, the open tool's panel and the drill page. Those are direct
// calls through non-owning links that the owners of the windows hand in; a link that is not set is skipped.
//
// Conventions of the operations: sets from 1, subsets and counts from 0. Where an operation says so, set -1
// means the current set together with its current subset, and subset -1 alone means the current subset of the
// current set (not of the named set). The last set is the drill's final picture: its only count is 0.
//
// The code is spread over four files: DrillSetListSingleton.cpp (the list, the moment, counting, labels),
// DrillSetListSingletonEdit.cpp (changes of the set structure), DrillSetListSingletonFiles.cpp (the archive
// and JSON forms, rehearsal marks) and DrillSetListSingletonForms.cpp (the form selection, the form clipboard
// and forms files).

#include "foundation/Vector.h"
#include "sets/SetSubsetCount.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>
#include <wx/datetime.h>

#include <memory>
#include <string>
#include <vector>

namespace qvt {
class TextIArchive;
}
class DrillSet;
class Subset;
class Form;
class FormPod;
class GroupableObject;
class ObjectGroup;
class WidgetExpand;
class WidgetRotate;

class DrillSetListSingleton {
public:
    // What the set list, and through it the rest of the lower model (groups, forms, performers, the music),
    // asks of the performer list. The performer list hands itself in with SetPerformerLink; without a link the
    // drill has no performers: nothing plays, nothing moves, nothing is selected, every subset is a halt.
    class PerformerLink {
    public:
        virtual ~PerformerLink() = default;
        virtual bool IsPlaying() const = 0;
        // The performer of that number; null when there is none.
        virtual std::shared_ptr<GroupableObject> FindPerformer(const std::string& name) const = 0;
        // The selection holds the member of that name.
        virtual bool IsSelected(const std::string& name) const = 0;
        // The height at which a performer stands on the props under the point (0 on the field).
        virtual float GetPropHeightAt(const VECTOR3& point) const = 0;
        // Every performer evaluates its position and count-event state at that moment.
        virtual void SetCurrentSetAndCount(int set, int count) = 0;
        virtual void UpdatePositions() = 0;
        // Both of the above at the moment the set list has just made current; a list may do both for each
        // performer in turn.
        virtual void MoveToMoment(int set, int count)
        {
            SetCurrentSetAndCount(set, count);
            UpdatePositions();
        }
        virtual void UpdateSelectionWidgets(bool extents, bool handles) = 0;
        // Every performer inserts data for a new set at the set list's current set number.
        virtual void AddSet(int counts, int set) = 0;
        virtual void SetCountsForSet(int set, int counts) = 0;
        virtual void ConvertSetToSubset(int set, int previousSetLastSubset) = 0;
        virtual void ConvertSubsetToSet(int set, int subset, int firstCountOfSubset) = 0;
        // True when no performer moves in that subset.
        virtual bool IsHaltForAll(int set, int subset) = 0;
        // Deletes the figure instance of the performer of that number (a performer whose figure changes).
        virtual void DeleteCallyModel(const std::string& /*name*/) {}
    };

    // What the set list asks of the timeline panel; the panel implements it and hands itself in with
    // SetTimelinePanel. Times are in milliseconds.
    class TimelineLink {
    public:
        virtual ~TimelineLink() = default;
        virtual void SetPlayhead(int set, int count) = 0;
        virtual wxTimeSpan GetPlayheadTimeSpan() const = 0;
        virtual void KeepPlayheadInView() = 0;
        virtual void CalculateSetAndCount() = 0;
        virtual void UpdatePlaybackRange() = 0;
        virtual void RecalculateAllTempos() = 0;
        virtual void CalculateTempoForSet(int set) = 0;
        virtual bool IsUsingMusicTimes() const = 0;
        virtual long GetTimeForSetAndCount(int set, int count) const = 0;
        virtual void DeleteSetTime(int set) = 0;
        // The timeline counts a set's counts from 1 here.
        virtual void InsertSetTimeAtCount(int set, int count) = 0;
        virtual bool SetSetTime(int set, long milliseconds) = 0;
        // Whether the timeline shows the primary (0) or secondary (1) focus.
        virtual bool IsFocusShown(int /*which*/) const { return true; }
    };

    // What the set list and the timeline ask of the open drill's production: the current segment's first set
    // number, first rehearsal letter and music file. The drill document hands itself in with SetSegmentLink;
    // without a link the number and the path go nowhere, the letter is 'A' and there is no music path.
    class SegmentLink {
    public:
        virtual ~SegmentLink() = default;
        virtual void SetSegmentStartingSet(int set) = 0;
        virtual char GetSegmentStartingRehearsalMark() const = 0;
        virtual wxString GetSegmentMusicPath() const = 0;
        virtual void SetSegmentMusicPath(const wxString& path) = 0;
    };

    // ---- Access and wiring --------------------------------------------------------------------------------
    // Creates the list on the first call; never null.
    static DrillSetListSingleton* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    // At the close of the program: deletes every set and the list itself. A later GetInstance builds a fresh,
    // empty list.
    static void Shutdown();
    // Deletes the list when there is one (nothing after Shutdown). Tests use it for a fresh list.
    static void DestroyInstance();
    // Puts the given list (null: none) in the place of the instance and hands back the one it held, untouched
    // until it is put back; with its performer list (PerformerListSingleton::ExchangeInstance).
    static DrillSetListSingleton* ExchangeInstance(DrillSetListSingleton* list);

    DrillSetListSingleton(const DrillSetListSingleton&) = delete;
    DrillSetListSingleton& operator=(const DrillSetListSingleton&) = delete;

    void SetTimelinePanel(TimelineLink* panel) { m_timeline = panel; }
    TimelineLink* GetTimelinePanel() const { return m_timeline; }
    void SetPerformerLink(PerformerLink* performers) { m_performers = performers; }
    PerformerLink* GetPerformerLink() const { return m_performers; }
    void SetSegmentLink(SegmentLink* segment) { m_segment = segment; }
    SegmentLink* GetSegmentLink() const { return m_segment; }

    // What a drill file holds of the list: the sets, the format version and the first set's number. A drill
    // being opened keeps the open drill's here, so that a cancel can hand the same sets back.
    struct DrillContent {
        std::vector<std::unique_ptr<DrillSet>> sets;
        float version = kCurrentVersion;
        int firstSetNumber = 1;
    };
    // Exchanges the list's drill content with held; the form selection must be empty.
    void SwapDrillContent(DrillContent& held);

    // ---- Sets and subsets ---------------------------------------------------------------------------------
    int GetNumberOfSets() const { return static_cast<int>(m_sets.size()); }
    // 0 or less: the current set; above the last: the last set. Never null: on an empty list a set of 8 counts
    // is added first.
    DrillSet* GetDrillSetAt(int set);
    // The subset by DrillSet::GetSubset (-1: that set's current subset; a missing index gives subset 0).
    Subset* GetSubset(int set, int subset);
    wxString GetMusicalMeasures(int set, int subset);
    bool IsValidSubset(int set, int subset) const;
    static bool IsSameSubset(int set1, int subset1, int set2, int subset2)
    {
        return set1 == set2 && subset1 == subset2;
    }
    int GetFirstSetNumber() const { return m_firstSetNumber; }
    // Also the current production segment's starting set.
    void SetFirstSetNumber(int number);
    // Total counts of the set (-1 the current set); -1 for 0, below -1 or above the last set.
    int GetCountsForSet(int set);
    // Deletes every set; the current set number stays.
    void ClearSetList();

    // ---- The current moment -------------------------------------------------------------------------------
    // The current set (1 when it is out of range, logged); the current subset index when asked.
    int GetCurrentSet(int* subset = nullptr) const;
    int GetCurrentCount() const { return m_currentCount; }
    int GetNextSet() const { return m_nextSet; }
    int GetNextCount() const { return m_nextCount; }
    int GetCurrentCountInSubset();
    void SetCurrentSetAndCount(int set, int count);
    void SetCurrentSetSubsetAndCount(int set, int subset, int countInSubset);
    void SetCurrentCountInSubset(int countInSubset);
    void NextCount();
    void PreviousCount();
    // Count 0 of the next (previous) subset: of this set, else of the set beside it; the same one at the end
    // (the start). The timeline keeps the playhead in view.
    void StepSubset(bool forward);

    // Subset stepping from (set, subset) with the -1 rules.
    void GetNextSubset(int set, int subset, int& outSet, int& outSubset);
    void GetPreviousSubset(int set, int subset, int& outSet, int& outSubset);
    void GetNextNonHaltSubset(int set, int subset, int& outSet, int& outSubset);
    void GetPreviousNonHaltSubset(int set, int subset, int& outSet, int& outSubset);
    // The non-halt walk when the "skip halts" setting is on, else GetNextSubset.
    void GetNextSubsetBySetting(int set, int subset, int& outSet, int& outSubset);

    void UpdateTimeline();
    // The information panel's set, count, time and tempo of the current moment, as the set list now holds them.
    void UpdateMomentLabels();

    // ---- Labels of the information panel (through qvt::GetProgramServices) -------------------------------
    void SetSetCountLabel(const wxString& text);
    void SetTempoLabel(const wxString& text);
    void SetPositionLabels(const wxString& horizontal, const wxString& vertical);
    void SetRotationLabel(const wxString& text);
    // Turns a selection's rotate handle to the angle it is placed at anew; a handle this turns (back by an undo,
    // on by a redo, to a new selection's) shows its angle, where the label still showed its last turn.
    void TurnRotateHandle(WidgetRotate& handle, double angle);
    void SetLargestStepLabel(const wxString& text);
    void SetSelectedCountLabel(const wxString& text);

    // set + first set number - 1.
    int GetDisplaySetNumber(int set) const { return set + m_firstSetNumber - 1; }
    // "" for subset 0, else [" Subset "] + "Halt" or the letter of the subset among the set's non-halt ones.
    wxString GetSubsetLabel(int set, int subset, bool withWord);
    // The displayed set number followed by the subset label: 12, 12A, 12Halt, 12B.
    wxString GetSetSubsetLabel(int set, int subset);

    // ---- Form selection, clipboard and forms files (DrillSetListSingletonForms.cpp) ------------------------
    // The selected forms of the current subset ("FORM_SELECTION", should-pop off; the forms stay owned by their
    // subset) and the form clipboard ("FORM COPY", full-delete on; clones owned by it).
    FormPod& GetFormSelectionPod() { return *m_formSelection; }
    FormPod& GetFormClipboardPod() { return *m_formClipboard; }
    ObjectGroup& GetFormSelection();
    ObjectGroup& GetFormClipboard();
    // The names of the form handle the last press grabbed in form mode, and of the form under the pointer.
    std::vector<unsigned int>& GetClickPickList() { return m_clickPickList; }
    std::vector<unsigned int>& GetHoverPickList() { return m_hoverPickList; }
    // The pivot and arm that turn the selected forms together.
    WidgetRotate& GetFormRotateWidget() { return *m_rotateWidget; }

    // Deselects and forgets every selected form and empties both pick lists.
    void ClearFormSelection();
    // Places the rotate handle for the selected forms: the one form's own handle, else the grid-snapped centre of
    // the selection's extents (angle 0 when asked); a handle turned by that shows its angle (TurnRotateHandle).
    void UpdateFormRotateWidget(bool resetAngle);
    // Tells the form under the pointer (hover pick list 201, index) that the pointer left it.
    void ClearFormHighlight();

    // False, with nothing changed, for an empty pointer or a form already selected.
    bool AddFormToSelection(const std::shared_ptr<Form>& form);
    // Deselects every form of the current subset except the one of that name ("" keeps none).
    void DeselectAllForms(const std::string& keepName);
    void SelectAllFormsOfSubset(int set, int subset);
    // The forms of the current subset whose scale handle overlaps the rectangle.
    void SelectFormsInRect(WidgetExpand& rect);
    void ReselectForms();
    // The selected forms, to be selected again (SelectFormsAgain) after a step that sets the moment anew and so
    // clears the selection (an undo or a redo).
    std::vector<std::shared_ptr<Form>> GetSelectedForms() const;
    // Selects those of the forms that still stand in the current subset; one form alone goes, in form mode, to
    // the tool of its type as a click on it would.
    void SelectFormsAgain(const std::vector<std::shared_ptr<Form>>& forms);

    // Picking under the field view's name 203: the rotate handle (902, then 903 or 904) and the forms (201, then
    // the form's index in the current subset, then the form's own names). Needs a current GL context.
    void DrawForSelection(int mode);
    // The form at index of the current subset; null when there is none.
    std::shared_ptr<Form> GetCurrentSubsetForm(int index);
    // A press on the form in form mode: it becomes the selected form (Ctrl alone adds it to the selected forms)
    // and the press goes on to its handle (GrabFormHandle). True when the drag that follows moves the handle: not
    // for a form that the press selects anew (but by Ctrl alone), and not outside form mode.
    bool PressForm(const std::shared_ptr<Form>& form, int modifiers);
    // The drag that follows moves that handle of the form (its part first: Form::MouseDrag's names after the
    // form's index), when it grabs; the form is selected, and activated when it is the only one selected.
    void GrabFormHandle(const std::shared_ptr<Form>& form, const std::vector<int>& handle, bool grabs = true);
    // The drag that follows moves the rotate handle of the selected forms (903 the pivot, 904 the arm).
    void GrabFormsWidget(int handle);
    // The drag ended: nothing is grabbed.
    void ReleaseForms();
    // The pointer is over that handle of the form at index (its part first).
    void HoverForm(int index, const std::vector<int>& handle);
    // A mouse move with the button held: the field point under the pointer.
    void MouseDragForms(double x, double y);

    void MoveSelectedForms(const VECTOR3& offset);
    // Axis 0 flips horizontally, 1 vertically, about the centre of the selection.
    void MirrorSelectedForms(int axis);
    void DeleteSelectedForms();
    void DeleteAllForms(int set, int subset);
    void RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName);

    // Names the form "Form <n> Set <s> Subset <ss>" (n one above the highest form number of the current
    // subset, 0 in an empty one) and appends it to the current subset of the current set, deselecting the
    // others first; selects it when asked.
    void AddForm(const std::shared_ptr<Form>& form, bool select);
    // The name AddForm gives the next form of the subset.
    static std::string NextFormName(const Subset& subset, int set, int subsetIndex);
    // Replaces the named arc of the current subset by a selected line between its inner control points that
    // carries the same performers; the line, or an empty pointer when no form has the name.
    std::shared_ptr<Form> ConvertForm(const std::string& name);

    bool HasCopiedForms() const;
    // The clipboard becomes deselected copies of the selected forms without performers (kept when nothing is
    // selected).
    void CopySelectedFormsEmpty();
    // The clipboard becomes copies of the pod's forms, performers included.
    void CopyForms(const FormPod& pod);
    void CopyAllForms(int set, int subset);
    // Adds copies of the clipboard's forms to the current subset under new names, selected.
    void PasteForms();

    // "Save Forms": the selected forms, deselected and without performers, to a forms file that the user chooses,
    // ".frm" added to a name typed without it; a file that could not be written is told in a message box.
    // SaveSelectedFormsTo writes the path directly; false when nothing was written.
    void SaveSelectedForms();
    bool SaveSelectedFormsTo(const wxString& path);
    // "Load Forms": the file's forms become the selection and the clipboard, and are pasted into the current
    // subset. OpenFormsFrom reads the path directly; false, with the drill unchanged, when it cannot be read.
    void OpenForms();
    bool OpenFormsFrom(const wxString& path);

    // The main frame's redraw of the views.
    static void RefreshDisplay();
    // Opens the default tool when no tool is open.
    void OpenDefaultToolIfNone();

    // ---- Counting -----------------------------------------------------------------------------------------
    SetSubsetCount GetCurrentSetSubsetCount() const;
    Subset* GetSubsetAt(const SetSubsetCount& value) { return GetSubset(value.GetSet(), value.GetSubset()); }
    void StepToNextSubset(SetSubsetCount& value);
    void StepToPreviousSubset(SetSubsetCount& value);

    int GetCountsForSubset(int set, int subset);
    // Counts of the earlier subsets of the set plus the count; 1 when (set, subset) is not valid.
    int GetCountInSet(int set, int subset, int countInSubset);
    // The count within its subset (and that subset's index); -1 when the count is past the set's end.
    int GetCountInSubset(int set, int countInSet, int* subset = nullptr);
    int GetCountsBeforeSet(int set);
    int GetCountsBetween(int setA, int subsetA, int setB, int subsetB);
    int GetCountsToNextSubset(int set, int subset);
    int GetCountsFromPreviousSubset(int set, int subset);
    int GetTotalSubsets() const;
    // Moving subsets of the drill: per set, subset 0 plus every non-halt subset after it.
    int GetNumberOfSubsets() const;
    int GetAbsoluteSubsetIndex(int set, int subset) const;
    int GetCurrentAbsoluteSubsetIndex() const;
    int GetAbsoluteSubsetNumber(int set, int subset) const;
    // Inverses of the two above; the outputs are written only when the index or number lies inside the drill
    // (the answer says whether).
    bool GetSetAndSubsetFromIndex(int index, int& set, int& subset) const;
    bool GetSetAndSubsetFromNumber(int number, int& set, int& subset) const;
    // Subsets from a to b, both included; a is moved along.
    int CountSubsetsBetween(SetSubsetCount& a, const SetSubsetCount& b);
    int CountNonHaltSubsetsBetween(SetSubsetCount& a, const SetSubsetCount& b);
    bool IsSubsetStart(int set = -1, int count = -1);
    double GetTempo(int set = -1);
    // Stores the tempo clamped to 40..300 when the set exists; refreshes the timeline in every case.
    void SetTempo(double tempo, int set = -1);
    static float ClampTempo(double tempo);

    // ---- Editing the set structure (DrillSetListSingletonEdit.cpp) ---------------------------------------
    void AddNewSet(int counts, int set, bool adjustPerformers, bool append);
    // The add-set command's model part: a set of 8 counts inserted at the current set's number, with the
    // performers' data added.
    void AddDefaultSet() { AddNewSet(8, -1, true, false); }
    void PrependSet();
    // Drill > Add at the start of a set: a new set right after that set, of its counts and tempo, with one empty
    // subset on that set's print page. Every performer holds there the picture the set leads to, so the set
    // itself (its subsets, paths, counts and tempo) and the sets after it stay as they were; they only move up
    // by one.
    void AddSetAfter(int set);
    void DeleteSet(int set);
    void ConvertSetToSubset(int set, bool halt);
    void ConvertSubsetToSet(int set, int subset);
    void RemoveSubset(int set, int subset);
    void MoveSubsetStart(int count, int set, int subset);
    bool SwapFirstSubsets(int setA, int setB);
    int MoveSubsetsToNextSet(int set, int fromSubset);
    void SetCountsForSet(int set, int counts);
    int SplitSubsetAt(int set, int countInSet);
    void UpdateHaltFlags();
    void AdjustDrillFormNamesFrom(int set);

    // ---- Files and rehearsal marks (DrillSetListSingletonFiles.cpp) ---------------------------------------
    // The list's format version, written by the drill file ahead of the list object; 0.9 for a new list.
    float GetVersion() const { return m_version; }
    void SetVersion(float version) { m_version = version; }
    // "setData": one object per set.
    void EmitJsonRapid(rapidjson::Value& target, rapidjson::Document::AllocatorType& allocator);
    // First pass over "setData": the sets with their counts, tempos and set times.
    void ImportSetsJsonRapid(const rapidjson::Value& setData, int documentVersion);
    // Second pass, after the performers: the subsets' contents.
    void ImportSubsetsJsonRapid(const rapidjson::Value& setData);
    // The per-set form lists of files older than list version 0.9.
    void LoadLegacyForms(qvt::TextIArchive& ar);
    wxString GetRehearsalMarkLabel(int set, int subset);
    bool HasRehearsalMark(int set, int subset);

    static constexpr float kCurrentVersion = 0.9f;
    static constexpr float kMinTempo = 40.0f;
    static constexpr float kMaxTempo = 300.0f;

private:
    DrillSetListSingleton();
    ~DrillSetListSingleton();

    char GetSegmentStartingRehearsalMark() const;
    // The set without the empty-list repair of GetDrillSetAt; null when there is none.
    DrillSet* FindSet(int set) const;
    bool IsPlaying() const;
    // Applies the -1 rules to a (set, subset) pair.
    void Resolve(int& set, int& subset) const;
    bool IsHaltAt(int set, int subset);
    int CurrentSubsetOf(int set) const;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static DrillSetListSingleton* s_instance;

    float m_version = kCurrentVersion;
    std::vector<std::unique_ptr<DrillSet>> m_sets;
    int m_firstSetNumber = 1;
    int m_currentSet = 1;
    int m_currentCount = 0;
    int m_nextCount = 0;
    int m_nextSet = 1;
    std::unique_ptr<FormPod> m_formSelection;
    std::unique_ptr<FormPod> m_formClipboard;
    std::vector<unsigned int> m_clickPickList;
    std::vector<unsigned int> m_hoverPickList;
    TimelineLink* m_timeline = nullptr;
    PerformerLink* m_performers = nullptr;
    SegmentLink* m_segment = nullptr;
    std::unique_ptr<WidgetRotate> m_rotateWidget;
};

BOOST_CLASS_VERSION(DrillSetListSingleton, 1)
BOOST_CLASS_TRACKING(DrillSetListSingleton, boost::serialization::track_never)

// The set list, for the sources that work with it throughout; created on first use.
inline DrillSetListSingleton& Sets()
{
    return *DrillSetListSingleton::GetInstance();
}
