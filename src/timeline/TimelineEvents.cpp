/*
 * Turns the events that performers hold at single counts into rectangles on the timeline, and
 * turns clicks, bands and drags on those rectangles back into edits of the performers. Gathering
 * fills m_tallies, placing gives the tallies rectangles, and picking puts raw pointers to them
 * into m_selected or m_band. The tallies own the rectangles, so the pointer lists have to be
 * emptied before the tallies go. A drag works on copies through BeginEventDrag, MoveDraggedEvents
 * and ApplyEventDrag; the performers change in the last step, after which the touched sets are
 * gathered again.
 */
#include "timeline/TimelineEvents.h"

#include "edits/EditCommit.h"
#include "edits/TimelineEdits.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/CountControl.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "timing/TimelineModel.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

namespace {

std::shared_ptr<Performer> PerformerOf(const Group& group, int index)
{
    return std::dynamic_pointer_cast<Performer>(group.GetMemberAt(index));
}

// The performer's event of the type held exactly at the count; null when there is none.
const CountEvent* EventAt(const Performer& performer, int set, int count, int type)
{
    // The returned pointer belongs to the performer's count object, so a caller that deletes the
    // event has to clone or stage it first, as ApplyEventDrag and DeleteSelectedEvents do.
    const PerformerSetData* data = performer.GetSetData(set);
    if (!data || !data->GetMotionControl() || !data->GetMotionControl()->GetCountControl())
        return nullptr;
    const CountObject* object = data->GetMotionControl()->GetCountControl()->FindCountObject(static_cast<short>(count));
    if (!object)
        return nullptr;
    for (const CountEvent::Ptr& event : object->GetEvents())
        if (event->GetType() == type)
            return event.get();
    return nullptr;
}

const TimelineEvents::Row* RowOf(const wxString& name)
{
    for (const TimelineEvents::Row& row : TimelineEvents::Rows())
        if (name == row.name)
            return &row;
    return nullptr;
}

} // namespace

// The name has to equal a tally's group name, since RowOf matches on it; the code is the type
// given to EventAt and DeleteEvent. Rows lie 18 pixels apart (74, 92, 110), so rectangles of
// height 10 leave 8 between them.
const std::vector<TimelineEvents::Row>& TimelineEvents::Rows()
{
    static const std::vector<Row> rows = {
        {"angleUpperBody", 1700, 74},    {"equipmentChange", 1702, 92},   {"equipmentTexture", 1708, 110},
        {"equipmentPose", 1705, 128},    {"marchingTechnique", 1706, 146}, {"uniformChange", 1707, 164},
        {"angleLowerBody", 1701, 182},   {"animationEvent", 1704, 200},
    };
    return rows;
}

TimelineEvents::TimelineEvents(TimelineModel& timeline) : m_timeline(timeline) {}

TimelineEvents::~TimelineEvents()
{
    DeleteAllTallies();
}

const std::vector<int>& TimelineEvents::CountPositions() const
{
    return m_timeline.GetAxis().GetCountPositions();
}

// ---- Gathering ------------------------------------------------------------------------------------------------

void TimelineEvents::GatherTalliesForSet(int set, bool replace)
{
    // Dropping comes before the range test, so a set number beyond the present list still loses
    // its old tallies.
    if (replace)
        DeleteTalliesOfSet(set);
    if (set < 1 || set > Sets().GetNumberOfSets())
        return;
    const int counts = Sets().GetCountsForSet(set);
    // The index runs over the whole drill: if 16 counts lie before set 2, its count 3 gets index
    // 19. Placing uses this index to look up the count's position on the axis.
    const int first = set <= 1 ? 0 : Sets().GetCountsBeforeSet(set);
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    for (int c = 0; c < counts; ++c) {
        auto tally = std::make_unique<PerformanceEventTally>();
        if (!performers->GetPerformanceEventTally(set, c, *tally))
            continue;
        tally->set = set;
        tally->count = c;
        tally->countIndex = first + c;
        // An entry already at the index stays and the new one is dropped, so gathering a set twice
        // without replace adds nothing.
        const bool duplicate = std::any_of(m_tallies.begin(), m_tallies.end(), [&](const auto& existing) {
            return existing->countIndex == first + c;
        });
        if (!duplicate)
            m_tallies.push_back(std::move(tally));
    }
}

int TimelineEvents::RebuildTalliesIfDirty()
{
    if (!m_dirty)
        return 0;
    m_dirty = false;
    DeleteAllTallies();
    const int sets = Sets().GetNumberOfSets();
    for (int set = 1; set <= sets; ++set)
        GatherTalliesForSet(set, false);
    return sets;
}

