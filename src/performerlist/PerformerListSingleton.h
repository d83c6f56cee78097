#pragma once
// The performer list ("PLS"): the one owner of every performer of the open drill.
//
// Performers are held in the order in which they were added or loaded and are found by their performer number,
// the decimal text of their name, through a number-to-index table. The list also keeps the selection (the
// performer group "SELECTION"), its own performer groups, the named draw functions of the 3D view (group "PLS"),
// the transform widgets of the selection, the position clipboard, the draw flags, the label font and the state
// of playback.
//
// The code is spread over several files: PerformerListSingleton.cpp (life cycle, look-up, wiring),
// PerformerListEdit.cpp (changes to all performers), PerformerListQueries.cpp (questions about all performers),
// PerformerListSelection.cpp (the plain selection operations), PerformerListFiles.cpp (archive and JSON forms),
// PerformerListMoment.cpp (bringing performers to a moment), PerformerListDraw.cpp (the draw entry points) and
// PerformerListCopyPaste.cpp (clipboard, revert and switch).

#include "foundation/Vector.h"
#include "foundation/WidgetExpand.h"
#include "foundation/WidgetRotate.h"
#include "foundation/WidgetSlant.h"
#include "foundation/wxStringBoostSerialization.h"
#include "performerlist/PlaybackClock.h"
#include "groups/PerformerGroup.h"
#include "performers/Performer.h"
#include "sets/Groups.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace boost::archive {
class text_oarchive;
}
namespace qvt {
class TextIArchive;
}

class DrillPanel;
class DrillSetListSingleton;
class Form;
class Group;
class TimelineModel;
class ThreadMetronome;
class Performer;
class PerformerListLink;
class PerformanceEventTallySink;
struct PerformerPage;
class wxDC;
class wxWindow;

// What the model asks of the drill page while one exists.
class DrillPageLink {
public:
    virtual ~DrillPageLink() = default;
    virtual void RequestRedraw() = 0;
    virtual void LayoutTextBoxes() = 0;
    virtual void TakeFocus() = 0;
};

// One entry of the set of uniforms in use: a uniform file under a figure model.
struct UsedUniform {
    wxString fileName;
    wxString modelType;

    // By model type, then by file name.
    bool operator<(const UsedUniform& other) const
    {
        if (modelType != other.modelType)
            return modelType < other.modelType;
        return fileName < other.fileName;
    }
    bool operator==(const UsedUniform& other) const
    {
        return modelType == other.modelType && fileName == other.fileName;
    }
};
using UsedUniformSet = std::set<UsedUniform>;

// What the list asks of the figure models about uniforms. Without an installed answer the figures of the field
// state answer (PerformerListFigureUniforms.cpp); without a field state either, no model group exists, so the
// used-uniform set stays empty and reading uniforms only logs.
class PerformerListUniforms {
public:
    enum class Result { NoModelGroup, NoUniform, Found };
    virtual ~PerformerListUniforms() = default;
    // The file of the uniform of that name under the figure model (loading it when its profile is known).
    virtual Result FindUniformByName(const wxString& modelType, const wxString& uniformName, wxString& fileName) = 0;
    // Loads the uniform of that file under the figure model; its name when found.
    virtual Result FindUniformByFileName(const wxString& modelType, const wxString& fileName,
                                         wxString& uniformName) = 0;

    // Not owned; null removes the installed one.
    static void Install(PerformerListUniforms* uniforms);
    // The installed answers, else the figures' (null without a field state).
    static PerformerListUniforms* Installed();

private:
    static PerformerListUniforms* FigureAnswers();
};

// A copied position: start position, label direction and label length at the copied moment.
struct PerformerCopy {
    VECTOR3 position;
    VECTOR2 labelDirection;
    float labelLength = 40.0f;
};

class PerformerListSingleton {
public:
    using PerformerPtr = std::shared_ptr<Performer>;
    using PerformerVector = std::vector<PerformerPtr>;
    // (done, total, message text); false cancels.
    using ProgressCallback = std::function<bool(std::size_t done, std::size_t total, const wxString& message)>;
    // Hands the elements of "positionData" to `each`, in order, until it answers false.
    using PositionElements = std::function<void(const std::function<bool(const rapidjson::Value&)>& each)>;

