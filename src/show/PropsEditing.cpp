/*
 * Applies edits to the props of the selected performers and works out what a panel should show of
 * them. SyncWithSelection copies the selection into m_selected; m_currentIndex, m_currentPart and
 * m_combined then decide, through GetEditedProp and GetEditedProps, which props an edit reaches.
 * Apart from SetLabel, the property setters record the undo step first and change the props after
 * it. Combined edit freezes the selected list while one part of one prop is worked on. A drag
 * starts in PickPart, which records its step, and goes on in DragPart, which records nothing.
 */
#include "show/PropsEditing.h"

#include "edits/EditCommit.h"
#include "edits/PerformerDetailEdits.h"
#include "edits/PropEdits.h"
#include "foundation/Misc.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountEventState.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>
#include <map>

namespace qvt::show {

namespace {

PerformerListSingleton& PropPerformers()
{
    return *PerformerListSingleton::GetInstance();
}

VECTOR2 Minus(const VECTOR2& a, const VECTOR2& b)
{
    return VECTOR2(a.x - b.x, a.y - b.y);
}

// Used both ways, so it must stay one constant: GetState multiplies by it and SetDimension divides
// by it. A stored 1.5 shows as 30 feet, and 30 feet typed in is stored as 1.5.
constexpr float kFeetPerUnit = 20.0f;

}  // namespace

PropsEditing::PropsEditing() = default;

PropsEditing::~PropsEditing() = default;

// A performer without an upper body angle in its current state counts as facing 0, so the
// placement arithmetic in Combine and DragPart needs no special case for it.
float PropsEditing::FacingOf(const Performer& performer)
{
    const CEAngleUpperBody* angle = performer.GetCurrentStateValues().GetAngleUpperBody();
    return angle ? angle->GetAngle() : 0.0f;
}

// ---- Selection --------------------------------------------------------------------------------------------------

void PropsEditing::SyncWithSelection()
{
    // In combined edit the list stays frozen, because m_currentIndex and m_currentPart point into
    // it and a change of selection would swap the carrier under the part being edited.
    if (m_combined)
        return;
    m_selected.clear();
    const PerformerGroup* selection = PropPerformers().GetSelection(false);
    for (int i = 0; selection && i < selection->GetNumberOfMembers(); ++i) {
        auto performer = std::dynamic_pointer_cast<Performer>(selection->GetMemberAt(i));
        if (performer && performer->IsProp())
            m_selected.push_back(performer);
    }
    // The current prop is kept as an index, not as a performer, so it survives a rebuild only
    // while it is still in range. With three props and index 2, shrinking the selection to two
    // resets it to 0, and the part with it.
    if (!selection || m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_selected.size())) {
        m_currentIndex = 0;
        m_currentPart = 0;
    }
}

std::shared_ptr<Performer> PropsEditing::GetCurrentPropPerformer() const
{
    // Out of range is an ordinary state here: Next and Previous set -1 on an empty list, and
    // Delete may leave the index one past the end until the next sync. Callers must expect null.
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_selected.size()))
        return nullptr;
    return m_selected[static_cast<size_t>(m_currentIndex)];
}

std::string PropsEditing::GetCurrentPropName() const
{
    auto performer = GetCurrentPropPerformer();
    return performer ? performer->GetName() : std::string();
}

PropMulti* PropsEditing::CurrentMulti() const
{
    auto performer = GetCurrentPropPerformer();
    PropBase* prop = performer ? performer->GetProp() : nullptr;
    // The downcast rests on IsMulti alone telling the two kinds of prop apart; the other casts
    // here rely on the same rule.
    return prop && prop->IsMulti() ? static_cast<PropMulti*>(prop) : nullptr;
}

// Null when there is no current performer, when it carries no prop, or when combined edit is on
// and the current prop is not combined. The pointer belongs to the performer or its combined prop,
// so it must not be kept across a delete, load or combine.
PropBase* PropsEditing::GetEditedProp(bool whole) const
{
    auto performer = GetCurrentPropPerformer();
    if (!performer || !performer->GetProp())
        return nullptr;
    if (!m_combined || whole)
        return performer->GetProp();
    PropMulti* multi = CurrentMulti();
    return multi ? multi->GetProp(m_currentPart) : nullptr;
}