bool TimelineEvents::OnIdle(bool rowsOpen)
{
    if (!rowsOpen || !m_dirty || m_bandSelecting || IsDragging())
        return false;
    // With three sets, the first three ticks gather a set and return true; the fourth finds
    // m_nextSet at 4, ends the pass and returns false.
    if (m_nextSet > Sets().GetNumberOfSets()) {
        m_dirty = false;
        m_nextSet = 1;
        return false;
    }
    GatherTalliesForSet(m_nextSet++, true);
    return true;
}

void TimelineEvents::DeleteAllTallies()
{
    ClearBandSelection();
    ClearEventSelection();
    m_tallies.clear();
}

// Takes the set's rectangles out of m_selected before their owners are destroyed. The band and the
// dragged copies are not looked at, so both have to be finished before this runs.
void TimelineEvents::DeleteTalliesOfSet(int set)
{
    // Walks backwards while erasing. std::next(it).base() is the forward iterator to the same
    // element, and erase returns the one behind it. Erasing B from A, B, C returns C, which as a
    // reverse iterator names A.
    for (auto it = m_selected.rbegin(); it != m_selected.rend();) {
        if ((*it)->parent && (*it)->parent->set == set) {
            (*it)->SetSelected(false);
            it = decltype(it)(m_selected.erase(std::next(it).base()));
        } else {
            ++it;
        }
    }
    m_tallies.erase(std::remove_if(m_tallies.begin(), m_tallies.end(),
                                   [set](const auto& tally) { return tally->set == set; }),
                    m_tallies.end());
}

void TimelineEvents::ClearEventSelection()
{
    // Clearing the selection also ends a drag without applying it.
    DeleteDraggedEvents();
    m_dragging = false;
    for (PerformanceEventRect* rect : m_selected)
        rect->SetSelected(false);
    m_selected.clear();
}

// ---- Placing --------------------------------------------------------------------------------------------------

void TimelineEvents::CalculatePerformanceEventPositions()
{
    const std::vector<int>& positions = CountPositions();
    const int m = static_cast<int>(positions.size());
    if (m == 0)
        return;
    for (const auto& tally : m_tallies) {
        const int a = tally->countIndex;
        int x;
        int width;
        // A count reaches to the next position: for positions 0, 10, 20, 32, index 1 gets x 10 and
        // width 10. The last repeats the step before it (x 32, width 12), or takes 15 when it
        // stands alone. An index past the end is placed like the last.
        if (a < m - 1) {
            x = positions[a];
            width = positions[a + 1] - positions[a];
        } else {
            x = positions[m - 1];
            width = m >= 2 ? positions[m - 1] - positions[m - 2] : 15;
        }
        for (Group* group : tally->groups.GetGroups()) {
            const wxString name = group->GetName();
            const Row* row = RowOf(name);
            if (!row) {
                if (name != PerformanceEventTally::kCurrentPerformer)
                    wxLogError("PanelTimeline::CalculatePerformanceEventPositions() Uncaptured event type=%s.", name);
                continue;
            }
            const wxRect rect(x, row->y, width, kRectHeight);
            // An existing rectangle is moved in place and not made anew, because m_selected and
            // m_band may point to it and it carries its selected flag.
            auto existing = std::find_if(tally->rects.begin(), tally->rects.end(),
                                         [&](const auto& r) { return r->eventTypeName == name; });
            if (existing != tally->rects.end()) {
                (*existing)->rect = rect;
                (*existing)->parent = tally.get();
                continue;
            }
            auto created = std::make_unique<PerformanceEventRect>();
            created->rect = rect;
            created->eventTypeName = name;
            created->eventCode = row->code;
            created->parent = tally.get();
            tally->rects.push_back(std::move(created));
        }
    }
}

wxColour TimelineEvents::FillFor(int shared, int selected)
{
    // One of 4 gives 255 * 0.75 = 191, so (255, 191, 191); 4 of 4, or more than are selected,
    // takes the orange-red. Testing selected first also keeps the division away from zero.
    if (selected > 0 && shared >= selected)
        return wxColour(238, 67, 17);
    const double fraction = selected > 0 ? static_cast<double>(shared) / selected : 0.0;
    const int g = static_cast<int>(255 * (1.0 - fraction));
    return wxColour(255, g, g);
}

// ---- Picking and selecting ------------------------------------------------------------------------------------

PerformanceEventRect* TimelineEvents::FindEventRectAt(const wxPoint& point) const
{
    for (const auto& tally : m_tallies)
        for (const auto& rect : tally->rects)
            if (rect->rect.Contains(point))
                return rect.get();
    return nullptr;
}