    // ---- Life cycle (PerformerListSingleton.cpp) ------------------------------------------------------------
    // Creates the list on first use; never null.
    static PerformerListSingleton* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    // The performers of the instance (created on first use).
    static PerformerVector& GetPerformers();
    // Deletes the instance when there is one; the next GetInstance builds a new one.
    static void DestroyInstance();
    // Puts the given list (null: none) in the place of the instance and hands back the one it held, which lives
    // on apart, untouched, until it is put back: two drills held at once, one of them current. Its set list goes
    // with it (DrillSetListSingleton::ExchangeInstance): a list steps its own sets only.
    static PerformerListSingleton* ExchangeInstance(PerformerListSingleton* list);

    PerformerListSingleton(const PerformerListSingleton&) = delete;
    PerformerListSingleton& operator=(const PerformerListSingleton&) = delete;

    void Initialize();
    // Empties the selection, the list's groups, the draw-function group "PLS", the performers and the table.
    // The number counter and the clipboard stay.
    void Clear();
    void Reset();

    // What a drill file holds of the list: the performers, the list's groups, the number counter, the draw flags
    // and the label font. A drill being opened keeps the open drill's here, so that a cancel can hand the same
    // objects back.
    struct DrillContent {
        PerformerVector performers;
        Groups groups{true};
        std::int32_t totalPerformersCreated = 0;
        bool drawPerformers = true;
        bool drawProps = true;
        bool drawEquipment = false;
        wxFont labelFont;
    };
    // Exchanges the list's drill content with held, then finds the performers by number again. Swapping out
    // leaves the list as a new drill's; the selection must be empty.
    void SwapDrillContent(DrillContent& held);

    // ---- Look-up ----------------------------------------------------------------------------------------------
    int GetNumberOfPerformers() const { return static_cast<int>(performers.size()); }
    // The performer whose number is that decimal text; empty (and one error line) otherwise.
    PerformerPtr GetPerformerByName(const std::string& name) const;
    PerformerPtr GetPerformerByName(const wxString& name) const;
    // The same look-up without a log line: for callers to whom a performer that has gone is no error.
    PerformerPtr FindPerformer(const std::string& name) const;
    // The performer holding that number; empty when none. Never logs.
    PerformerPtr FindPerformerByNumber(std::int32_t number) const;
    void ResetPerformerHashMap();
    // Entry n: index in the performers of the performer numbered n, or -1.
    const std::vector<std::int32_t>& GetPerformerHashMap() const { return performerHashMap; }
    int GetTotalPerformersCreated() const { return totalPerformersCreated; }
    void SetTotalPerformersCreated(int value) { totalPerformersCreated = value; }

    // ---- Accessors --------------------------------------------------------------------------------------------
    bool GetDrawPerformers() const { return drawPerformers; }
    void SetDrawPerformers(bool value) { drawPerformers = value; }
    bool GetDrawProps() const { return drawProps; }
    void SetDrawProps(bool value) { drawProps = value; }
    bool GetDrawEquipment() const { return drawEquipment; }
    void SetDrawEquipment(bool value) { drawEquipment = value; }
    bool HasHiddenPerformers() const { return hasHiddenPerformers; }
    DrillPanel* GetDrillPanel() const { return drillPanel; }
    void SetDrillPanel(DrillPanel* panel) { drillPanel = panel; }
    // The timeline whose playback range playback plays and whose times it follows; not owned, null for none.
    TimelineModel* GetTimeline() const { return timeline; }
    void SetTimeline(TimelineModel* model) { timeline = model; }
    bool GetShowSelectionWidgets() const { return showSelectionWidgets; }
    void SetShowSelectionWidgets(bool shown) { showSelectionWidgets = shown; }
    const wxFont& GetLabelFont() const { return fontPerformerLabel; }
    void SetLabelFont(const wxFont& font) { fontPerformerLabel = font; }
    long long GetMsPerCount() const { return msPerCount; }
    bool IsPlaying() const { return playing; }
    int GetPlaybackSpeed() const { return playbackSpeed; }
    // While playing, the drill goes on from where it stands at the new speed: the time per count and the
    // metronome are taken up again at the next count, and the music, which plays only at normal speed, stops or
    // starts again where the drill stands.
    void SetPlaybackSpeed(int speed);
    double GetSetBlend() const { return setBlend; }
    bool IsCameraFollowingPerformer() const { return cameraFollowsPerformer; }
    PerformerPtr GetFollowedPerformer() const;
    // The performer the camera follows once following is on (the camera tool's choice); following is not switched.
    void SetFollowedPerformerName(const std::string& name) { followedPerformer = name; }
    Groups& GetFunctionList() { return _functionList; }
    Groups& GetPerformerGroups() { return performerGroups; }
    const Groups& GetPerformerGroups() const { return performerGroups; }
    WidgetRotate& GetRotateWidget() { return rotateWidget; }
    WidgetExpand& GetExpandWidget() { return expandWidget; }
    WidgetSlant& GetSlantWidget() { return slantWidget; }
    const std::map<std::string, PerformerCopy>& GetCopyClipboard() const { return copyClipboard; }