Prop* PropsEditing::GetEditedSingleProp() const
{
    PropBase* prop = GetEditedProp();
    return prop && !prop->IsMulti() ? static_cast<Prop*>(prop) : nullptr;
}

// Outside combined edit an edit reaches the whole selection; inside it, just the current part. The
// list is empty when nothing can be edited, so the setters' loops then do nothing.
std::vector<PropBase*> PropsEditing::GetEditedProps() const
{
    std::vector<PropBase*> props;
    if (m_combined) {
        if (PropBase* part = GetEditedProp())
            props.push_back(part);
        return props;
    }
    for (const auto& performer : m_selected)
        if (performer->GetProp())
            props.push_back(performer->GetProp());
    return props;
}

// Combined props are left out, since type, model, faces, colour and size are set on single props
// here. In a mixed selection those edits pass the combined ones by.
std::vector<Prop*> PropsEditing::GetEditedSingleProps() const
{
    std::vector<Prop*> singles;
    for (PropBase* prop : GetEditedProps())
        if (!prop->IsMulti())
            singles.push_back(static_cast<Prop*>(prop));
    return singles;
}

// Picks the prop whose values stand for the whole selection: the first single prop from the
// current one onwards, wrapping round. With three selected and index 2 the order tried is 2, 0, 1.
Prop* PropsEditing::GetRepresentativeProp() const
{
    if (m_combined)
        return GetEditedSingleProp();
    const int count = static_cast<int>(m_selected.size());
    for (int step = 0; step < count; ++step) {
        // The clamp keeps an index of -1 from giving a negative remainder, which would become a
        // huge subscript.
        const int i = (std::max(0, m_currentIndex) + step) % count;
        PropBase* prop = m_selected[static_cast<size_t>(i)]->GetProp();
        if (prop && !prop->IsMulti())
            return static_cast<Prop*>(prop);
    }
    return nullptr;
}

// With no single prop to look at the loop falls through to true. GetState asks only after it has
// found a representative prop, so that answer does not reach the panel.
bool PropsEditing::AllEditedAreModels() const
{
    if (m_combined)
        return false;
    for (Prop* prop : GetEditedSingleProps())
        if (prop->GetType() != PROP_MODEL)
            return false;
    return true;
}

// True for an empty selection too; GetState has already returned by then for want of an edited
// prop. A performer without a prop counts as not combined.
bool PropsEditing::AllSelectedAreCombined() const
{
    if (m_combined)
        return false;
    for (const auto& performer : m_selected)
        if (!performer->GetProp() || !performer->GetProp()->IsMulti())
            return false;
    return true;
}

