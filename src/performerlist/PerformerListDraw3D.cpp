// What the performer list draws in the 3D and top views: the performers with their pick names, their group lines,
// labels, the selection and its handles, event markers and the form-mode rubber band.

#include "performerlist/PerformerListSingleton.h"

#include "field/ScreenScale.h"
#include "foundation/FieldServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PickNames.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/PerformerSetData.h"
#include "platform/KeyState.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "sets/Subset.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <vector>

#include <GL/gl.h>

namespace {

// Passed as the set number, this value asks DrawAllPerformers and DrawPaths for a GL_SELECT pass.
// Being negative, it also takes the current-set branch in DrawPaths, so a pick tests the paths of
// the picture that is current.
constexpr int kPickPass = -2;

bool ShowsGroups()
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    return settings && settings->GetShowGroups();
}

// The groups of the current subset of the current set, or none.
Groups* CurrentSubsetGroups()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // An index of -1 stands for the current set or subset, so an empty set list is ruled out
    // before the lookup.
    if (sets->GetNumberOfSets() == 0)
        return nullptr;
    DrillSet* set = sets->GetDrillSetAt(-1);
    Subset* subset = set ? set->GetSubset(-1) : nullptr;
    return subset ? &subset->GetPerformerGroups() : nullptr;
}

void Vertex(const VECTOR3& p, float z)
{
    glVertex3f(p.x, p.y, z);
}

} // namespace

// Everything drawn here shares one slot at the bottom of the GL name stack, which says what kind
// of thing was hit; parts that need an index push more names above it. A hit on the performer at
// index 4 thus reads kPickPerformer, 4. Pushes and pops must balance on each way out, or the names
// of whatever is drawn next shift by a level.
void PerformerListSingleton::DrawAllPerformers(int mode, int set, int subset)
{
    const unsigned int renderMode = set == kPickPass ? GL_SELECT : GL_RENDER;
    (void)mode;
    // Drawing outside playback: the delayed count events no longer scale with a played set. During playback the
    // time per count stays, whatever view draws.
    if (!playing)
        msPerCount = 0;
    glPushName(kPickGroupLine);
    if (ShowsGroups())
        DrawGroups(static_cast<int>(renderMode));
    if (qvt::GetProgramServices().GetToolMode() == TOOL_MODE_PERFORMER && GetSelectionCount() > 1 &&
        showSelectionWidgets) {
        glLoadName(kPickExpand);
        expandWidget.DrawGL(renderMode);
        glLoadName(kPickRotate);
        rotateWidget.DrawGL(renderMode, true);
    }
    // DrawPaths overwrites the bottom name and may return early, but it leaves the stack as deep
    // as it found it, so the performer name can be loaded afterwards.
    DrawPaths(static_cast<int>(renderMode), set, subset, true);
    // While S is held the figures are neither drawn nor pickable, which leaves the group lines,
    // handles and paths beneath them within reach. One name has been pushed so far, hence the
    // single pop.
    if (qvt::platform::IsKeyDown('S')) {
        glPopName();
        return;
    }
    glLoadName(kPickPerformer);
    glPushName(0);
    // A pick sees the figures as the picture shows them, though its projection is narrowed to the pick.
    if (renderMode == GL_RENDER)
        m_figureDetail = qvt::performers::ReadFigureDetail();
    for (size_t i = 0; i < performers.size(); ++i) {
        // The name is the index in performers, counting hidden and empty entries, so a pick leads
        // straight back to performers[i].
        glLoadName(static_cast<GLuint>(i));
        if (!performers[i]) {
            wxLogError("PLS::DrawAllPerformers performer doesn't exist!: %i", static_cast<int>(i));
            continue;
        }
        if (performers[i]->IsVisible())
            performers[i]->Draw(renderMode, GetDrawFlags(*performers[i]));
    }
    glPopName();
    glPopName();
}

