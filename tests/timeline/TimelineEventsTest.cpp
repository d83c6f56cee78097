/*
 * Checks how performers' events are gathered into tallies by count, drawn as rectangles, selected,
 * dragged and deleted. The fixture gives three performers their facings, and the tests press on
 * the rectangles, then read the result from the performers themselves. Tallies and rectangles are
 * a picture of the events at the last gathering, so they have to be gathered again before a test
 * presses where an event has moved. Moves and deletions go to the program-wide undo history, so
 * the tests compare its count before and after rather than expect a fixed number.
 */
#include "timeline/TimelineEvents.h"

#include "foundation/ProgramServices.h"
#include "performers/Performer.h"
#include "setdata/CEAngleUpperBody.h"
#include "sets/Group.h"
#include "timeline/TimelineTestSupport.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The event code by which the helpers find a facing, both among a performer's event types and
// among a tally's rectangles.
constexpr int kUpperBody = 1700;
using Counts = std::vector<int>;

// Three sets of 8 counts and three performers: "1" faces at counts 2 and 3 of set 1, "2" at count 2, "3" never.
class TimelineEventsTest : public qvt::test::TimelineFixture {
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        Build({{{8}}, {{8}}, {{8}}});
        events = std::make_unique<TimelineEvents>(*model);
        for (int i = 0; i < 3; ++i)
            people.push_back(performers->AddPerformer(2.0f * i, 0.0f, "James"));
        people[0]->SetCountEvent(1, 2, std::make_unique<CEAngleUpperBody>(90.0f));
        people[0]->SetCountEvent(1, 3, std::make_unique<CEAngleUpperBody>(180.0f));
        people[1]->SetCountEvent(1, 2, std::make_unique<CEAngleUpperBody>(90.0f));
        Gather();
    }
    // The rebuild depends on the dirty mark, and the positions are worked out last because they
    // belong to the tallies just built.
    void Gather()
    {
        events->MarkDirty();
        events->RebuildTalliesIfDirty();
        events->CalculatePerformanceEventPositions();
    }
    // The counts of set 1 at which the performer has a facing.
    Counts FacingsOf(int performer) const
    {
        Counts counts;
        for (int c = 0; c < 8; ++c) {
            const std::vector<int> types = people[performer]->GetEventTypesAt(1, c);
            if (std::find(types.begin(), types.end(), kUpperBody) != types.end())
                counts.push_back(c);
        }
        return counts;
    }
    // Null where nobody has an event at that count of set 1. The tally stays owned by the list, so
    // look it up again after each gathering instead of keeping the pointer.
    const PerformanceEventTally* TallyAt(int count) const
    {
        for (const auto& tally : events->GetTallies())
            if (tally->set == 1 && tally->count == count)
                return tally.get();
        return nullptr;
    }
    PerformanceEventRect* FacingRectAt(int count) const
    {
        const PerformanceEventTally* tally = TallyAt(count);
        if (!tally)
            return nullptr;
        for (const auto& rect : tally->rects)
            if (rect->eventCode == kUpperBody)
                return rect.get();
        return nullptr;
    }
    // A point two pixels inside the rectangle's corner, clear of its edges. The count must have a
    // facing rectangle, since the lookup's null is not checked here.
    wxPoint Inside(int count) { return FacingRectAt(count)->rect.GetTopLeft() + wxPoint(2, 2); }
    // The positions run on through the whole drill, so the index equals the count only within set
    // 1, where the events of these tests are.
    int X(int count) { return Axis().GetCountPositions()[count]; }

    void TearDown() override
    {
        // The events were built on the model, which the base class destroys, so they have to go
        // first.
        events.reset();
        TimelineFixture::TearDown();
    }

    std::unique_ptr<TimelineEvents> events;
    // Shared ownership, in the order of creation: index 0 is the performer named "1".
    std::vector<std::shared_ptr<Performer>> people;
};