// Fills the state in stages and returns early, so the fields of a later stage keep their defaults:
// the list comes first, then the flags of the edited prop, then the values of the edit section.
PropsEditing::State PropsEditing::GetState() const
{
    State state;
    auto current = GetCurrentPropPerformer();
    const std::shared_ptr<PerformerGroup> props = PropPerformers().GetPropsGroup();
    for (int i = 0; props && i < props->GetNumberOfMembers(); ++i) {
        auto performer = std::dynamic_pointer_cast<Performer>(props->GetMemberAt(i));
        if (!performer)
            continue;
        // The index is taken from the list being built, not from the group, because members that
        // are not performers are skipped and the two counts can drift apart.
        if (current && performer->GetProp() == current->GetProp())
            state.listSelection = static_cast<int>(state.list.size());
        state.list.push_back(wxString::FromUTF8(performer->GetTag().c_str()));
        state.listNames.push_back(performer->GetName());
    }
    PropBase* edited = GetEditedProp();
    if (!edited)
        return state;
    state.hasEdited = true;
    // An edited prop implies a current performer, so current cannot be null from here on.
    state.label = wxString::FromUTF8(current->GetTag().c_str());
    state.standable = edited->IsStandable();
    state.combined = m_combined;
    state.canCombine = !m_combined && m_selected.size() >= 2;
    state.canEditCombined = m_combined || edited->IsMulti();
    state.canReplace = true;
    // With nothing but combined props selected there is no single prop whose values could fill the
    // edit section, so it stays disabled.
    if (AllSelectedAreCombined())
        return state;
    const Prop* shown = GetRepresentativeProp();
    if (!shown)
        return state;
    state.editSection = true;
    state.modelEnabled = AllEditedAreModels();
    state.facesEnabled = !state.modelEnabled;
    state.type = shown->GetType();
    state.modelName = shown->GetModelName();
    state.width = shown->GetSize().x * kFeetPerUnit;
    state.height = shown->GetSize().z * kFeetPerUnit;
    state.depth = shown->GetSize().y * kFeetPerUnit;
    const VECTOR3& colour = shown->GetColour();
    // Components from 0 to 1 are scaled to bytes and truncated: 0.5 gives 127.5 and so 127.
    state.colour = wxColour(static_cast<unsigned char>(colour.x * 255), static_cast<unsigned char>(colour.y * 255),
                            static_cast<unsigned char>(colour.z * 255));
    for (int face = 0; face < PROP_FACE_COUNT; ++face) {
        state.faceOn[static_cast<size_t>(face)] = shown->GetFace(face).enabled;
        const wxString& path = shown->GetFace(face).path;
        state.faceNames[static_cast<size_t>(face)] = path.empty() ? _("No Image") : wxFileName(path).GetFullName();
    }
    return state;
}

// ---- Undo -------------------------------------------------------------------------------------------------------

std::vector<std::string> PropsEditing::SelectedNames() const
{
    std::vector<std::string> names;
    for (const auto& performer : m_selected)
        names.push_back(performer->GetName());
    return names;
}

// Must run before the props change, because the step is staged from them as they stand. In
// combined edit only the current performer is staged, whatever wholeSelection says.
void PropsEditing::RecordUndo(bool wholeSelection, bool merge, int kind)
{
    // A continued run records nothing more: its first step already holds the state before the run.
    // Spinning the width from 10 to 12 feet in several ticks gives one step; a height tick after
    // it has another kind and starts a new one.
    if (merge && m_lastRun && m_lastKind == kind && m_lastRun->IsNewestStep())
        return;
    auto commit = std::make_unique<edits::EditCommit>("Change Prop");
    const bool all = wholeSelection && !m_combined;
    edits::StagePropChange(*commit, all ? SelectedNames() : std::vector<std::string>{GetCurrentPropName()});
    commit->Push();
    if (merge) {
        m_lastRun = std::move(commit);
        m_lastKind = kind;
    } else {
        // An edit that does not merge ends the run, so a later spin of the same dimension opens
        // its own step.
        m_lastRun.reset();
        m_lastKind = 0;
    }
}

// ---- Create and manage -------------------------------------------------------------------------------------------

std::string PropsEditing::CreateProp(bool duplicate)
{
    std::unique_ptr<PropBase> prop;
    if (duplicate) {
        // In combined edit this is the current part, so duplicating there makes a separate prop
        // performer from that part alone.
        PropBase* edited = GetEditedProp();
        if (!edited)
            return std::string();
        prop = edited->Clone();
    } else {
        prop = std::make_unique<Prop>();
    }
    const std::string made = edits::AddPropPerformer(std::move(prop));
    // Whoever stands where it is made steps onto it.
    UpdatePositions();
    return made;
}