// Adds three names above the caller's slot: the list (0 for the drill's own groups, 1 for the
// current subset's), the group's index in that list, and the member a segment starts from. A hit
// on the segment leaving member 2 of the subset's fifth group reads kPickGroupLine, 1, 4, 2.
// Skipped groups still use up their index, so the names match GetGroups().
void PerformerListSingleton::DrawGroups(int /*mode*/)
{
    Groups* lists[2] = {&performerGroups, CurrentSubsetGroups()};
    float level = 0.7f;
    glPushName(0);
    for (int i = 0; i < 2; ++i) {
        glLoadName(static_cast<GLuint>(i));
        glPushName(0);
        const std::vector<Group*> groups = lists[i] ? lists[i]->GetGroups() : std::vector<Group*>();
        for (size_t j = 0; j < groups.size(); ++j) {
            Group* group = groups[j];
            if (!group || group->GetName() == "SELECTION2" || group->GetName() == "COPY")
                continue;
            if (!group->GetPerformerAt<Performer>(0)) {
                wxLogError("PLS::DrawGroups: Performer doesn't exist");
                continue;
            }
            glLoadName(static_cast<GLuint>(j));
            // Successive groups lie 0.05 apart (0.65, 0.60 and so on, running on into the second
            // list), so crossing lines do not compete for the same depth.
            level -= 0.05f;
            const VECTOR4 colour = group->GetColor();
            glColor4f(colour[0], colour[1], colour[2], colour[3]);
            glPushMatrix();
            glLoadIdentity();
            glLineWidth(hoveredGroup[0] == i && hoveredGroup[1] == static_cast<int>(j) ? 8.0f : 4.0f);
            glPushName(0);
            // The line runs through the members the field shows, in the group's order: a hidden member leaves it.
            // A segment is named by the member it starts from (a split of the group goes after that member).
            std::shared_ptr<Performer> from;
            int fromIndex = 0;
            for (int k = 0; k < group->GetNumberOfMembers(); ++k) {
                auto to = group->GetPerformerAt<Performer>(k);
                if (!to) {
                    wxLogError("PLS::DrawGroups: Performer doesn't exist");
                    continue;
                }
                if (!to->IsVisible())
                    continue;
                // Nothing is drawn until a second visible member turns up. With members 0, 1 and 2
                // and member 1 hidden, there is one segment, from 0 to 2, named 0.
                if (from) {
                    // OpenGL does not allow glLoadName between glBegin and glEnd, so a segment
                    // that needs its own name also needs its own begin and end.
                    glLoadName(static_cast<GLuint>(fromIndex));
                    glBegin(GL_LINES);
                    Vertex(from->GetCurrentPosition().GetPosition(), level);
                    Vertex(to->GetCurrentPosition().GetPosition(), level);
                    glEnd();
                }
                from = to;
                fromIndex = k;
            }
            glPopName();
            glPopMatrix();
        }
        glPopName();
    }
    glPopName();
}

void PerformerListSingleton::DrawLabels()
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    if (!settings || !settings->GetShowLabels())
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    const VECTOR4 colour = GlobalSettings::GetInstance()->GetLabelColour();
    const float markerScale = qvt::field::PerformerMarkerScale();
    // The leader lines go out in one run; the tags' glyphs are gathered by the sprite batch, which draws them
    // after the lines, as it did when each line went out on its own.
    struct Label {
        VECTOR3 from;
        VECTOR2 offset;
        const Performer* performer;
    };
    std::vector<Label> labels;
    labels.reserve(performers.size());
    for (const PerformerPtr& performer : performers) {
        if (!performer || !performer->IsVisible())
            continue;
        // Label offsets are stored in hundredths of a field unit and are subtracted from the
        // position. With a marker scale of 1, an offset of (100, 0) at (10, 5) puts the tag at (9,
        // 5), and its leader line stops at 85 percent of the way, at (9.15, 5).
        VECTOR2 o = performer->GetShownLabelOffset(set, subset);
        // Markers grown for a zoomed-out top view push their labels out with them.
        o *= 0.01f * markerScale;
        labels.push_back({performer->GetCurrentPosition().GetPosition(), o, performer.get()});
    }
    if (labels.empty())
        return;
    // Without the depth test, figures standing in front cannot hide the labels. The early returns
    // come before this point, so the test is never left off.
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    for (const Label& label : labels) {
        glVertex3f(label.from.x, label.from.y, 0.0f);
        glVertex3f(label.from.x - 0.85f * label.offset.x, label.from.y - 0.85f * label.offset.y, 0.0f);
    }
    glEnd();
    qvt::FieldServices& field = qvt::GetFieldServices();
    for (const Label& label : labels) {
        glPushMatrix();
        glTranslatef(label.from.x - label.offset.x, label.from.y - label.offset.y, 0.0f);
        field.DrawLabelText(wxString::FromUTF8(label.performer->GetTag()), colour);
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
}