TEST_F(TimelineEventsTest, TalliesGroupThePerformersByEventType)
{
    ASSERT_NE(TallyAt(2), nullptr);
    EXPECT_EQ(TallyAt(2)->groups.GetNumberInGroup("angleUpperBody"), 2);
    EXPECT_EQ(TallyAt(3)->groups.GetNumberInGroup("angleUpperBody"), 1);
    EXPECT_EQ(TallyAt(4), nullptr) << "no tally where nobody has an event";
    for (const auto& tally : events->GetTallies())
        EXPECT_EQ(tally->groups.GetGroup(PerformanceEventTally::kCurrentPerformer), nullptr);

    const PerformanceEventRect* rect = FacingRectAt(2);
    // A rectangle is as wide as its count, from this count's position to the next one's.
    EXPECT_EQ(rect->rect, wxRect(X(2), 74, X(3) - X(2), 10));

    performers->SelectPerformer(people[1]->GetName(), true);
    Gather();
    // The selected performer has a facing at count 2 only, so the tally at count 3 disappears and
    // the one at count 2 shrinks from two performers to one.
    EXPECT_EQ(TallyAt(3), nullptr) << "with a selection only its events are gathered";
    EXPECT_EQ(TallyAt(2)->groups.GetNumberInGroup("angleUpperBody"), 1);
}

TEST_F(TimelineEventsTest, TheShareOfTheSelectionShadesTheRectangles)
{
    struct Case {
        int shared;
        int selected;
        wxColour fill;
    };
    // A partial share fades from white to red: 1 of 2 leaves half of green and blue, 255 / 2 cut
    // to 127, and 1 of 4 leaves three quarters, 191. A full share has its own colour, which 3 of 2
    // gets too, and with nobody selected the fill is white, so there is no division by zero.
    for (const Case& c : {Case{2, 2, {238, 67, 17}}, Case{1, 2, {255, 127, 127}}, Case{1, 0, {255, 255, 255}},
                          Case{3, 2, {238, 67, 17}}, Case{1, 4, {255, 191, 191}}})
        EXPECT_EQ(TimelineEvents::FillFor(c.shared, c.selected), c.fill) << c.shared << " of " << c.selected;
}

TEST_F(TimelineEventsTest, SelectionHighlightsThePerformersOfTheEvent)
{
    // With true a press toggles one rectangle and keeps the others. The flag counts the selected
    // rectangles that name the performer, which is why it can reach 2 and must drop by one, not to
    // zero, when one of them is released.
    events->Press(Inside(2), true);
    EXPECT_EQ(people[0]->GetEventStateFlag(), 1);
    EXPECT_EQ(people[1]->GetEventStateFlag(), 1);
    events->Press(Inside(3), true);
    EXPECT_EQ(people[0]->GetEventStateFlag(), 2) << "named by two selected rectangles";
    events->Press(Inside(2), true);
    EXPECT_EQ(people[0]->GetEventStateFlag(), 1);
    EXPECT_EQ(people[1]->GetEventStateFlag(), 0);
    events->ClearEventSelection();
    EXPECT_EQ(people[0]->GetEventStateFlag(), 0);

    // One pixel above the rectangles, whose top is at 74, so the press hits none of them and
    // starts a band instead.
    events->Press({X(1), 73}, false);
    ASSERT_TRUE(events->IsBandSelecting());
    events->MoveBand({X(1), 73}, {X(5), 100});
    // While the band is drawn, its catch is kept apart from the selection; ending the band makes
    // it the selection.
    EXPECT_EQ(events->GetBandSelection().size(), 2u);
    events->EndBand();
    EXPECT_EQ(events->GetSelectedEvents().size(), 2u);
}

