#pragma once
// One marcher (or one prop carried through the drill), named by its performer number. It holds its identity, its
// look on the drill page and in the 3D view, the names of the groups that hold it, one PerformerSetData per set
// of the drill (entry i belongs to set i + 1), its current position and the count-event states at the current
// and the next count. The performer list owns the performers through shared pointers.

#include "foundation/InternedText.h"
#include "foundation/Vector.h"
#include "performers/FigureMotion.h"
#include "sets/GroupableObject.h"
#include "sets/Position.h"
#include "setdata/MomentEventState.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

class Bezier;
class CountEvent;
class CEInstrumentPose;
class CountEventState;
class PerformanceEventTallySink;
class PerformerSubsetData;
class SetSubsetCount;
class MotionObject;
class PerformerSetData;
class PropBase;
class wxDC;
class wxGraphicsContext;
class wxMemoryDC;
namespace qvt {
class PageSprites;
namespace misc {
class LineBatch;
}
}

// What a performer asks of the field state (its figure models and marker bitmaps) and of the performer list.
// Those install their answers when they exist; with none installed a performer has no figure instance (-1) and
// no marker bitmap.
class PerformerServices {
public:
    virtual ~PerformerServices() = default;
    // Makes the named figure current (the first figure for an unknown name), creates an instance of it and
    // returns the instance's index.
    virtual int NewModelSetInstance(const wxString& model) = 0;
    virtual void SetMotionBlend(int motionCode, float blendRatio, float transitionTime, float facingDifference) = 0;
    virtual void UpdateCurrentModelAnimation(float time, float steps) = 0;
    // The marker image tinted in the colour, for the drill page.
    virtual wxBitmap CreatePerformerMarkerBitmap(const wxString& marker, const wxColour& colour) = 0;
    // Deletes the figure instance of the performer with that number (the performer list's part).
    virtual void DeleteCallyModel(const std::string& performerNumber) = 0;
    // The instance just made (the current one) belongs to the owner; the owner's instances are freed when the
    // owner ends (with the drill, or the undo step, that held it last).
    virtual void SetNewInstanceOwner(const void* /*owner*/) {}
    virtual void ReleaseModelInstances(const void* /*owner*/) {}

    // ---- The performer's figure in the 3D view; without figure models nothing is drawn or posed -------------
    // Makes the figure and its instance current; false when there is no such figure.
    virtual bool SetCurrentModel(const wxString& /*model*/, int /*instanceIndex*/) { return false; }
    // The current figure instance carries the equipment of that id / the drum set or flag of that name.
    virtual void SetCurrentModelEquipment(const wxString& /*model*/, int /*instanceIndex*/, int /*equipmentId*/) {}
    virtual void SetCurrentModelEquipmentTexture(const wxString& /*model*/, int /*instanceIndex*/,
                                                 const wxString& /*textureName*/)
    {
    }
    virtual bool SetAnimationLower(const wxString& /*name*/, float /*delay*/) { return false; }
    virtual void SetInstrumentPose(int /*pose*/, float /*delay*/) {}
    virtual void PlayEquipmentAnimation(const wxString& /*name*/, float /*delay*/) {}
    virtual void SetUniformByName(const wxString& /*model*/, int /*instanceIndex*/, const wxString& /*uniform*/) {}
    // The root-bone translations of the current instance's lower and upper body; false without an instance.
    virtual bool GetBodyRoots(VECTOR3& /*lower*/, VECTOR3& /*upper*/) { return false; }
    // 913 the lower body, 912 the upper body of the current instance, at the GL origin.
    virtual void RenderCurrentModel(int /*part*/) {}
    // The simple figure in the colour, and the equipment icon of an id, at the GL origin.
    virtual void DrawMarkerModel(const wxColour& /*colour*/) {}
    virtual void DrawEquipmentIcon(int /*equipmentId*/) {}
    // The colour of the current instance's uniform (its jacket), which a figure drawn far off shows as the simple
    // figure; false without an instance.
    virtual bool GetCurrentFigureColour(wxColour& /*colour*/) { return false; }
    // How the current instance is drawn: in full, in its lighter form, or far off as the simple figure; far off,
    // its updates only move its animations on until it is drawn in detail again.
    virtual void SetCurrentFigureForm(qvt::performers::FigureForm /*form*/) {}