void PropsEditing::Delete()
{
    PropMulti* multi = m_combined ? CurrentMulti() : nullptr;
    // The last part is never removed on its own; deleting it takes the whole performer out through
    // the path below.
    if (multi && multi->GetNumberOfParts() > 1) {
        RecordUndo(true, false, 0);
        multi->RemovePart(m_currentPart);
        // Steps back to a part that still exists. Of four parts, removing part 2 shows part 1;
        // removing part 0 wraps to part 2, the last of the three left.
        Previous();
        UpdatePositions();
        return;
    }
    // The name is copied before the list entry is erased, because the lookup goes through the
    // current index.
    const std::string name = GetCurrentPropName();
    if (name.empty())
        return;
    // Combined edit must end here, or SyncWithSelection would go on refusing to rebuild the list
    // for a prop that is gone.
    if (m_combined)
        ToggleCombinedEdit();
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_selected.size()))
        m_selected.erase(m_selected.begin() + m_currentIndex);
    edits::DeletePerformer(name);
    UpdatePositions();
}

// Steps through the parts in combined edit and through the selected props otherwise, wrapping at
// the end. The count is checked before the remainder is taken, as a remainder by zero is
// undefined.
void PropsEditing::Next()
{
    if (m_combined) {
        if (PropMulti* multi = CurrentMulti(); multi && multi->GetNumberOfParts() > 0)
            m_currentPart = (m_currentPart + 1) % multi->GetNumberOfParts();
        return;
    }
    if (m_selected.empty()) {
        m_currentIndex = -1;
        return;
    }
    m_currentIndex = (m_currentIndex + 1) % static_cast<int>(m_selected.size());
}

void PropsEditing::Previous()
{
    if (m_combined) {
        if (PropMulti* multi = CurrentMulti(); multi && multi->GetNumberOfParts() > 0)
            m_currentPart = m_currentPart > 0 ? m_currentPart - 1 : multi->GetNumberOfParts() - 1;
        return;
    }
    if (m_selected.empty()) {
        m_currentIndex = -1;
        return;
    }
    m_currentIndex = m_currentIndex > 0 ? m_currentIndex - 1 : static_cast<int>(m_selected.size()) - 1;
}

void PropsEditing::SelectListEntry(const std::string& performerName)
{
    // Looked up before the selection is cleared, so an unknown name leaves the selection as it
    // was.
    if (!PropPerformers().GetPerformerByName(performerName))
        return;
    PropPerformers().ClearSelection();
    PropPerformers().SelectPerformer(performerName, false);
    PropPerformers().ShowSelectedCount();
}

bool PropsEditing::ToggleCombinedEdit()
{
    // Only entering is checked; leaving always succeeds, which Delete relies on.
    if (!m_combined) {
        PropBase* edited = GetEditedProp();
        if (!edited || !edited->IsMulti()) {
            wxLogError("ToolPrPanel::OnButtonMultiMode: Current Prop is not a PropMulti! not entering MultiMode");
            return false;
        }
    }
    m_combined = !m_combined;
    // Part and drag handle have no meaning across the switch, so both are reset in either
    // direction; DragPart then refuses until a new pick.
    m_currentPart = 0;
    m_dragHandle = 0;
    return true;
}

// ---- Properties ---------------------------------------------------------------------------------------------------

void PropsEditing::UpdatePositions() const
{
    PropPerformers().UpdatePositions();
}

void PropsEditing::SetStanding(bool standing)
{
    RecordUndo(true, false, 0);
    for (PropBase* prop : GetEditedProps())
        prop->SetStandable(standing);
    UpdatePositions();
}

void PropsEditing::SetFaceEnabled(int face, bool on)
{
    RecordUndo(true, false, 0);
    for (Prop* prop : GetEditedSingleProps())
        prop->GetFace(face).enabled = on;
}

// A failure does not stop the loop: the remaining props still get their image, and the result
// turns false.
bool PropsEditing::LoadFaceImage(int face, const wxString& path)
{
    RecordUndo(true, false, 0);
    bool all = true;
    wxString kept;
    for (Prop* prop : GetEditedSingleProps()) {
        // The last argument is true just for the front of a cutout, the same case that enables the
        // back face below.
        if (!prop->LoadTexture(path, face, face == PROP_FACE_FRONT && prop->GetType() == PROP_CUTOUT)) {
            wxLogError("ToolPrPanel::OnButtonLoadtexture: Could not load %s", wxFileName(path).GetFullName());
            all = false;
        } else if (prop->GetFace(face).path == path) {
            // A picture from outside the content folders would be refused when the drill is opened again.
            if (kept.empty())
                kept = qvt::misc::KeepWhereDrillsRead(path, qvt::misc::GetPropsDir(false));
            prop->GetFace(face).path = kept;
        }
        prop->GetFace(face).enabled = true;
        if (face == PROP_FACE_FRONT && prop->GetType() == PROP_CUTOUT)
            prop->GetFace(PROP_FACE_BACK).enabled = true;
    }
    return all;
}