    // ---- Selection (PerformerListSelection.cpp) ---------------------------------------------------------------
    // The selection group; null when it is empty, unless always.
    PerformerGroup* GetSelection(bool always);
    // Clears the selection when asked and adds the performer of that number; false when there is none.
    bool SelectPerformer(const std::string& name, bool clearFirst);
    // Clears the selection when asked and adds every member of the group.
    void SelectGroup(const Group* group, bool clearFirst);
    void RemoveFromSelection(const std::string& name);
    void RemoveGroupFromSelection(const Group* group);
    bool IsSelected(const std::string& name) const;
    // Empties the selection and forgets the name of the group it was chosen as.
    void ClearSelection();
    // The name of the group the selection was chosen as (by the groups tool), empty once the selection is made
    // otherwise.
    const std::string& GetGroupName() const { return pickedGroupName; }
    void SetGroupName(const std::string& name) { pickedGroupName = name; }
    // Adds every visible performer, in list order, without clearing first.
    void SelectAll();
    // The selection becomes the performers whose event highlight is above zero (those named by the timeline's
    // selected events).
    void SelectHighlightedPerformers();
    // Re-fits the selection's handles to the selection.
    void UpdateSelectionWidgets(bool placeRotateCentre, bool placeSlant);
    // Writes how many performers are selected into the information panel ("# Selected: n").
    void ShowSelectedCount() const;
    // Returns the follow flag.
    bool SetCameraFollowPerformer(bool on);
    // The press point and the field point under the mouse, stored by the views before they call in.
    const VECTOR3& GetMouseDownPoint() const { return mouseDownPoint; }
    void SetMouseDownPoint(const VECTOR3& point) { mouseDownPoint = point; }
    // A left press in a field view at the point: the press and mouse points.
    void BeginPress(const VECTOR3& point);
    const VECTOR3& GetMousePoint() const { return mousePoint; }
    void SetMousePoint(const VECTOR3& point) { mousePoint = point; }
    // The path a press picked in path mode, for the paths tool: the performer and the subset the path belongs to.
    struct PathPick {
        std::string performer;
        int set = 0;
        int subset = 0;
    };
    // Hands the last pick over once; false when no path was picked since the last call.
    bool TakePathPick(PathPick& pick)
    {
        if (!pathPickPending)
            return false;
        pick = pathPick;
        pathPickPending = false;
        return true;
    }