TEST_F(TimelineEventsTest, DraggingMovesByWholeCountsAsOneUndoStep)
{
    struct Case {
        const char* name;
        Counts selected;
        int from;
        int to;
        Counts first;
        Counts second;
    };
    // Each selected rectangle moves the event of all its performers, so moving count 2 also
    // changes the second performer. In the refused case the first performer still has an
    // unselected facing at count 2, and nothing moves at all.
    const Case cases[] = {
        {"a run one count later", {2, 3}, 2, 3, {3, 4}, {3}},
        {"one count earlier", {2}, 2, 1, {1, 3}, {1}},
        {"onto an event that stays: refused", {3}, 3, 2, {2, 3}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gather();
        for (int count : c.selected)
            events->Press(Inside(count), true);
        events->BeginEventDrag(X(c.from) + 1);
        events->MoveDraggedEvents(X(c.to) + 1);
        const int undos = UndoSingleton::GetInstance()->GetUndoCount();
        events->ApplyEventDrag();
        EXPECT_EQ(FacingsOf(0), c.first);
        EXPECT_EQ(FacingsOf(1), c.second);
        // The refused drag leaves the counts as they were and has no step to undo; the checks
        // below would take back something else.
        if (c.first == Counts{2, 3})
            continue;
        EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), undos + 1);
        UndoSingleton::GetInstance()->Undo();
        EXPECT_EQ(FacingsOf(0), (Counts{2, 3}));
        EXPECT_EQ(FacingsOf(1), (Counts{2}));
        UndoSingleton::GetInstance()->Redo();
        EXPECT_EQ(FacingsOf(0), c.first);
        // Takes the redone move back, so that the next case starts from the fixture's events.
        UndoSingleton::GetInstance()->Undo();
    }
}

TEST_F(TimelineEventsTest, APlainClickKeepsItsSelection)
{
    events->Press(Inside(2), false);
    // A plain press on a rectangle selects it and begins a drag at once, so a click is a drag of
    // no distance, and applying it must not lose the selection.
    EXPECT_TRUE(events->IsDragging());
    events->ApplyEventDrag();
    EXPECT_EQ(events->GetSelectedEvents().size(), 1u);
    EXPECT_EQ(people[1]->GetEventStateFlag(), 1);
}

TEST_F(TimelineEventsTest, DeletingTheSelectedEventsIsOneUndoStep)
{
    events->Press(Inside(2), true);
    events->Press(Inside(3), true);
    const int undos = UndoSingleton::GetInstance()->GetUndoCount();
    events->DeleteSelectedEvents();
    EXPECT_TRUE(FacingsOf(0).empty());
    EXPECT_TRUE(FacingsOf(1).empty());
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), undos + 1);
    EXPECT_EQ(people[0]->GetEventStateFlag(), 0) << "deleted events leave no highlight";
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(FacingsOf(0), (Counts{2, 3}));
    EXPECT_EQ(FacingsOf(1), (Counts{2}));
    UndoSingleton::GetInstance()->Redo();
    EXPECT_TRUE(FacingsOf(0).empty());

    // Nothing is selected any more after the deletion, even though it was undone and redone in
    // between.
    events->DeleteSelectedEvents();
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), undos + 1) << "deleting nothing records no step";
}

TEST_F(TimelineEventsTest, MovingOrDeletingEventsRedrawsTheViews)
{
    // The performers' figures and highlights change under the views, which redraw only when asked.
    struct Counting : qvt::ProgramServices {
        void RefreshDisplay() override { ++refreshes; }
        int refreshes = 0;
    } program;
    // Declared after the counter it refers to, so it is destroyed before it.
    qvt::ScopedProgramServices installed(program);

    events->Press(Inside(3), false);
    events->MoveDraggedEvents(X(5) + 1);
    // Reset just before the call, so that redraws caused by the press or the movement do not
    // count.
    program.refreshes = 0;
    events->ApplyEventDrag();
    ASSERT_EQ(FacingsOf(0), (Counts{2, 5}));
    EXPECT_GT(program.refreshes, 0) << "after a drag";

    // The facing is now at count 5 and has no rectangle there until the tallies are rebuilt.
    Gather();
    events->Press(Inside(5), true);
    program.refreshes = 0;
    events->DeleteSelectedEvents();
    ASSERT_EQ(FacingsOf(0), (Counts{2}));
    EXPECT_GT(program.refreshes, 0) << "after a deletion";
}

} // namespace