void TimelineEvents::Press(const wxPoint& point, bool ctrl)
{
    PerformanceEventRect* rect = FindEventRectAt(point);
    if (!rect) {
        m_bandSelecting = true;
        m_bandRect = wxRect(point, wxSize(0, 0));
        m_dirty = false;
        if (!ctrl)
            ClearEventSelection();
        return;
    }
    if (ctrl) {
        if (rect->selected) {
            rect->SetSelected(false);
            m_selected.erase(std::find(m_selected.begin(), m_selected.end(), rect));
        } else {
            m_selected.push_back(&rect->SetSelected(true));
        }
        return;
    }
    // Pressing a rectangle that is already selected keeps the whole selection, so several events
    // can be dragged together. The drag starts last because it copies m_selected.
    if (!rect->selected) {
        ClearEventSelection();
        m_selected.push_back(&rect->SetSelected(true));
    }
    BeginEventDrag(point.x);
}

void TimelineEvents::MoveBand(const wxPoint& press, const wxPoint& mouse)
{
    m_bandRect = wxRect(std::min(press.x, mouse.x), std::min(press.y, mouse.y), std::abs(mouse.x - press.x),
                        std::abs(mouse.y - press.y));
    // The catch is worked out anew on each move, which releases rectangles the band has left.
    // Those selected before the press are passed over, so they stay selected and EndBand adds no
    // duplicates.
    ClearBandSelection();
    for (const auto& tally : m_tallies)
        for (const auto& rect : tally->rects)
            if (!rect->selected && m_bandRect.Contains(rect->rect.GetTopLeft()))
                m_band.push_back(&rect->SetSelected(true));
}

void TimelineEvents::EndBand()
{
    m_bandSelecting = false;
    m_selected.insert(m_selected.end(), m_band.begin(), m_band.end());
    m_band.clear();
}

void TimelineEvents::ClearBandSelection()
{
    for (PerformanceEventRect* rect : m_band)
        rect->SetSelected(false);
    m_band.clear();
}

// ---- Dragging -------------------------------------------------------------------------------------------------

void TimelineEvents::BeginEventDrag(int x)
{
    DeleteDraggedEvents();
    m_dragging = true;
    m_grabCountIndex = m_timeline.GetAxis().FindClosestCountIndex(x);
    // Copies are dragged and the originals stay put. A copy keeps its parent pointer, from which
    // the old set and count are read at the drop.
    for (PerformanceEventRect* rect : m_selected)
        m_dragged.push_back(std::make_unique<PerformanceEventRect>(*rect));
}

void TimelineEvents::MoveDraggedEvents(int x)
{
    const std::vector<int>& positions = CountPositions();
    const int m = static_cast<int>(positions.size());
    if (m < 2)
        return;
    const int b = m_timeline.GetAxis().FindClosestCountIndex(x);
    for (const auto& copy : m_dragged) {
        // Measured from the event's own count, so repeated moves do not add up: grabbed at 10 with
        // the mouse at 13, an event at 4 shows at 7. The clamp works per event, so events pushed
        // against an end can meet on one count.
        const int e = std::clamp(b + copy->parent->countIndex - m_grabCountIndex, 0, m - 2);
        copy->rect.x = positions[e];
    }
}