void PropsEditing::SetType(int type)
{
    RecordUndo(true, false, 0);
    for (Prop* prop : GetEditedSingleProps()) {
        prop->SetType(type);
        // A prop turned into a model takes the table size of the model name it already has; a name
        // not in the table leaves the size to SetType.
        if (type == PROP_MODEL)
            ApplyPitModelSize(*prop, prop->GetModelName());
    }
}

void PropsEditing::SetModel(const wxString& modelName)
{
    RecordUndo(true, false, 0);
    for (Prop* prop : GetEditedSingleProps()) {
        prop->SetModelName(modelName);
        prop->SetType(PROP_MODEL, true);
        ApplyPitModelSize(*prop, modelName);
    }
}

void PropsEditing::SetColour(const wxColour& colour)
{
    RecordUndo(true, false, 0);
    const VECTOR3 value(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f);
    for (Prop* prop : GetEditedSingleProps())
        prop->SetColour(value);
}

void PropsEditing::SetDimension(int axis, double feet, int kind)
{
    RecordUndo(true, true, kind);
    for (Prop* prop : GetEditedSingleProps()) {
        VECTOR3 size = prop->GetSize();
        size.v[axis] = static_cast<float>(feet / kFeetPerUnit);
        prop->SetSize(size);
    }
    // A changed height moves whoever stands on the prop, so the positions are worked out again.
    UpdatePositions();
}

void PropsEditing::SetWidth(double feet)
{
    SetDimension(0, feet, 1);
}

void PropsEditing::SetHeight(double feet)
{
    SetDimension(2, feet, 2);
}

void PropsEditing::SetDepth(double feet)
{
    SetDimension(1, feet, 3);
}

void PropsEditing::SetLabel(const wxString& text)
{
    const std::string name = GetCurrentPropName();
    auto performer = PropPerformers().GetPerformerByName(name);
    const std::string tag(text.utf8_str());
    // An unchanged text returns before anything is staged, so showing the label again adds no step
    // to the history.
    if (!performer || performer->GetTag() == tag)
        return;
    // Typing on extends the step of the last key while it is the newest; another prop's label is a step of its own.
    if (!m_labelTyping || m_labelPerformer != name) {
        m_labelTyping = std::make_unique<edits::EditCommit>("Prop Label");
        m_labelPerformer = name;
    }
    // The order matters: the details are staged with the old tag, the tag is changed, and only
    // then is the step amended.
    edits::StagePerformerDetails(*m_labelTyping, *performer);
    performer->SetTag(tag);
    m_labelTyping->Amend();
}

// Table entries are ten times the stored size. BigChair's 2.75 becomes 0.275, which the panel
// shows as 5.5 feet wide.
bool PropsEditing::ApplyPitModelSize(Prop& prop, const wxString& modelName)
{
    static const std::map<wxString, VECTOR3> sizes = {
        {"BigChair", {2.75f, 2.5f, 1.425f}},  {"ConcertBass", {1.5f, 0.75f, 2.75f}},
        {"DrumKit", {1.75f, 1.5f, 1.75f}},    {"Gong", {1.75f, 0.25f, 2.1f}},
        {"Marimba", {3.25f, 1.25f, 1.5f}},    {"Synth", {2.5f, 0.75f, 1.4f}},
        {"Timpani20", {0.75f, 0.75f, 1.1f}},  {"Timpani23", {1.0f, 1.0f, 1.1f}},
        {"Timpani26", {1.1f, 1.1f, 1.1f}},    {"Timpani29", {1.25f, 1.25f, 1.1f}},
        {"Timpani33", {1.25f, 1.25f, 1.1f}},  {"TubeBells", {1.4f, 0.25f, 2.75f}},
        {"Vibraphone", {2.6f, 1.25f, 1.5f}},  {"Xylophone", {3.1f, 1.25f, 1.5f}},
    };
    const auto found = sizes.find(modelName);
    if (found == sizes.end())
        return false;
    const VECTOR3& size = found->second;
    prop.SetSize(VECTOR3(size.x / 10.0f, size.y / 10.0f, size.z / 10.0f));
    return true;
}