    // ---- Pointer input (PerformerListInput.cpp), as the select-and-drag tool asks for it ----------------------
    // A press on the performer at index: Ctrl alone toggles it in the selection, otherwise it becomes the
    // selection unless it is selected already. True when the drag that follows moves the selection (false for a
    // performer Ctrl took out, or none at the index).
    bool PressPerformer(int index, int modifiers);
    // A press on the selection's rotate handle (902, handle 903 or 904) or scale box (909, a corner): the drag that
    // follows turns or scales the selection.
    void PressSelectionHandle(int widget, int handle);
    // A press on the line of a group (list 0 the drill's groups, 1 the current subset's): the group's members
    // become the selection (Ctrl alone adds them), chosen as that group.
    void PressGroupLine(int list, int group, int modifiers);
    // The path of the performer at index that a press on it means: the path to the next set (next) or the path
    // into the current subset, as the performer and the set and subset the path belongs to. False, logged for the
    // path into the subset, when there is no such performer or set data.
    bool FindPathPick(bool next, int index, PathPick& pick);
    // A press on a point of that path (handle: the motion object and its point): the path takes the click, the
    // drag that follows edits it, and the paths tool takes the pick when it opens or refreshes (TakePathPick).
    void PressPath(bool next, int index, const std::vector<int>& handle, const PathPick& pick);
    const std::vector<int>& GetPickNames() const { return pickNames; }
    // A move with the left button held (field units): drags what the press picked. Only at the first count of a
    // subset; the kind of drag was fixed at the press.
    void MouseInput(double x, double y);
    // The end of a press: the expand drag's saved positions go and the pick names are cleared (at a subset
    // start).
    void OnMouseUp();
    // The form of the current set that a drag of the selection marked for a drop, while there is a selection.
    std::shared_ptr<Form> GetDropForm();
    // The selection joins the form (and a selection of several selects it).
    void DropSelectionOn(const std::shared_ptr<Form>& form);
    // The selection leaves its forms and moves by the offset in the current set and subset, with its handles.
    void MoveSelection(const VECTOR3& offset);
    // The selection's rotate handle dragged to the point (903 the pivot, 904 the arm).
    void RotateWidget(const VECTOR3& point, int handle);
    void BeginExpand();
    void DragExpandHandle(const VECTOR3& point, int corner);
    void EndExpand();
    // Hovering, while no drag runs: over a performer the key hints name it, and with Shift and the button held it
    // joins the selection; over a group's line (not while groups are edited) the line widens.
    void HoverPerformer(int index, int modifiers, bool leftDown);
    void HoverGroupLine(int list, int group);
    void ClearHover();
    const std::vector<int>& GetHoverNames() const { return hoverNames; }

    // Adds the performers so named to the group; names that name no performer are skipped.
    void AddPerformersToGroup(Group* group, const std::vector<std::string>& names);

    // ---- Performers (PerformerListEdit.cpp) -------------------------------------------------------------------
    PerformerPtr AddPerformer(float x, float y, const wxString& model);
    // A performer under the name it had before it was taken away (a step that puts it back), the counter of
    // performers created left as it is; null when the name is no performer number or another performer has it.
    PerformerPtr AddPerformerAs(const std::string& name, float x, float y, const wxString& model);
    void DeletePerformer(const std::string& name);
    void DeletePerformerAt(int index);
    void DeleteGroupMembers(Group* group);
    void DeleteSelectedPerformers();
    void DeleteCallyModel(const std::string& name);
    void UpdateHiddenFlag();

    // ---- Sets and subsets (PerformerListEdit.cpp); set -1: the current set and subset ------------------------
    // Performer::AddSet for every performer at the current set number (or at that set).
    void AddSet();
    void AddSet(int set);
    void DeleteSet(int set);
    void ConvertSetToSubset(int set, int previousSetLastSubset);
    void ConvertSubsetToSet(int set, int subset, int count);
    void ShiftSubsetIds(int set, int from, int delta);
    void DeleteSubset(int set, int subset);
    void MoveSubsetStart(int count, int set, int subset);
    bool IsHaltSubset(int set, int subset) const;
    void InsertSubset(int set, int subset, int count, Group* group);
    void RemoveFromSubset(Group* group, int set, int subset);
    void CropGroupFromSubset(Group* group, int set, int subset);
    void DetachFromForms(Group* group, int set, int subset);
    void CopyGroupsFromCurrentSubset();
    void RemoveSubsetGroups();

    // ---- Queries (PerformerListQueries.cpp) -------------------------------------------------------------------
    std::shared_ptr<PerformerGroup> GetPropsGroup() const;
    // The standing height under the point: a pass over the props only, none when there are no props.
    float GetPropHeightAt(const VECTOR3& point) const;
    std::shared_ptr<PerformerGroup> GetPerformersWithSubset(int set, int subset) const;
    // Owned by the caller.
    std::unique_ptr<Groups> CreateInstrumentGroups() const;
    static wxString GetSectionLetter(int instrumentId);
    std::set<wxString> GetUsedDrumSetNames() const;
    std::set<wxString> GetUsedFlagNames() const;
    std::set<wxString> GetUniformNamesForModel(const wxString& model) const;
    // Minimum and maximum of the visible performers' current positions; false (outputs untouched) when none.
    bool GetExtents(VECTOR3& minimum, VECTOR3& maximum, bool selectedOnly);
    bool GetSelectionExtents(VECTOR3& minimum, VECTOR3& maximum) { return GetExtents(minimum, maximum, true); }
    bool GetPerformanceEventTally(int set, int count, PerformanceEventTallySink& tally);
    void MarkFormsNearPoint(const VECTOR3& point);
    void ValidatePerformerSetData() const;