void PerformerListSingleton::DrawSelectionGroup(int /*mode*/)
{
    const int n = selection.GetNumberOfMembers();
    if (n == 0)
        return;
    // Runs from pure red for the first member towards white, showing the selection order. The
    // divisor is larger than n, so the last member never turns fully white: with n = 4 it is 6,
    // and the shades are 0, 0.17, 0.33 and 0.5.
    const auto shade = [n](int i) { return static_cast<float>(i) / static_cast<float>(n + n / 4 + 1); };
    // Gathered first because the circles need matrix calls, which are not allowed inside the line
    // strip's glBegin and glEnd. A missing member is logged once and left out of both passes.
    std::vector<std::pair<VECTOR3, float>> members;
    for (int i = 0; i < n; ++i) {
        auto performer = selection.GetPerformerAt<Performer>(i);
        if (!performer) {
            wxLogError("PLS::DrawSelectionGroup Performer at selection %i does not exist", i);
            continue;
        }
        members.emplace_back(performer->GetCurrentPosition().GetPosition(), shade(i));
    }
    glPushMatrix();
    glLoadIdentity();
    glLineWidth(4.0f);
    glBegin(GL_LINE_STRIP);
    for (const auto& [at, a] : members) {
        glColor3f(1.0f, a, a);
        glVertex3f(at.x, at.y, at.z);
    }
    glEnd();
    for (const auto& [at, a] : members) {
        glColor3f(1.0f, a, a);
        glPushMatrix();
        glTranslatef(at.x, at.y, at.z);
        qvt::GetFieldServices().DrawHighlightCircle();
        glPopMatrix();
    }
    glPopMatrix();
}

void PerformerListSingleton::DrawEventMarkers(int /*mode*/)
{
    glColor3f(0.0f, 1.0f, 1.0f);
    glPushMatrix();
    glLoadIdentity();
    for (const PerformerPtr& performer : performers) {
        if (!performer || performer->GetEventStateFlag() <= 0)
            continue;
        const VECTOR3& at = performer->GetCurrentPosition().GetPosition();
        glPushMatrix();
        glTranslatef(at.x, at.y, 0.0f);
        qvt::GetFieldServices().DrawHighlightDiamond();
        glPopMatrix();
    }
    glPopMatrix();
}

void PerformerListSingleton::DrawSelectionSquare()
{
    glLineWidth(3.0f);
    glColor3f(1.0f, 0.7f, 0.7f);
    // The pattern alternates single bits, stretched by 5, giving dashes and gaps of five pixels
    // each. Stippling is switched off again below so that later lines stay solid.
    glLineStipple(5, 0x5555);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_LOOP);
    glVertex3f(mouseDownPoint.x, mouseDownPoint.y, mouseDownPoint.z);
    glVertex3f(mouseDownPoint.x, mousePoint.y, 0.0f);
    glVertex3f(mousePoint.x, mousePoint.y, mousePoint.z);
    glVertex3f(mousePoint.x, mouseDownPoint.y, 0.0f);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

namespace {

const VECTOR4 kPathDefault(0.2f, 0.2f, 0.2f, 1.0f);
const VECTOR4 kPreviousPathDefault(0.7f, 0.7f, 0.8f, 1.0f);
const VECTOR4 kLargestStep(0.9f, 0.0f, 0.0f, 1.0f);

// The first count (within its set) of the subset.
int FirstCountOf(int set, int subset)
{
    DrillSet* drillSet = DrillSetListSingleton::GetInstance()->GetDrillSetAt(set);
    return drillSet ? drillSet->GetCountInSet(subset, 0) : 0;
}

} // namespace

// Steps under 0.25 fade from a dull grey towards blue: 0 gives (0.75, 0.75, 0.6) and 0.125 gives
// (0.65, 0.65, 0.8). At 0.25 the colour jumps to yellow (1, 1, 0.3), then loses green until it is
// red (1, 0, 0.3) at 0.375, where longer steps are capped. In the terms of FormatStepSize these
// limits are 6 to 5 and 4 to 5.
VECTOR4 PerformerListSingleton::StepColour(float step)
{
    if (step >= 0.25f) {
        const float h = std::min(step, 0.375f) - 0.25f;
        return VECTOR4(1.0f, 1.0f - h / 0.125f, 0.3f, 1.0f);
    }
    const float t = step / 0.25f;
    return VECTOR4(0.75f - 0.2f * t, 0.75f - 0.2f * t, 0.6f + 0.4f * t, 1.0f);
}