// ---- Files and combining ------------------------------------------------------------------------------------------

bool PropsEditing::LoadFile(const wxString& path, wxString& errorText)
{
    // Read before anything is touched, so a file that cannot be read leaves both the prop and the
    // history alone.
    std::unique_ptr<PropBase> prop = PropBase::ReadFile(path, errorText);
    if (!prop)
        return false;
    auto performer = GetCurrentPropPerformer();
    if (!performer) {
        // One step that brings the performer back with the loaded prop, not with a default one.
        const bool made = !edits::AddPropPerformer(std::move(prop)).empty();
        UpdatePositions();
        return made;
    }
    RecordUndo(false, false, 0);
    // The whole prop of the performer is replaced, even in combined edit. The step is recorded
    // first because the old prop is let go here; release hands the new one over together with the
    // deleter that will free it.
    performer->DetachProp();
    performer->SetPropWithDeleter(prop.release(), [](PropBase* held) { delete held; });
    UpdatePositions();
    return true;
}

bool PropsEditing::SaveFile(const wxString& path) const
{
    const PropBase* prop = GetEditedProp();
    if (!prop) {
        wxLogWarning("ToolPrPanel::OnButtonSaveProp - no prop to save");
        return false;
    }
    return PropBase::WriteFile(path, *prop);
}

// Turns a field position into the base's own frame: the difference is taken first, then rotated
// back by the base's facing. With the base at (1, 1) facing 0, a member at (3, 1) gets the offset
// (2, 0, 0).
VECTOR3 PropsEditing::CombinedOffset(const VECTOR2& memberAt, const VECTOR2& baseAt, float baseAngle)
{
    const VECTOR2 local = RotateVector2(Minus(memberAt, baseAt), -baseAngle);
    return VECTOR3(local.x, local.y, 0.0f);
}