    // Not owned; null removes the installed one.
    static void Install(PerformerServices* services);
    static PerformerServices* Installed();
};

// What a performer needs to draw itself on a page (the drill page, the printer, a PDF page).
struct PerformerPage {
    wxPoint canvasOrigin;        // the field centre in canvas units, from the last 2D field drawing
    bool printing = false;       // printer or PDF: no selection marks
    bool pdf = false;
    wxMemoryDC* memory = nullptr;           // a scratch context shared by the performers of one drawing
    wxGraphicsContext* graphics = nullptr;  // the page's graphics context, when it draws through one
    qvt::PageSprites* sprites = nullptr;    // markers and labels made once for the page's scale (PageSprites.h)
    qvt::misc::LineBatch* leaders = nullptr;  // the labels' leader lines, drawn together where nothing lies over them
    std::function<void(wxDC&, const wxPoint&)> drawHighlight;  // the selection circle at a canvas point
};

// Lets go of a performer's prop through the function that came with it.
struct PerformerPropRelease {
    void (*deleter)(PropBase*) = nullptr;
    void operator()(PropBase* held) const
    {
        if (deleter)
            deleter(held);
    }
};

class Performer : public GroupableObject, public std::enable_shared_from_this<Performer> {
public:
    using PropDeleter = void (*)(PropBase*);

    Performer();
    ~Performer() override;

    // --- Groups -------------------------------------------------------------------------------------------------
    // Appends a group (or, in old files, form) name unless it is there already.
    void AddGroupName(std::string groupName) override;
    // Removes the first equal name, if any.
    void RemoveGroupName(std::string groupName) override;
    bool HasGroupName(const std::string& groupName) const;
    const std::vector<std::string>& GetGroupNames() const { return groupNames; }

    // --- Figure and look ----------------------------------------------------------------------------------------
    // Replaces the figure instance by one of the named model; nothing when the model is the current one.
    void SetModel(const wxString& name);
    wxString GetModel() const { return model; }
    // Whether the figure is "Sally" (guard equipment, a pose at every step), decided when the model is set so
    // that the step and the drawing compare no names.
    bool IsSallyFigure() const { return sallyFigure; }
    int GetInstanceIndex() const { return instanceIndex; }
    void SetInstanceIndex(int index) { instanceIndex = index; }
    void SetInstrument(const wxString& name);
    const wxString& GetInstrument() const { return instrument; }
    void SetBaseUniform(const wxString& name);
    const wxString& GetBaseUniform() const { return baseUniform; }
    void SetMarker(const wxString& fileName);
    const wxString& GetMarker() const { return marker; }
    // Red, green and blue also go to the colour as floats; its fourth component keeps its value.
    void SetColour(const wxColour& value);
    const wxColour& GetColour() const { return colour; }
    const VECTOR4& GetColourValue() const { return colourValue; }
    const wxBitmap& GetMarkerBitmap() const { return markerBitmap; }

    // --- Identity -----------------------------------------------------------------------------------------------
    // The tag is UTF-8, as every view, list and page shows it; the drill's archive holds it in Windows-1252, the
    // code page of its other texts, and its JSON in UTF-8.
    void SetTag(const std::string& text) { tag = text; }
    const std::string& GetTag() const { return tag; }
    void SetChair(const wxString& text) { chair = text; }
    const wxString& GetChair() const { return chair; }
    void SetDisplayName(const wxString& text) { displayName = text; }
    const wxString& GetDisplayName() const { return displayName; }
    void SetRelativeAbility(std::int16_t value) { relativeAbility = value; }
    std::int16_t GetRelativeAbility() const { return relativeAbility; }
    // Copies an ensemble record: name, tag, instrument, chair and marker (".png" appended), then resets the
    // default equipment, marching-technique and lower-body events. The marker bitmap is not rebuilt here.
    void ApplyMetadata(const wxString& name, const std::string& tagText, const wxString& instrumentName,
                       const wxString& chairText, const wxString& markerName);

    bool IsVisible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    bool IsShown() const { return shown; }
    void SetShown(bool value) { shown = value; }