wxString PerformerListSingleton::FormatStepSize(float length)
{
    // Taken first, since a length of zero would be divided by below.
    if (length <= 0.01f)
        return wxGetTranslation("Halt");
    // A length of 0.1875 is the 8 to 5 step, and n falls as the step grows: 0.125 gives 12, 0.25
    // gives 6. The words therefore test from the small step down.
    const float n = 8.0f / (length / 0.1875f);
    if (GlobalSettings::GetInstance()->GetStepSizeWords())
        return wxGetTranslation(n >= 12.0f ? wxTRANSLATE("Small")
                                : n >= 7.0f ? wxTRANSLATE("Medium")
                                            : wxTRANSLATE("Large"));
    // Padded to four characters, so single-digit values keep a leading space: 8 becomes " 8.0" and
    // then " 8", while 10 becomes "10.0" and then "10".
    wxString text = wxString::Format("%4.1f", n);
    if (text.EndsWith(".0"))
        text.RemoveLast(2);
    return text + wxGetTranslation(" to 5");
}

// Needs a name slot already open on the stack, as DrawAllPerformers provides, because glLoadName
// replaces the top name and cannot create one. A negative set selects the current set and subset
// together, whatever subset was passed.
void PerformerListSingleton::DrawPaths(int mode, int set, int subset, bool toNext)
{
    const unsigned int renderMode = set == kPickPass || mode == GL_SELECT ? GL_SELECT : GL_RENDER;
    if (set < 0)
        set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    if (subset < 0)
        subset = 0;
    const bool pathMode = qvt::GetProgramServices().GetToolMode() == TOOL_MODE_PATH;
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    if (!settings)
        return;
    int previousSet = set;
    int previousSubset = subset;
    DrillSetListSingleton::GetInstance()->GetPreviousSubset(set, subset, previousSet, previousSubset);
    // Steps are measured one count after the previous picture begins: if that picture starts at
    // count 16, the step at count 17 is used.
    const int stepCount = FirstCountOf(previousSet, previousSubset) + 1;
    const Performer* largest = nullptr;
    // The drill opens with set 1, subset 0. Picks skip both branches, because finding the largest
    // step also rewrites the label on display, which a pick must leave alone.
    if ((set > 1 || subset > 0) && renderMode != GL_SELECT)
        largest = prv_ShowLargestStep(previousSet, stepCount, set, subset);
    else if (renderMode != GL_SELECT)  // nothing moves into the drill's first picture: no step to name
        DrillSetListSingleton::GetInstance()->SetLargestStepLabel(wxString());

    const bool selectedOnly = !selection.IsEmpty();
    // A hidden performer's path goes with it: neither drawn nor left to be picked and edited.
    const auto drawn = [&](const PerformerPtr& p) {
        return p && p->IsVisible() && (!selectedOnly || IsSelected(p->GetName()));
    };
    glLoadName(kPickNextPath);
    // Outside path mode paths are scenery, so a pick passes over them.
    if (renderMode != GL_RENDER && !pathMode)
        return;
    if (settings->GetShowPathsTo() && toNext) {
        glPushName(0);
        for (size_t j = 0; j < performers.size(); ++j) {
            glLoadName(static_cast<GLuint>(j));
            if (drawn(performers[j]))
                performers[j]->DrawPath(set, subset, renderMode, pathMode, &kPathDefault);
        }
        glPopName();
    }
    glLoadName(kPickPreviousPath);
    if (!settings->GetShowPathsFrom())
        return;
    glPushName(0);
    for (size_t j = 0; j < performers.size(); ++j) {
        glLoadName(static_cast<GLuint>(j));
        if (!drawn(performers[j]))
            continue;
        VECTOR4 colour = kPreviousPathDefault;
        // Step colours take precedence; the red mark for the largest step appears when they are
        // off.
        if (settings->GetShowPathColours())
            colour = StepColour(performers[j]->GetStepSizeAtCount(previousSet, stepCount));
        else if (largest == performers[j].get())
            colour = kLargestStep;
        performers[j]->DrawPreviousPath(set, subset, renderMode, pathMode, &colour);
    }
    glPopName();
}

const Performer* PerformerListSingleton::prv_ShowLargestStep(int previousSet, int stepCount, int set, int subset)
{
    // Owns the temporary group for as long as the raw pointer below is in use.
    std::shared_ptr<PerformerGroup> considered;
    PerformerGroup* group = GetSelection(false);
    if (!group) {
        considered = GetPerformersWithSubset(set, subset);
        group = considered.get();
    }
    const Performer* largest = nullptr;
    float largestStep = 0.0f;
    for (int i = 0; group && i < group->GetNumberOfMembers(); ++i) {
        auto performer = group->GetPerformerAt<Performer>(i);
        if (!performer)
            continue;
        const float step = performer->GetStepSizeAtCount(previousSet, stepCount);
        // The first performer is taken whatever the step, so a picture in which nobody moves
        // yields a label of "Halt" and not an empty one. On a tie the earlier performer stays.
        if (!largest || step > largestStep) {
            largest = performer.get();
            largestStep = step;
        }
    }
    // With no performer to weigh (all deleted, or none moving into this subset) the label names none, rather than
    // the step of a performer gone.
    DrillSetListSingleton::GetInstance()->SetLargestStepLabel(largest ? FormatStepSize(largestStep) : wxString());
    return largest;
}