    // ---- Playback (PerformerListPlayback.cpp) -----------------------------------------------------------------
    // Starts playback over the timeline's playback range, or stops it when it runs. Nothing starts with fewer
    // than two sets, without a timeline, or while the open tool restricts the program (a beep).
    void StartPlayback();
    void StopPlayback();
    // One playback tick at the clock reading now (ms; see GetPlaybackClockNow); only while playing.
    void update(std::int64_t now);
    // The clock playback reads: the music position while the music plays, else the system time in ms.
    static std::int64_t GetPlaybackClockNow();
    // The system time in ms since 1970; tests and the video render replace it (null puts the real one back).
    static std::int64_t GetSystemTimeMs();
    // Answers the clock it replaces (null for the real one).
    static std::function<std::int64_t()> SetSystemClock(std::function<std::int64_t()> clock);
    // The draw function "update" of group "PLS" during playback: every visible performer at the set blend.
    void UpdateFigureAnimations(int pass);
    // What the performer draws with: the list's switches, playback and whether it is selected.
    Performer::DrawFlags GetDrawFlags(const Performer& performer) const;
    double GetAnimationRate() const { return animationRate; }
    const PlaybackClock& GetPlaybackClock() const { return m_clock; }
    // Stops and joins every metronome thread.
    void StopMetronomes();
    // The metronome of the set played last (null before any).
    const ThreadMetronome* GetNewestMetronome() const;

    // ---- The moment (PerformerListMoment.cpp) -----------------------------------------------------------------
    void SetCurrentSetAndCount(int set, int count);
    // Props first, then the others, at the set list's current set and count.
    void UpdatePositions();
    // Both of the above while editing, at the set list's new moment (set, count): each performer's state and
    // position in turn, props first, so that a performer's data is read once per step.
    void MoveToMoment(int set, int count);
    void SetCountsForSet(int set, int counts);

    // ---- Drawing in 3D (PerformerListDraw3D.cpp); names under the view's 204 -----------------------------------
    // The draw function "DrawAllPerformers" of group "PLS"; set -2 is the view's pick pass (GL_SELECT). Under
    // 1081 the groups, 909 and 902 the selection's handles (performer mode, two or more selected), then under
    // 200 each performer by its index. Holding S hides the performers themselves.
    void DrawAllPerformers(int mode, int set, int subset);
    // The connecting lines of the list's own groups (list 0) and the current subset's (list 1).
    void DrawGroups(int mode);
    // Each visible performer's tag on a white leader, when the view shows labels.
    void DrawLabels();
    // The selection in the order it was made, fading from red towards white, and a circle under each.
    void DrawSelectionGroup(int mode);
    // A cyan diamond under every performer that a selected performance-event mark includes.
    void DrawEventMarkers(int mode);
    // The markers of the performers in focus in the current subset (render pass only): the primary focus
    // purple, the secondary yellow; a focus names an instrument or a group.
    void DrawFocusMarkers(int mode);
    // The performers' paths of (set, subset) (set -1: the current moment): under 320 to the next set, under 321
    // from the previous subset, each performer under its index. Pickable only in path mode.
    void DrawPaths(int mode, int set, int subset, bool toNext);
    // The ghost trail of every subset's paths before the current one, when the view shows all paths.
    void DrawAllPaths(int mode);
    // "Halt", the steps per five yards ("8 to 5"), or Small, Medium, Large when the settings ask for words.
    static wxString FormatStepSize(float length);
    // The colour of a path from its step: grey towards blue below 6 to 5, yellow towards red up to 4 to 5.
    static VECTOR4 StepColour(float step);
    // The dashed square from the press point to the mouse point (the form-mode rubber band).
    void DrawSelectionSquare();
    int GetSelectionCount() const { return selection.GetNumberOfMembers(); }