    // --- Prop ---------------------------------------------------------------------------------------------------
    // Takes the prop (null removes the one held, which is deleted).
    template <class Prop>
    void SetProp(std::unique_ptr<Prop> newProp)
    {
        // Deleted as its own type, which is complete where this is instantiated (PropBase is not here).
        SetPropWithDeleter(newProp.release(), [](PropBase* held) { delete static_cast<Prop*>(held); });
    }
    void SetProp(std::nullptr_t) { SetPropWithDeleter(nullptr, nullptr); }
    // The same, with the function that deletes the prop when the performer lets it go.
    void SetPropWithDeleter(PropBase* newProp, PropDeleter deleter);
    // Hands the prop, with the function that deletes it, to the caller.
    std::unique_ptr<PropBase, PerformerPropRelease> DetachProp();
    PropBase* GetProp() const { return prop.get(); }
    bool IsProp() const { return isProp; }
    // Counts every change of any performer between prop and not prop, so that a list that keeps its props apart
    // knows when to look at its performers again.
    static std::uint64_t GetKindRevision();

    // --- Sets and moment ----------------------------------------------------------------------------------------
    int GetNumberOfSets() const { return static_cast<int>(setData.size()); }
    // The data of a set (from 1); null outside the performer's sets.
    PerformerSetData* GetSetData(int set) const;
    void AppendSetData(std::unique_ptr<PerformerSetData> data);
    FieldPosition& GetCurrentPosition() { return position; }
    const FieldPosition& GetCurrentPosition() const { return position; }
    int GetCurrentSet() const { return currentSet; }
    int GetCurrentSubset() const { return currentSubset; }
    // The count-event states at the current and the next count, for writing: the performer's own.
    CountEventState* GetCurrentState() const { return &currentState.Own(); }
    CountEventState* GetNextState() const { return &nextState.Own(); }
    // The same states for reading, without a copy.
    const CountEventState& GetCurrentStateValues() const { return currentState.Get(); }
    const CountEventState& GetNextStateValues() const { return nextState.Get(); }

    // Resets the default count event of a kind (count-event type code) in the performer's first set.
    void SetDefaultEventValue(int type);

    // --- Count events (PerformerEvents.cpp) ---------------------------------------------------------------------
    // Stores a copy of the event at (set, count) and propagates it into following sets.
    void SetCountEvent(int set, int count, std::unique_ptr<CountEvent> event);
    void SetEquipmentChangeEvent(int set, int count, int equipmentId);
    void DeleteEvent(int set, int count, int type);
    void MoveEvent(int type, int toSet, int toCount, int fromSet, int fromCount);
    void ReapplyEvent(int set, int count, int type);
    void ReapplyEvents(int fromSet, int fromCount, int toSet, int toCount);
    // The nearest earlier event of a kind, crossing into earlier sets; false (and -1, -1) when there is none.
    bool FindPreviousEvent(int type, int set, int count, int& outSet, int& outCount) const;
    void SetAllDefaultEvents();
    // Recomputes the start states of sets from..to from the events of every earlier set.
    void RebuildStartStates(int fromSet, int toSet);
    // The type codes of the events held exactly at a count of a set, in their order.
    std::vector<int> GetEventTypesAt(int set, int count) const;
    bool GetPerformanceEventTally(int set, int count, PerformanceEventTallySink& tally);
    int GetEventStateFlag() const;
    void IncrementEventSelection();
    void DecrementEventSelection();
    void GetUsedDrumSetNames(std::set<wxString>& names) const;
    void GetUsedFlagNames(std::set<wxString>& names) const;
    void GetUsedUniforms(std::set<wxString>& names) const;