void PerformerListSingleton::DrawAllPaths(int mode)
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() < 2 || performers.empty() || !settings || !settings->GetShowAllPaths() ||
        static_cast<unsigned int>(mode) != GL_RENDER)
        return;
    int currentSubset = 0;
    const int currentSet = sets->GetCurrentSet(&currentSubset);
    const VECTOR4 ghost(40.0f, 40.0f, 40.0f, 0.5f);
    int set = 1;
    int subset = 0;
    // The bound ends the walk even if the current picture is never met, for instance when it is
    // the first one.
    for (int walked = 0; walked < sets->GetTotalSubsets() - 1; ++walked) {
        for (const PerformerPtr& performer : performers) {
            if (!performer || !performer->HasSubset(set, subset))
                continue;
            const PerformerSetData* data = performer->GetSetData(set);
            if (MotionControl* path = data ? data->GetMotionControl() : nullptr) {
                path->SetPathColour(ghost);
                path->Draw(GL_RENDER, false);
            }
        }
        int nextSet = set;
        int nextSubset = subset;
        sets->GetNextSubset(set, subset, nextSet, nextSubset);
        // Tested after drawing, so the picture just before the current one is still included. In a
        // drill without further subsets and with set 3 current, sets 1 and 2 are drawn.
        if (nextSet == currentSet && nextSubset == currentSubset)
            break;
        set = nextSet;
        subset = nextSubset;
    }
}

void PerformerListSingleton::DrawFocusMarkers(int mode)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (static_cast<unsigned int>(mode) != GL_RENDER || sets->GetNumberOfSets() == 0 ||
        sets->GetCurrentSet() > sets->GetNumberOfSets())
        return;
    Subset* subset = sets->GetDrillSetAt(-1) ? sets->GetDrillSetAt(-1)->GetSubset(-1) : nullptr;
    if (!subset)
        return;
    DrillSetListSingleton::TimelineLink* timeline = sets->GetTimelinePanel();
    const PerformerFocus& focus = subset->GetPerformerFocus();
    // Index 0 means focus1 and index 1 means focus2. Without a timeline panel to ask, a focus
    // counts as shown unless its name is "None".
    auto shown = [&](int k) {
        return (!timeline || timeline->IsFocusShown(k)) && (k == 1 ? focus.focus2 : focus.focus1) != "None";
    };
    // The groups are made only for a focus shown: every frame built the band's instrument groups for nothing.
    if (!shown(0) && !shown(1))
        return;
    const std::unique_ptr<Groups> instruments = CreateInstrumentGroups();
    // Lets a focus name refer to a group of the current subset too. The copies sit in
    // performerGroups until RemoveSubsetGroups at the end, so no return may be added in between.
    CopyGroupsFromCurrentSubset();
    for (int k = 1; k >= 0; --k) {
        if (!shown(k))
            continue;
        const wxString& name = k == 1 ? focus.focus2 : focus.focus1;
        const std::string key = name.ToStdString();
        // An instrument group wins over a drill or subset group of the same name. The pointer is
        // borrowed, so instruments has to outlive the loop.
        Group* group = instruments->GetGroup(key);
        if (!group)
            group = performerGroups.GetGroup(key);
        if (!group)
            continue;
        if (k == 0)
            glColor3f(0.9f, 0.0f, 0.8f);
        else
            glColor3f(0.9f, 0.8f, 0.0f);
        for (int i = 0; i < group->GetNumberOfMembers(); ++i) {
            auto performer = group->GetPerformerAt<Performer>(i);
            if (!performer)
                continue;
            const VECTOR3& at = performer->GetCurrentPosition().GetPosition();
            glPushMatrix();
            glTranslatef(at.x, at.y, at.z);
            // Turns the marker by -45 degrees for focus1 and -90 for focus2, so a performer in
            // both shows two distinct markers.
            glRotatef(-(k + 1) * 45.0f, 0.0f, 0.0f, 1.0f);
            qvt::GetFieldServices().DrawFocusMarker();
            glPopMatrix();
        }
    }
    RemoveSubsetGroups();
}