    // ---- Drawing (PerformerListDraw.cpp) ------------------------------------------------------------------------
    // The visible performers of (set, subset) on a page, props first; set -1: the current set and subset (another
    // set is made current at the subset's first count). With a clip (field units x 100, y up, edges inside) only
    // the performers inside it are drawn.
    void DrawPerformersOnPage(wxDC& dc, int set, int subset, const PerformerPage& page, const wxRect* clip);
    // Asks the attached drill page to repaint (erasing).
    void RefreshDrillPage();
    // The drill page redraws, lays its text boxes out again and takes the focus (its subset changed under it).
    void RelayoutDrillPage();
    // The drill page as the model reaches it; installed by the page itself, null when there is none.
    void SetDrillPageLink(DrillPageLink* link) { m_drillPageLink = link; }
    DrillPageLink* GetDrillPageLink() const { return m_drillPageLink; }

    // ---- Files (PerformerListFiles.cpp) -----------------------------------------------------------------------
    // Reset, then read the archive form.
    void LoadFromArchive(qvt::TextIArchive& ar);
    template <class Archive>
    void SaveUniforms(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void LoadUniforms(Archive& ar, const unsigned int version);
    std::shared_ptr<UsedUniformSet> GetUsedUniforms() const;
    // Adds "performers", "positionData" and "performerManagement" to the document object; false when cancelled
    // (nothing added).
    bool EmitJsonRapid(rapidjson::Value& document, rapidjson::Document::AllocatorType& allocator,
                       const ProgressCallback& progress = ProgressCallback());
    // Rebuilds the list from those members; false when the import was cancelled.
    bool ImportJsonRapid(const rapidjson::Value& document, const ProgressCallback& progress = ProgressCallback());
    // The same with the `positionCount` elements of "positionData" read from `positions`, one at a time, not
    // from the document, whose "positionData" must still be an array (it may be left empty). Without a count the
    // elements are counted as they are read (while the file is still being parsed): a count that differs from the
    // performers' then leaves the list empty, as a count known before does.
    bool ImportJsonRapid(const rapidjson::Value& document, std::optional<std::size_t> positionCount,
                         const PositionElements& positions, const ProgressCallback& progress);
    void EmitUniformManifestRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    void ImportUniformManifestRapid(const rapidjson::Value& object);
    // Adds "performers" (the performers' JSON forms) to the root object of an ensemble document.
    void EmitEnsembleJsonRapid(rapidjson::Value& root, rapidjson::Document::AllocatorType& allocator) const;

    // ---- Copy, paste, switch and revert (PerformerListCopyPaste.cpp) ------------------------------------------
    void CopyPerformerPositions(PerformerGroup* group, int set, int subset);
    void PastePerformerPositions(int set, int subset);
    void RevertSelectionTo(int targetSet, int targetSubset, bool stepThrough);
    void SwitchPerformers(PerformerGroup* group, int rotation, int targetSet, int targetSubset);
    void prv_SwitchPerformers(PerformerGroup* group, int rotation, int set, int subset, int finalSubset,
                              bool copyPaths);
    void SwitchPerformersForms(const std::shared_ptr<Performer>& performerA,
                               const std::shared_ptr<Performer>& performerB, int set, int subset);

private:
    PerformerListSingleton();
    ~PerformerListSingleton();

    void InstallServices();
    // The function group "PLS" holds only the named draw function.
    void SetDrawFunction(bool playingFunction);
    // Playback's count step at a tick at the timeline position: the moment advances one count; true when playback
    // stopped.
    bool AdvanceCount(std::int64_t position, bool& setStart, bool& subsetStart);
    // The pace of the set played from its count on (count 1 of the set, or the first count played in it): the
    // figures' step rate, the time per count and the metronome's beats to the set's end, in phase with the
    // count's time at the timeline position.
    void BeginSetPace(int set, int count, std::int64_t position);
    // lateMs: how long ago (real time) the set's first beat was due.
    void StartMetronome(float tempo, int beats, std::int64_t lateMs);
    // A drag of the point of a path that a press picked.
    void prv_DragPath(bool next, int set, int subset);
    // The performer with the largest step into the subset (the selection's, else everyone's in it), shown on the
    // information panel.
    const Performer* prv_ShowLargestStep(int previousSet, int stepCount, int set, int subset);
    void RemoveServices();
    // Resolves set -1 (current set and subset) and subset -1 (current subset).
    void ResolveMoment(int& set, int& subset) const;
    void AddUniformsOf(const Performer& performer, UsedUniformSet& uniforms) const;
    void FinishLoad();
    // The index of the performer of that number, -1 when none; never logs.
    int FindIndex(std::int32_t number) const;
    // Enters the performer at index i into the number-to-index table.
    void prv_IndexPerformerAt(std::size_t i);
    // Enters the performer just appended, as a whole new table would hold it: an add costs the same however long
    // the list is.
    void prv_IndexAddedPerformer();
    PerformerPtr prv_AddNumberedPerformer(std::int32_t number, float x, float y, const wxString& model);
    // Empties the list and only then lets its performers go. A group told that a member ended looks the member up
    // again by its name; while the list still held the ending performer it would be handed that very performer,
    // take it back from the dead and end it again, without end.
    void prv_ReleaseAllPerformers();
    // The indices of the performers that are props, found again when performers came or went or any performer
    // changed kind since they were last found.
    const std::vector<std::uint32_t>& PropIndices() const;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static PerformerListSingleton* s_instance;

    Groups _functionList{true};
    Groups performerGroups{true};
    std::string pickedGroupName;
    VECTOR3 mouseDownPoint{0.0f, 0.0f, 0.0f};
    VECTOR3 mousePoint{0.0f, 0.0f, 0.0f};
    PathPick pathPick;
    bool pathPickPending = false;
    WidgetRotate rotateWidget;
    WidgetExpand expandWidget;
    WidgetSlant slantWidget;
    double animationRate = 1.0;
    PlaybackClock m_clock;
    PerformerVector performers;
    std::vector<std::int32_t> performerHashMap;
    // Numbers too large for the table (they come from files) are kept here instead.
    std::map<std::int32_t, std::int32_t> performerHashOverflow;
    std::int32_t totalPerformersCreated = 0;
    std::vector<int> pickNames;
    std::vector<int> hoverNames;
    std::map<std::string, PerformerCopy> copyClipboard;
    std::unique_ptr<std::vector<VECTOR3>> expandStartPositions;
    bool playing = false;
    bool drawPerformers = true;
    bool drawProps = true;
    bool drawEquipment = false;
    bool showSelectionWidgets = true;
    bool hasHiddenPerformers = false;
    std::int32_t playbackSpeed = 0;
    long long msPerCount = 0;
    bool firstTickPending = false;
    // Whether this playback has taken up the pace of a set yet (BeginSetPace).
    bool m_setPaceBegun = false;
    double setBlend = 0.0;
    // How tall the last drawing of the view drew figures where they stand (a pick sees the same figures).
    qvt::performers::FigureDetail m_figureDetail;
    DrillPanel* drillPanel = nullptr;
    TimelineModel* timeline = nullptr;
    // The metronome threads of the sets played so far (finished ones are dropped as new ones start) and the
    // switch they read, copied from the timeline on every tick.
    std::vector<std::unique_ptr<ThreadMetronome>> m_metronomes;
    std::shared_ptr<std::atomic<bool>> m_metronomeOn = std::make_shared<std::atomic<bool>>(false);
    wxFont fontPerformerLabel;
    std::int16_t hoveredGroup[2] = {-1, -1};
    bool cameraFollowsPerformer = false;
    std::string followedPerformer;
    PerformerGroup selection;
    DrillSetListSingleton* setList = nullptr;
    std::unique_ptr<PerformerListLink> link;
    // Bumped whenever performers come or go (the number table is rebuilt then) and whenever the performers are
    // handed out for changing.
    std::uint64_t m_membershipRevision = 0;
    // PropIndices' answer and the membership and kind revisions it was found at. Indices, not pointers: an
    // answer found before a change the list did not see can miss a prop, never reach a deleted performer.
    mutable std::vector<std::uint32_t> m_propIndices;
    mutable std::uint64_t m_propIndicesMembership = ~std::uint64_t(0);
    mutable std::uint64_t m_propIndicesKind = ~std::uint64_t(0);
    DrillPageLink* m_drillPageLink = nullptr;
    // The way MoveToMoment takes the band through the list at its next call.
    bool m_momentBackwards = false;
    // The order MoveToMoment moves the band in, kept between calls for its room.
    std::vector<Performer*> m_momentOrder;
};

BOOST_CLASS_VERSION(PerformerListSingleton, 7)
BOOST_CLASS_TRACKING(PerformerListSingleton, boost::serialization::track_never)

// The performer list, for the sources that work with it throughout; created on first use.
inline PerformerListSingleton& Performers()
{
    return *PerformerListSingleton::GetInstance();
}
