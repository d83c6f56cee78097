#pragma once
// One set of the drill: a stretch of musical counts with its own tempo, divided into subsets. The set owns its
// subsets and remembers which one is current. Subset indexes count from 0; -1 means the current subset wherever
// it is accepted. Counts within the set count from 0.
//
// Archive form (class version 1, never tracked): the subsets (collection of Subset pointers), then the tempo
// (float, kept within 40..300 on reading). Version 0 has the same members and, in files whose set-list version
// is below 0.9, the legacy groups of each subset after them.
//
// JSON object: "setId" (index from 0), "tempo", "setTime" (only when the set list passes one), "subsets".

#include "sets/DrillTextCtrlObj.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Form;
class FormPod;
class Subset;
class WidgetExpand;

class DrillSet {
public:
    static constexpr float kMinTempo = 40.0f;
    static constexpr float kMaxTempo = 300.0f;
    static constexpr float kDefaultTempo = 160.0f;
    // Counts are numbered in a short within a set: a set read from a file holds at most this many, and so do the
    // moves of one performer through it.
    static constexpr int kMostCounts = 32767;

    DrillSet();
    ~DrillSet();
    DrillSet(const DrillSet&) = delete;
    DrillSet& operator=(const DrillSet&) = delete;

    // The set-list version of the file being read; the set list sets it before it reads its sets, because
    // version-0 sets of files below 0.9 carry legacy groups.
    static void SetLoadingSetListVersion(float version);
    static float GetLoadingSetListVersion();
    static float ClampTempo(float tempo);

    // --- Subsets ---------------------------------------------------------------------------------------------
    int GetNumberOfSubsets() const { return static_cast<int>(_subsetList.size()); }
    bool IsValidSubset(int index) const;
    // The subset at the index, the current one for -1, subset 0 for an index out of range. Null only for an
    // empty list, which is logged.
    Subset* GetSubset(int index = -1) const;
    TextCtrlList* GetTextCtrlList(int index = -1) const;
    int GetCurrentSubset() const { return currentSubset; }
    // Changing the current subset deselects the forms of the one that was current.
    void SetCurrentSubset(int index);
    // Deselects the selected forms of the current subset, except one of the given name.
    void DeSelectAllForms(const std::string& keepName = std::string());
    // --- Forms of the current subset, in list order ---------------------------------------------------------
    // Removes the first form of the name; nothing when no form has it.
    void DeleteForm(const std::string& name);
    // Removes every selected form.
    void DeleteSelectedForms();
    std::shared_ptr<Form> GetForm(const std::string& name) const;
    bool HasSelectedForm() const;
    bool HasInvalidForm() const;
    // The first invalid form, or an empty pointer.
    std::shared_ptr<Form> GetFirstInvalidForm() const;
    // Adds the forms whose scale handle overlaps the rectangle to the pod.
    void SelectFormsInRect(WidgetExpand& rect, FormPod& pod);
    // Takes the performer off every form of the name. The caller makes the right subset current first.
    void RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName);

    void PushCurrentSubset(int index);
    void PopCurrentSubset();
    float GetTempo() const { return tempo; }
    void SetTempo(float value) { tempo = value; }

    // --- Counting --------------------------------------------------------------------------------------------
    int GetTotalCounts() const;
    int GetCountsForSubset(int index) const;
    int GetCountsBetweenSubsets(int a, int b) const;
    // The count within its subset of a count within the set, or -1 past the end; subsetIndex gets the subset.
    int GetCountInSubset(int countInSet, int* subsetIndex = nullptr) const;
    int GetCountInSet(int subsetIndex, int countInSubset) const;
    bool IsSubsetStart(int countInSet) const;
    // One subset takes the whole total; with several the last takes the rest (at least 1).
    void SetTotalCounts(int total);
    // Subsets among 1..index that are not halts (subset 0 never counts).
    int CountNonHaltSubsets(int index) const;
    int CountMovingSubsets() const;
    // Subset 0 is number 0; each later non-halt subset takes the next number.
    Subset* GetSubsetByNumber(int number, int* subsetIndex = nullptr) const;

    // --- Structure -------------------------------------------------------------------------------------------
    // Splits the subset that holds the count there; the index of the new (now current) subset, or 0.
    int SplitSubsetAt(int countInSet);
    void MergeSubsetIntoPrevious(int index);
    DrillSet& ClearSubsetList(bool includeFirst);
    // Takes over the other set's subsets; the other set is left empty for its owner to refill or delete.
    void TakeSubsetsFrom(DrillSet& other);
    void RenameForms(int setNumber);
    // Appends a subset the set now owns (readers and the set list's structure edits).
    void AppendSubset(std::unique_ptr<Subset> subset);
    // Takes the subsets from index `from` to the end out of the set and hands them over in order. The current and
    // pushed subsets are kept within the subsets that stay.
    std::vector<std::unique_ptr<Subset>> DetachSubsets(int from);

    // --- JSON ------------------------------------------------------------------------------------------------
    // setTime: the set's recorded music time in ms, written only when the set list has one to give.
    void EmitJsonRapid(rapidjson::Value& object, int index, rapidjson::Document::AllocatorType& allocator,
                       std::optional<int> setTime = std::nullopt) const;
    // The subsets' counts and the tempo; the subsets' contents come later with ImportSubsetsJsonRapid.
    void ImportJsonRapid(const rapidjson::Value& object);
    // The second pass: the contents of every subset, read after the performers.
    void ImportSubsetsJsonRapid(const rapidjson::Value& object);
    // The counts of the "subsets" elements: total and the start count of every element after the first.
    static bool ParseSubsetCounts(const rapidjson::Value& object, int& total, std::vector<int>& starts);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    int currentSubset = 0;
    int pushedSubset = 0;
    std::vector<std::unique_ptr<Subset>> _subsetList;
    float tempo = kDefaultTempo;
};

BOOST_CLASS_VERSION(DrillSet, 1)
BOOST_CLASS_TRACKING(DrillSet, boost::serialization::track_never)