    // --- Sets and subsets (PerformerSets.cpp) -------------------------------------------------------------------
    // Logs a missing set; see GetSetData.
    PerformerSetData* GetSetDataChecked(int set) const;
    PerformerSubsetData* GetSubsetData(int set, int subset, bool create);
    bool HasSubset(int set, int subset, std::int16_t* index = nullptr) const;
    bool IsValidSubset(int set, int subset) const;
    void AddSet(int set);
    void DeletePosition(int set);
    void ConvertSetToSubset(int set, int lastSubsetOfPrevious);
    void ConvertSubsetToSet(int set, int subset, int countInSet);
    void CopyStartState(int fromSet, int toSet);
    // Each set whose start state holds the same values as the set before it shares that set's state.
    void ShareEqualStartStates();
    void JoinPathsAtSet(int set);
    void SyncSetWithDrill(int set);
    void DeleteOrphanedSetsAndSubsets();
    void InsertSubset(int set, int subset, int countInSet);
    bool DeleteSubset(int set, int subset);
    void ShiftSubsets(int set, int firstSubset, int delta);
    bool MoveSubsetStart(int set, int subset, int countInSet);
    void RemoveSubholds(int set, int subset);
    void SetCountsForSet(int set, int counts);
    bool GetNextSubset(int set, int subset, int& outSet, int& outSubset, int* outIndex = nullptr) const;
    void GetPreviousSubset(int set, int subset, int& outSet, int& outSubset, int* outIndex = nullptr) const;
    void StepToNextSubset(SetSubsetCount& moment, int* outIndex = nullptr) const;
    void StepToPreviousSubset(SetSubsetCount& moment, int* outIndex = nullptr) const;
    int GetSubholdStart(int set, int subset) const;
    int GetSubholdEnd(int set, int subset) const;
    void SetSubholdStart(int set, int subset, int counts);
    void SetSubholdEnd(int set, int subset, int counts);
    bool HasSubhold(int set, int subset) const;
    float GetStepMultiplier(int set, int subset) const;
    void SetStepMultiplier(int set, int subset, float value);

    // --- Position and moment (PerformerPosition.cpp) ------------------------------------------------------------
    VECTOR3 GetPosition(int set, int subset) const;
    VECTOR3 GetPositionAtCount(int set, int count) const;
    VECTOR3 GetPreviousSubsetPosition(int set, int subset) const;
    void SetPosition(const VECTOR3& position, int set, int subset);
    void MoveBy(const VECTOR3& offset, int set, int subset);
    void Mirror(int axis, const VECTOR3& centre, int set, int subset);
    void SetCurrentPosition(int set, int count);
    void SetCurrentPositionAtPercent(int set, double fraction);
    bool SetCurrentPositionToSubset(int set, int subset);
    // Count -1: the drill's current count; set 0 or -1 keeps the current set.
    void SetCurrentSetAndCount(int set, int count, bool playing);
    // Prefetches (foundation/Prefetch.h) what SetCurrentSetAndCount and SetCurrentPosition will read for the
    // moment, one link of the chain per level, from 0 to kMomentPrefetchLevels - 1, each after the level before
    // it. The performer list takes batches of performers through the levels as a pipeline, a level per batch
    // while an earlier batch moves, so that their waits on memory overlap with the moves. Changes nothing.
    static constexpr int kMomentPrefetchLevels = 9;
    void PrefetchMoment(int set, int count, int level) const;
    float GetLengthOfPathForSet(int set, int subset) const;
    float GetStepSizeAtCount(int set, int count) const;
    bool IsStationary(int set, int subset) const;
    // The step size where the subset starts; with halts skipped, the largest of it and the following halts'.
    float GetSubsetStepSize(int set, int subset) const;
    // A drag on the set's path: the first picked name is the motion object's index in the path.
    void MouseInput(int set, int numNames, const std::vector<int>& names, const VECTOR3& point);