void TimelineEvents::ApplyEventDrag()
{
    struct Move {
        std::shared_ptr<Performer> performer;
        int type;
        int fromSet, fromCount, toSet, toCount;
    };
    std::vector<Move> moves;
    std::set<int> affected;
    for (const auto& copy : m_dragged) {
        const PerformanceEventTally* tally = copy->parent;
        Group* group = tally ? tally->GetGroup(copy->eventTypeName) : nullptr;
        if (!group)
            continue;
        int set = 0;
        int subset = 0;
        int countInSubset = 0;
        // The copy's x is the record of where it was dropped. The axis answers with a count inside
        // the subset, while events are stored by count inside the set: count 2 of a subset
        // starting at 8 is 10.
        m_timeline.GetAxis().FindClosestCountPos(copy->rect.x, set, subset, countInSubset);
        const int count = Sets().GetCountInSet(set, subset, countInSubset);
        if (set == tally->set && count == tally->count)
            continue;
        for (int i = 0; i < group->GetNumberOfMembers(); ++i)
            if (auto performer = PerformerOf(*group, i)) {
                moves.push_back({performer, copy->eventCode, tally->set, tally->count, set, count});
                affected.insert(set);
                affected.insert(tally->set);
            }
    }
    // The drag ends here even when nothing moved, so that IsDragging no longer holds back the idle
    // gathering.
    DeleteDraggedEvents();
    m_dragging = false;
    if (moves.empty())
        return;
    // The moved sets are gathered again, which drops their selection; it goes before the events move, since
    // moving an event rebuilds the performer's event state with its highlight.
    ClearEventSelection();

    // An event only lands where no event of its type stays (one that is moving away frees its place), and two
    // events never land on one place.
    using Place = std::tuple<Performer*, int, int, int>;
    std::set<Place> leaving;
    for (const Move& move : moves)
        leaving.insert({move.performer.get(), move.type, move.fromSet, move.fromCount});
    std::set<Place> landing;
    std::vector<Move> kept;
    for (const Move& move : moves) {
        const Place to{move.performer.get(), move.type, move.toSet, move.toCount};
        // Dragging events at counts 4 and 6 by two: place 6 is in leaving, so the first may go
        // there. The insert below catches two events clamped to one place, where the earlier in
        // the list wins.
        const bool occupied = EventAt(*move.performer, move.toSet, move.toCount, move.type) && !leaving.count(to);
        if (occupied || !landing.insert(to).second) {
            wxLogWarning("PanelTimeline::ApplyEventDrag: an event of performer %s stays at set %d count %d: its new "
                         "place holds one already",
                         wxString(move.performer->GetName()), move.fromSet, move.fromCount);
            continue;
        }
        kept.push_back(move);
    }

    // One step for the whole drag; a drag that kept nothing records none.
    qvt::edits::EditCommit commit(wxGetTranslation("Move Events").ToStdString());
    std::vector<std::unique_ptr<CountEvent>> events;
    for (const Move& move : kept) {
        events.emplace_back(EventAt(*move.performer, move.fromSet, move.fromCount, move.type)->Clone());
        qvt::edits::StageCountEvent(commit, move.fromSet, move.fromCount, *move.performer, *events.back(), false);
    }
    // Deleting has a loop of its own before inserting. Mixed together, a move from 4 to 6 followed
    // by one from 6 to 8 would delete the event that had just landed on 6.
    for (const Move& move : kept)
        move.performer->DeleteEvent(move.fromSet, move.fromCount, move.type);
    for (size_t i = 0; i < kept.size(); ++i) {
        const Move& move = kept[i];
        move.performer->SetCountEvent(move.toSet, move.toCount, events[i]->Clone());
        qvt::edits::StageCountEvent(commit, move.toSet, move.toCount, *move.performer, *events[i], true);
    }
    commit.Push();
    RegatherSets(std::vector<int>(affected.begin(), affected.end()));
    // The views show the performers as the moved events leave them, without their highlights.
    qvt::GetProgramServices().RefreshDisplay();
}

void TimelineEvents::RegatherSets(const std::vector<int>& sets)
{
    for (int set : sets)
        GatherTalliesForSet(set, true);
}

void TimelineEvents::DeleteSelectedEvents()
{
    struct Deletion {
        std::shared_ptr<Performer> performer;
        int set, count, type;
    };
    std::vector<Deletion> deletions;
    for (PerformanceEventRect* rect : m_selected) {
        const PerformanceEventTally* tally = rect->parent;
        Group* members = tally ? tally->GetGroup(rect->eventTypeName) : nullptr;
        if (!members)
            continue;
        for (int i = 0; i < members->GetNumberOfMembers(); ++i) {
            if (auto performer = PerformerOf(*members, i))
                deletions.push_back({performer, tally->set, tally->count, rect->eventCode});
            else
                wxLogError("Timeline::prv_DeleteSelectedEvents - performer doesn't exist at %i", i);
        }
    }
    // The highlights go before the events: deleting an event rebuilds the performer's event state.
    ClearBandSelection();
    ClearEventSelection();
    // One step for the whole deletion; deleting nothing records none (an undo would have nothing to give back).
    qvt::edits::EditCommit commit(wxGetTranslation("Delete Events").ToStdString());
    for (const Deletion& d : deletions) {
        // Looked up again at the time of deletion, so an event that is already gone is passed
        // over. Staging comes before the delete, as the pointer must not be used after it.
        if (const CountEvent* event = EventAt(*d.performer, d.set, d.count, d.type)) {
            qvt::edits::StageCountEvent(commit, d.set, d.count, *d.performer, *event, false);
            d.performer->DeleteEvent(d.set, d.count, d.type);
        }
    }
    commit.Push();
    // Setting the flag makes the next call rebuild at once instead of over idle ticks.
    m_dirty = true;
    RebuildTalliesIfDirty();
    m_timeline.UpdatePlaybackRange();
    qvt::GetProgramServices().RefreshDisplay();
}