// Builds the combined prop from copies, gives it to the current performer and only then deletes
// the others, whose props are read until the loop ends.
bool PropsEditing::Combine()
{
    auto base = GetCurrentPropPerformer();
    if (!base || !base->GetProp())
        return false;
    // One step: the props and the performers that leave come back whole with its undo.
    edits::EditCommit commit("Combine Props");
    // Staged before DetachProp, while the performers still carry the props that undo has to bring
    // back.
    edits::StagePropPerformersLeaving(commit);
    auto detached = base->DetachProp();
    std::unique_ptr<PropMulti> combined;
    // A base that is already combined keeps its parts and their placement. A single one becomes
    // the first part at offset zero and angle zero, since the carrier's frame is its own.
    if (detached->IsMulti()) {
        combined = std::make_unique<PropMulti>(static_cast<const PropMulti&>(*detached));
    } else {
        combined = std::make_unique<PropMulti>();
        combined->AddPart(std::make_unique<Prop>(static_cast<const Prop&>(*detached)), 0.0f, VECTOR3());
    }
    detached.reset();
    const float baseAngle = FacingOf(*base);
    const VECTOR2 baseAt(base->GetCurrentPosition().GetPosition());

    std::vector<std::string> gone;
    for (size_t i = 0; i < m_selected.size(); ++i) {
        if (static_cast<int>(i) == m_currentIndex)
            continue;
        const auto& member = m_selected[i];
        PropBase* prop = member->GetProp();
        if (!prop)
            continue;
        const float angle = FacingOf(*member);
        const VECTOR2 at(member->GetCurrentPosition().GetPosition());
        if (!prop->IsMulti()) {
            // Angles are stored relative to the base, so a member facing 90 on a base facing 30
            // becomes a part at 60.
            combined->AddPart(std::make_unique<Prop>(static_cast<const Prop&>(*prop)), angle - baseAngle,
                              CombinedOffset(at, baseAt, baseAngle));
        } else {
            const auto* multi = static_cast<const PropMulti*>(prop);
            for (int p = 0; p < multi->GetNumberOfParts(); ++p) {
                const PropBase* part = multi->GetProp(p);
                if (!part || part->IsMulti())
                    continue;  // nested combined parts are dropped
                const auto* single = static_cast<const Prop*>(part);
                // A part's position is in its old carrier's frame: it is rotated by that carrier's
                // facing and moved to its place to reach the field, then CombinedOffset brings it
                // into the base's frame. For the angle, a carrier at 90, a base at 30 and a part
                // at 10 give 70.
                VECTOR2 placed = RotateVector2(VECTOR2(single->GetPosition()), angle);
                placed += at;
                combined->AddPart(std::make_unique<Prop>(*single), angle - baseAngle + single->GetAngle(),
                                  CombinedOffset(placed, baseAt, baseAngle));
            }
        }
        // Names are collected and the performers deleted after the loop, so m_selected and the
        // props it leads to stay intact while they are read.
        gone.push_back(member->GetName());
    }
    base->SetProp(std::move(combined));
    // Holds the base by itself, because the list is replaced by this single entry and the index
    // reset to match.
    auto keep = m_selected[static_cast<size_t>(m_currentIndex)];
    for (const std::string& name : gone) {
        PropPerformers().RemoveFromSelection(name);
        PropPerformers().DeletePerformer(name);
    }
    PropPerformers().ShowSelectedCount();
    m_selected = {keep};
    m_currentIndex = 0;
    commit.Push();
    return true;
}

// ---- Parts on the field -------------------------------------------------------------------------------------------

bool PropsEditing::PickPart(int propIndex, int part, int handle)
{
    PropMulti* multi = CurrentMulti();
    if (!m_combined || !multi || propIndex != m_currentIndex)
        return false;
    if (handle == 0) {
        if (part < 0 || part >= multi->GetNumberOfParts())
            return false;
        m_currentPart = part;
        m_dragHandle = 1;
    } else {
        m_dragHandle = handle;
    }
    RecordUndo(false, false, 0);
    return true;
}

bool PropsEditing::GetRotateWidget(VECTOR2& centre, float& angle) const
{
    const Prop* part = m_combined ? GetEditedSingleProp() : nullptr;
    if (!part)
        return false;
    centre = VECTOR2(part->GetPosition());
    angle = part->GetAngle();
    return true;
}

// Works in the carrier's frame, where part positions are stored: the pointer is taken relative to
// the carrier and rotated back by its facing. Without that, parts of a turned carrier would move
// off at an angle to the pointer.
bool PropsEditing::DragPart(const VECTOR3& point)
{
    auto performer = GetCurrentPropPerformer();
    Prop* part = m_combined ? GetEditedSingleProp() : nullptr;
    if (!performer || !part || m_dragHandle == 0)
        return false;
    const VECTOR2 local =
        RotateVector2(Minus(VECTOR2(point), VECTOR2(performer->GetCurrentPosition().GetPosition())),
                      -FacingOf(*performer));
    if (m_dragHandle == 903) {
        part->SetPosition(VECTOR3(local.x, local.y, 0.0f));
    } else if (m_dragHandle == 904) {
        const VECTOR2 arm = Minus(local, VECTOR2(part->GetPosition()));
        // The angle is absolute, from the part's centre to the pointer, not added to the old one:
        // an arm of (0, 1) gives 90 degrees and (1, 1) gives 45.
        part->SetAngle(static_cast<float>(std::atan2(arm.y, arm.x) * 180.0 / M_PI));
    } else {
        part->SetPosition(VECTOR3(local.x, local.y, 0.0f));
    }
    return true;
}

}  // namespace qvt::show