    // --- Forms and labels (PerformerForms.cpp) ------------------------------------------------------------------
    // The form name of a subset; a performer in the bull pen answers its bull-pen name for every set and subset.
    std::string& GetFormName(std::string& name, int set, int subset) const;
    // Whether set 1, subset 0 names a "BullPen " form (written to name when that record exists).
    bool IsInBullPen(std::string& name) const;
    // Records the form for the set and subset its name encodes; false (logged) when the name or record is bad.
    bool SetForm(const std::string& formName);
    void RemoveForm(int set, int subset);
    // Clears the form of the name's set and subset only when it is that form.
    void RemoveFormWithName(const std::string& formName);
    bool IsOnForm(const std::string& formName) const;
    VECTOR2& GetLabelDirection(VECTOR2& direction, int set, int subset) const;
    VECTOR2& GetLabelOffset(VECTOR2& offset, int set, int subset) const;
    float GetLabelLength(int set, int subset) const;
    // Where the views draw the label: as placed, or, while no form or tool has placed it (no direction, as every
    // record starts), where a set without data puts it: direction (0, 1), length 40, below the dot.
    void GetShownLabel(int set, int subset, VECTOR2& direction, float& length) const;
    VECTOR2 GetShownLabelOffset(int set, int subset) const;
    void SetLabelDirection(const VECTOR2& direction, int set, int subset);
    void SetLabelLength(float length, int set, int subset);
    void SetLabel(const VECTOR2& direction, float length, int set, int subset);
    // Copies the position and label of subset b of set a onto subset d of set c (made when missing).
    void RevertSubset(int a, int b, int c, int d);
    // Gives the performer the position and label of subset b of set a up to subset d of set c and takes it off
    // the forms it stood on there. Without range only (c, d) changes; with range every subset on the way from
    // (a, b) (forward or backward) gets the position, with straight paths of no length between them.
    void Revert(int a, int b, int c, int d, bool range, bool forward);
    void SetPath(int set, const std::shared_ptr<Bezier>& curve, int subset);
    void SetMotionObject(int set, const std::shared_ptr<MotionObject>& object, int subset);
    // Replaces the set's path by the list and rebuilds its subset records, one per run of subsets in the list.
    void SetPathList(int set, const std::vector<std::shared_ptr<MotionObject>>& list);

    // --- The 3D views (PerformerDraw3D.cpp, PerformerFigure.cpp) -------------------------------------------------
    // What the performer list draws: performers at all, props, equipment icons; whether it plays back.
    struct DrawFlags {
        bool drawPerformers = true;
        bool drawProps = true;
        bool drawEquipment = false;
        bool playing = false;
        bool selected = false;
        // How tall the view draws figures where they stand; the default draws every figure in detail.
        qvt::performers::FigureDetail detail;
    };
    // Poses the figure for the current moment and draws it at the current position, in the view's performer
    // style (the figure, the simple figure or the marker); a prop draws as its prop. Nothing unless visible and
    // shown.
    void Draw(unsigned int renderMode, const DrawFlags& flags);
    // Once per playback tick: the figure at the set fraction f, turning by the count fraction t.
    void UpdateFigure(float fraction, float blend, const DrawFlags& flags);
    void DrawFigure(unsigned int renderMode, int set, int subset, int count, float blend, const DrawFlags& flags);
    void DrawPropGL(unsigned int renderMode, bool selected);
    // Lower-body angles and holding flags of both event states for a moment of set s.
    void UpdateMotionState(int set, int count, float fraction, bool holding);
    // The forward motion code (1610..1612) of the step size at the current count, and the ratio within its band.
    float GetBlendRatio(int& motionCode) const;
    // The length of the motion object under a count of the set (set -1: the current set; subset -1: the current
    // subset); 0 (logged) for a subset the set does not hold.
    float GetLengthOfPathForMO(int set, int subset, int count) const;
    // The next draw during playback sends the motion again.
    void ResetMotionCode(int code) { lastMotionCode = code; }
    int GetLastMotionCode() const { return lastMotionCode; }
    // The path of set s from subset u on (u <= 0: the whole set; nothing in the last set), default colour
    // (0.2, 0.2, 0.2, 1); and the path that led into subset u (u < 1: the previous set's last subset; nothing at
    // set 1), default colour (0.7, 0.7, 0.8, 1). selected shows the curves' handles.
    void DrawPath(int set, int subset, unsigned int renderMode, bool selected, const VECTOR4* colour = nullptr);
    void DrawPreviousPath(int set, int subset, unsigned int renderMode, bool selected,
                          const VECTOR4* colour = nullptr);

    // --- The drill page (PerformerDraw2D.cpp) ---------------------------------------------------------------------
    // The marker image (a dot in the performer's colour when there is none) and the label at the current position,
    // or the prop; selected performers get the selection circle on screen.
    void Draw(wxDC& dc, int set, int subset, const PerformerPage& page, bool selected);
    // The tag at the label offset of the subset, with the leader line to the canvas point (x, y); the line joins
    // the page's leader lines where it has them (PerformerPage::leaders).
    void DrawLabel(wxDC& dc, int set, int subset, int x, int y, const PerformerPage& page);
    void DrawProp(wxDC& dc, int set, int subset, const PerformerPage& page, bool selected);

    // --- Files (PerformerFiles.cpp) -------------------------------------------------------------------------------
    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    void EmitPositionDataJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& performer, const rapidjson::Value& positionData);
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

private:
    // The default count event of the equipment texture: the default drum set or flag; null when there is none.
    std::unique_ptr<CountEvent> DefaultEquipmentTexture() const;
    // The current and next states at the moment: replayed from the set's start when not playing, one count on
    // while playing.
    void RebuildStates(const PerformerSetData& data, const PerformerSetData& next, int nextSet, int count,
                       int nextCount, bool playing);
    // Whether the states built for the last step stand unchanged at this one while editing (see statesData).
    bool StatesStand(const PerformerSetData& data, int count, int nextSet, int nextCount) const;
    // Notes what the states were built from after a step.
    void NoteStates(const PerformerSetData& data, bool playing);
    // The figure takes the pose and uniform of the moment, where they changed; without the uniform before, the
    // uniform is known to stand and is not read.
    void FollowFigure(const CEInstrumentPose& oldPose, const wxString* oldUniform, bool playing);
    // Room for at least that many sets in the list of sets (growing it by half or more), in the performers' memory
    // (foundation/SetMemory.h) rather than a set's.
    void ReserveSets(std::size_t sets);

    using PropRelease = PerformerPropRelease;

    void SetModelInstance(const wxString& name);
    void RebuildMarkerBitmap();

    PerformerServices* gui;
    std::vector<std::string> groupNames;
    wxString instrument;
    wxString baseUniform = "Quorvant";
    // The figure's name, the pool's entry (foundation/InternedText.h): the figure that a step poses is found by a
    // text every performer of that figure shares, not by one of the performer's own.
    qvt::InternedText model = wxString("James");
    std::int32_t instanceIndex = -1;
    std::string tag;
    wxString displayName;
    wxString chair = "1st";
    std::int16_t relativeAbility = 5;
    wxString marker = "X3.png";
    bool visible = true;
    bool shown = true;
    wxColour colour{0, 0, 0, 255};
    wxBitmap markerBitmap;
    std::unique_ptr<PropBase, PropRelease> prop;
    // What every step to a moment reads, together: a step of a large band reads few lines of each performer.
    // They take 127 bytes, in the order that leaves no gap, and start 496 bytes into the performer: made with its
    // count of holders in the performers' memory (foundation/SetMemory.h), the performer lies 16 bytes into a
    // block of a whole number of lines, so that they take two lines where they would take three anywhere else.
    std::vector<std::unique_ptr<PerformerSetData>> setData;
    // While editing, a step within a set whose counts up to the next hold no event leaves both states as they are:
    // the set's start state, shared (a guard figure is still asked for its pose). The set data the states were
    // last built from (null after playback and after a change of figure), the count of event edits then
    // (setdata/EventEdits.h) and, below, the first count of its set that holds an event.
    const PerformerSetData* statesData = nullptr;
    std::uint64_t statesEdits = 0;
    FieldPosition position;
    std::int32_t currentSet = 1;
    std::int32_t currentSubset = 0;
    MomentEventState currentState;
    MomentEventState nextState;
    // The count the figure last took its body angles at (-1: none); every step writes it, so it lies here.
    std::int32_t figureCount = -1;
    // Held within the counts' own range (a count is a short): a first count beyond it is kept as the last count
    // of that range, which only makes a step that far into a set build its states rather than keep them.
    std::int16_t statesClearUntil = 0;
    bool isProp = false;
    // The figure is "Sally" (SetModelInstance keeps it); in the byte after isProp, which the step reads anyway.
    bool sallyFigure = false;
    // Every change of isProp goes through here.
    void SetIsProp(bool value);
    float lastBlend = 0.0f;
    float lastFacing = 0.0f;
    float upperAngle = 0.0f;
    float nextUpperAngle = 0.0f;
    float lowerAngle = 0.0f;
    float nextLowerAngle = 0.0f;
    // After the step's fields, which they would push off their lines before them.
    VECTOR4 colourValue{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t figureSet = -1;
    std::int32_t lastMotionCode = 0;
};

BOOST_CLASS_VERSION(Performer, 6)
